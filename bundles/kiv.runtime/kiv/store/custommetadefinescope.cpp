/*
 * Handles share a heap object that holds a scope's value types and meta definitions; the handle
 * that drops the last share unregisters and deletes it. Changes to a registered scope's
 * definitions run under the meta manager's recursive mutex, while an unregistered one is changed
 * without a lock. Loading a record first tries to share a registered scope of the same id, and
 * only otherwise builds, registers and fills a new one. Results that cannot be delivered come back
 * as nil objects, so callers test isValid rather than a pointer.
 */
#include "kiv/store/custommetadefinescope.h"

#include <mutex>

#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/store/metahitcache.h"
#include "kiv/store/tablemetamanager.h"

namespace kiv {

using data::Record;

namespace {

// Look-ups read a registered scope's definitions under the manager's lock: changes take it too.
std::unique_lock<std::recursive_mutex> changeLock(const BCustomMetaDefineScopeObject& object) {
    // The empty lock owns no mutex, which clear later tells apart through owns_lock.
    if (!object.isRegistered() || !BTableMetaManager::isAlive()) return {};
    return std::unique_lock<std::recursive_mutex>(getMetaManager().mutex());
}

}  // namespace

const BTableMetaMetaDefine* BCustomMetaDefineScopeObject::valueType(
    const std::wstring& name) const {
    auto it = m_valueTypes.find(name);
    return it != m_valueTypes.end() ? it->second.get() : nullptr;
}

const BCustomMetaDefine* BCustomMetaDefineScopeObject::metaDefine(const std::wstring& name) const {
    auto it = m_metas.find(name);
    return it != m_metas.end() ? it->second.get() : nullptr;
}

BCustomMetaDefineScope::BCustomMetaDefineScope(const std::wstring&) {}

BCustomMetaDefineScope::BCustomMetaDefineScope(BCustomMetaDefineScopeObject* object) {
    share(object);
}

BCustomMetaDefineScope::BCustomMetaDefineScope(const BCustomMetaDefineScope& other) {
    share(other.m_object);
}

BCustomMetaDefineScope& BCustomMetaDefineScope::operator=(const BCustomMetaDefineScope& other) {
    // With the same object on both sides, release could drop the last share and delete what share
    // is about to take.
    if (m_object == other.m_object) return *this;
    BCustomMetaDefineScopeObject* object = other.m_object;
    release();
    share(object);
    return *this;
}

BCustomMetaDefineScope::~BCustomMetaDefineScope() {
    release();
}

void BCustomMetaDefineScope::share(BCustomMetaDefineScopeObject* object) {
    // Overwrites the pointer without giving up an old share, so a handle must be empty or released
    // before this. A new object already starts with a count of 1, which setId and load take over
    // without calling share.
    m_object = object;
    if (m_object != nullptr) m_object->m_shareCount.fetch_add(1);
}

void BCustomMetaDefineScope::release() {
    BCustomMetaDefineScopeObject* object = m_object;
    if (object == nullptr) return;
    m_object = nullptr;
    if (object->m_registered && BTableMetaManager::isAlive()) {
        // Under the manager's lock, so that a look-up cannot share the object while it goes.
        BTableMetaManager& manager = getMetaManager();
        std::lock_guard<std::recursive_mutex> lock(manager.mutex());
        // fetch_sub returns the count before the subtraction: 2 means another handle remains, 1
        // means this was the last. The lock ends with this block, before the delete below, but by
        // then the object is unregistered.
        if (object->m_shareCount.fetch_sub(1) > 1) return;
        manager.unregisterCustomMetaDefine(*object);
    } else if (object->m_shareCount.fetch_sub(1) > 1) {
        return;
    }
    delete object;
}

void BCustomMetaDefineScope::setId(const std::wstring& id) {
    // Keeping the same id must not release: an unregistered object with a single handle would be
    // destroyed along with its definitions.
    if (m_object != nullptr && m_object->m_id == id) return;
    release();
    m_object = getMetaManager().shareScope(id);
    if (m_object == nullptr) m_object = new BCustomMetaDefineScopeObject(id);
}

void BCustomMetaDefineScope::registerScope() {
    if (m_object != nullptr) getMetaManager().registerCustomMetaDefine(*m_object);
}

void BCustomMetaDefineScope::clear() {
    if (m_object == nullptr) return;
    // The generation moves on after the definitions are gone, so that no look-up remembers one
    // under the new one.
    const auto lock = changeLock(*m_object);
    const bool hadMetas = !m_object->m_metas.empty();
    m_object->m_valueTypes.clear();
    m_object->m_metas.clear();
    // Only a registered scope holds the lock here, and only removed meta definitions count;
    // clearing value types alone leaves the generation as it is.
    if (hadMetas && lock.owns_lock()) MetaHitGeneration::advance();
}

const std::wstring& BCustomMetaDefineScope::id() const {
    static const std::wstring empty;
    return m_object != nullptr ? m_object->m_id : empty;
}

bool BCustomMetaDefineScope::isRegistered() const {
    return m_object != nullptr && m_object->m_registered;
}

bool BCustomMetaDefineScope::setMetaMetaDefine(const Record& record) {
    if (m_object == nullptr) return false;
    std::wstring name;
    if (!record.getValueByName("name", name)) return false;
    const auto lock = changeLock(*m_object);
    // Indexing the map makes an empty slot for a new name, which is erased again if the first load
    // fails. An existing value type is reloaded in place, so it keeps its address for those who
    // refer to it.
    std::unique_ptr<BTableMetaMetaDefine>& slot = m_object->m_valueTypes[name];
    if (slot) return slot->load(std::wstring(), record);
    auto valueType = std::make_unique<BTableMetaMetaDefine>();
    if (!valueType->load(std::wstring(), record)) {
        m_object->m_valueTypes.erase(name);
        return false;
    }
    slot = std::move(valueType);
    return true;
}

bool BCustomMetaDefineScope::removeMetaMetaDefine(const std::wstring& name) {
    if (m_object == nullptr) return false;
    const auto lock = changeLock(*m_object);
    return m_object->m_valueTypes.erase(name) != 0;
}

BCustomMetaDefine& BCustomMetaDefineScope::create(const std::wstring& name) {
    if (m_object == nullptr) return BCustomMetaDefine::nil();
    const auto lock = changeLock(*m_object);
    std::unique_ptr<BCustomMetaDefine>& slot = m_object->m_metas[name];
    // The constructor also copies the manager's definition of this name when there is one, so a
    // new entry need not start empty.
    if (!slot) slot = std::make_unique<BCustomMetaDefine>(name);
    return *slot;
}

BCustomMetaDefine& BCustomMetaDefineScope::create(const Record& record) {
    if (m_object == nullptr) return BCustomMetaDefine::nil();
    std::wstring name;
    if (!record.getValueByName("name", name)) return BCustomMetaDefine::nil();
    auto it = m_object->m_metas.find(name);
    // A definition already present is returned as it stands; the fields of the record are not
    // applied to it.
    if (it != m_object->m_metas.end()) return *it->second;
    auto define = std::make_unique<BCustomMetaDefine>(name);
    for (unsigned i = 0; i < record.count(); ++i) {
        const Record& child = record.at(i);
        // Children with other keywords are ignored. The definition is still local, so a bad field
        // leaves the scope unchanged.
        if (child.keyword() == "field" && !define->setFieldDefine(child))
            return BCustomMetaDefine::nil();
    }
    if (define->getMetaDefine().count() == 0) return BCustomMetaDefine::nil();
    // Made meanwhile on another thread: that one stays, as it may already be in use.
    const auto lock = changeLock(*m_object);
    std::unique_ptr<BCustomMetaDefine>& slot = m_object->m_metas[name];
    if (!slot) slot = std::move(define);
    return *slot;
}

// The reference points into the scope object: it holds until the entry is removed, the scope is
// cleared or the last handle goes.
const BTableMetaMetaDefine& BCustomMetaDefineScope::getMetaMetaDefine(
    const std::wstring& name) const {
    const BTableMetaMetaDefine* found = m_object != nullptr ? m_object->valueType(name) : nullptr;
    return found != nullptr ? *found : BTableMetaMetaDefine::nil();
}

const BMetaDefine& BCustomMetaDefineScope::getMetaDefine(const std::wstring& name) const {
    const BCustomMetaDefine* found = m_object != nullptr ? m_object->metaDefine(name) : nullptr;
    return found != nullptr ? found->getMetaDefine() : BMetaDefine::nil();
}

bool BCustomMetaDefineScope::load(const Record& record) {
    std::wstring scopeId;
    if (record.keyword() != "metadefine" || !record.getValueByName("scopeid", scopeId))
        return false;
    // The id alone decides: a handle already on this scope, or a registered scope found below, is
    // used without reading the record's definitions.
    if (m_object != nullptr && m_object->m_id == scopeId) return true;
    release();
    m_object = getMetaManager().shareScope(scopeId);
    if (m_object != nullptr) return true;
    m_object = new BCustomMetaDefineScopeObject(scopeId);
    // Registered before it is filled, so the additions below count as changes to a registered
    // scope and take the manager's lock one by one.
    registerScope();
    bool ok = true;
    const Record& metametas = record.at("metametas");
    for (unsigned i = 0; ok && i < metametas.count(); ++i) ok = setMetaMetaDefine(metametas.at(i));
    const Record& metas = record.at("metas");
    for (unsigned i = 0; ok && i < metas.count(); ++i) {
        const Record& child = metas.at(i);
        // create hands back nil for a meta without a name, with a bad field or with no fields, and
        // that ends the load. A repeated name yields the earlier definition and passes.
        if (child.keyword() == "meta") ok = create(child).isValid();
    }
    // Leaves the handle without a scope object after a failure, so id() is then empty.
    if (!ok) release();
    return ok;
}

int BCustomMetaDefineScope::metaDefineCount() const {
    return m_object != nullptr ? static_cast<int>(m_object->m_metas.size()) : 0;
}

}  // namespace kiv
