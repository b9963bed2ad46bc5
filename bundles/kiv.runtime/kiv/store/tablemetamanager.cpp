#include "kiv/store/tablemetamanager.h"

#include "kiv/base/result.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/log/log.h"
#include "kiv/resources/featurefile.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/store/custommetadefinescope.h"
#include "kiv/store/metahitcache.h"
#include "kiv/store/mmdftext.h"
#include "kiv/support/format.h"

namespace kiv {

namespace {

using data::Record;

struct BuiltIn {
    const wchar_t* id;
    type::DATA_TYPE storage;
    BTableMetaMetaDefine::ValueType kind;
};

constexpr BuiltIn kBuiltIns[] = {
    {L"bool", type::TYPE_BOOL, BTableMetaMetaDefine::BOOLEAN},
    {L"char", type::TYPE_CHAR, BTableMetaMetaDefine::INTEGER},
    {L"byte", type::TYPE_BYTE, BTableMetaMetaDefine::INTEGER},
    {L"int16", type::TYPE_INT16, BTableMetaMetaDefine::INTEGER},
    {L"uint16", type::TYPE_UINT16, BTableMetaMetaDefine::INTEGER},
    {L"int32", type::TYPE_INT32, BTableMetaMetaDefine::INTEGER},
    {L"uint32", type::TYPE_UINT32, BTableMetaMetaDefine::INTEGER},
    {L"int64", type::TYPE_INT64, BTableMetaMetaDefine::INTEGER},
    {L"uint64", type::TYPE_UINT64, BTableMetaMetaDefine::INTEGER},
    {L"double", type::TYPE_DOUBLE, BTableMetaMetaDefine::REAL},
    {L"float", type::TYPE_FLOAT, BTableMetaMetaDefine::REAL},
    {L"string", type::TYPE_STR, BTableMetaMetaDefine::TEXT},
    {L"wstring", type::TYPE_WSTR, BTableMetaMetaDefine::TEXT},
    {L"time", type::TYPE_TIME, BTableMetaMetaDefine::OTHER},
    {L"date", type::TYPE_DATE, BTableMetaMetaDefine::OTHER},
    {L"datetime", type::TYPE_DATETIME, BTableMetaMetaDefine::OTHER},
    {L"record", type::TYPE_RECORD, BTableMetaMetaDefine::OTHER},
};

// The value types of dynamic fields: record name and keyword, loaded under "runtime".
const std::pair<const wchar_t*, const char*> kDynamicTypes[] = {
    {L"动态字段类型", "string"}, {L"动态字段", "record"}, {L"动态多值节点", "record"}};

}  // namespace

std::atomic<bool> BTableMetaManager::s_alive{false};

BTableMetaManager::BTableMetaManager() {
    for (const BuiltIn& builtIn : kBuiltIns) {
        m_valueTypes.insert(builtIn.id)
            .replace(std::make_unique<BTableMetaMetaDefine>(builtIn.id, builtIn.storage));
    }
    for (const auto& dynamicType : kDynamicTypes) {
        Record record("metameta");
        record.setValueByName("name", std::wstring(dynamicType.first));
        record.setValueByName("valuetype", std::string(dynamicType.second));
        auto valueType = std::make_unique<BTableMetaMetaDefine>();
        if (valueType->load(L"runtime", record))
            m_valueTypes.insert(valueType->name()).replace(std::move(valueType));
    }
    MetaHitGeneration::advance();
    s_alive = true;
}

BTableMetaManager::~BTableMetaManager() {
    s_alive = false;
    MetaHitGeneration::advance();
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    for (auto& entry : m_scopes) entry.second->m_registered = false;
    m_scopes.clear();
}

BCustomMetaDefineScopeObject* BTableMetaManager::getScope(const std::wstring& id) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto it = m_scopes.find(id);
    return it != m_scopes.end() ? it->second : nullptr;
}

BCustomMetaDefineScopeObject* BTableMetaManager::shareScope(const std::wstring& id) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    BCustomMetaDefineScopeObject* scope = getScope(id);
    if (scope != nullptr) scope->m_shareCount.fetch_add(1);
    return scope;
}

bool BTableMetaManager::registerCustomMetaDefine(BCustomMetaDefineScopeObject& scope) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (scope.m_registered) return true;
    if (!m_scopes.emplace(scope.id(), &scope).second) return false;
    scope.m_registered = true;
    return true;
}

bool BTableMetaManager::unregisterCustomMetaDefine(BCustomMetaDefineScopeObject& scope) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto it = m_scopes.find(scope.id());
    // Only the scope itself, never another one registered under the same id.
    if (it == m_scopes.end() || it->second != &scope) return false;
    m_scopes.erase(it);
    scope.m_registered = false;
    // Look-ups may remember the scope's definitions.
    MetaHitGeneration::advance();
    return true;
}

BCustomMetaDefineScopeObject* BTableMetaManager::scopeOf(const std::wstring& id,
                                                         std::wstring& rest) {
    const std::size_t dot = id.find(L'.');
    if (dot == std::wstring::npos || dot + 1 >= id.size()) return nullptr;
    auto it = m_scopes.find(id.substr(0, dot));
    if (it == m_scopes.end()) return nullptr;
    rest = id.substr(dot + 1);
    return it->second;
}

bool BTableMetaManager::featureIdOf(const std::wstring& id, std::wstring& featureId) {
    const std::size_t stops = !id.empty() && id[0] == L':' ? 1 : 3;
    std::size_t dot = 0;
    for (std::size_t n = 0; n < stops; ++n) {
        dot = id.find(L'.', n == 0 ? 1 : dot + 1);
        if (dot == std::wstring::npos) return false;
    }
    featureId = id.substr(0, dot);
    return true;
}

const BTableMetaMetaDefine& BTableMetaManager::getMetaMetaDefine(const std::wstring& id) {
    thread_local MetaHitCache<BTableMetaMetaDefine> hits;
    if (const BTableMetaMetaDefine* hit = hits.find(id)) return *hit;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    ValueTypeNode& node = m_valueTypes.find(id);
    if (!node.isNil()) {
        if (node.define() == nullptr) return BTableMetaMetaDefine::nil();
        hits.remember(id, node.define(), MetaHitGeneration::current());
        return *node.define();
    }
    std::wstring rest;
    if (BCustomMetaDefineScopeObject* scope = scopeOf(id, rest)) {
        if (const BTableMetaMetaDefine* found = scope->valueType(rest)) return *found;
    }
    std::wstring featureId;
    if (!featureIdOf(id, featureId) || !m_valueTypes.find(featureId).isNil())
        return BTableMetaMetaDefine::nil();
    bool valueTypesAdded = false, metasAdded = false;
    if (!loadFeatureDefine(featureId, valueTypesAdded, metasAdded) || !valueTypesAdded) {
        return BTableMetaMetaDefine::nil();
    }
    const BTableMetaMetaDefine* found = m_valueTypes.find(id).define();
    return found != nullptr ? *found : BTableMetaMetaDefine::nil();
}

const BTableMetaMetaDefine& BTableMetaManager::getMetaMetaDefine(const std::string& id) {
    return getMetaMetaDefine(toWString(id));
}

const BMetaDefine& BTableMetaManager::getMetaDefine(const std::wstring& id) {
    thread_local MetaHitCache<BMetaDefine> hits;
    if (const BMetaDefine* hit = hits.find(id)) return *hit;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    MetaNode& node = m_metas.find(id);
    if (!node.isNil()) {
        if (node.define() == nullptr) return BMetaDefine::nil();
        hits.remember(id, node.define(), MetaHitGeneration::current());
        return *node.define();
    }
    std::wstring rest;
    if (BCustomMetaDefineScopeObject* scope = scopeOf(id, rest)) {
        const BCustomMetaDefine* found = scope->metaDefine(rest);
        if (found == nullptr) return BMetaDefine::nil();
        hits.remember(id, &found->getMetaDefine(), MetaHitGeneration::current());
        return found->getMetaDefine();
    }
    std::wstring featureId;
    if (!featureIdOf(id, featureId) || !m_metas.find(featureId).isNil()) return BMetaDefine::nil();
    bool valueTypesAdded = false, metasAdded = false;
    if (!loadFeatureDefine(featureId, valueTypesAdded, metasAdded) || !metasAdded)
        return BMetaDefine::nil();
    const BMetaDefine* found = m_metas.find(id).define();
    return found != nullptr ? *found : BMetaDefine::nil();
}

const BMetaDefine& BTableMetaManager::getMetaDefine(const std::string& id) {
    return getMetaDefine(toWString(id));
}

const BMetaDefine& BTableMetaManager::createMetaDefine(const std::wstring& id, const Record& record,
                                                       bool& loaded) {
    if (id.empty()) {
        logWriteRecord(L"Meta", mmdfLocation(__LINE__) + L"空的元模型id", 2.0f);
        return BMetaDefine::nil();
    }
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const BMetaDefine& known = getMetaDefine(id);
    if (known.isValid()) {
        if (known.type() == BMetaDefine::STATIC) {
            loaded = false;
            return known;
        }
        BMetaDefine& dynamicKnown = const_cast<BMetaDefine&>(known);
        if (!dynamicKnown.dynamicLoad(id, record)) return BMetaDefine::nil();
        loaded = true;
        return known;
    }
    if (!record.isValid()) return BMetaDefine::nil();
    auto define = std::make_unique<BMetaDefine>(BMetaDefine::DYNAMIC);
    if (!define->dynamicLoad(id, record)) return BMetaDefine::nil();
    MetaNode& node = m_metas.insert(id);
    if (node.keep(define)) {
        loaded = true;
        return *node.define();
    }
    BMetaDefine& kept = *node.define();
    loaded = kept.type() == BMetaDefine::DYNAMIC && kept.dynamicLoad(id, record);
    return kept;
}

bool BTableMetaManager::add(const std::wstring& id,
                            std::unique_ptr<BTableMetaMetaDefine> valueType) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    ValueTypeNode& node = m_valueTypes.child(id);
    // Look-ups may remember the value type being replaced.
    if (node.define() != nullptr) MetaHitGeneration::advance();
    node.replace(std::move(valueType));
    return true;
}

bool BTableMetaManager::loadFeatureDefine(const std::wstring& featureId, bool& valueTypesAdded,
                                          bool& metasAdded) {
    valueTypesAdded = metasAdded = false;
    // A file that refers to itself, directly or through others, is not read again meanwhile.
    if (featureId.empty() || m_loading.size() >= kMaxLoadDepth ||
        !m_loading.insert(featureId).second)
        return false;
    struct Done {
        std::set<std::wstring>& loading;
        const std::wstring& id;
        ~Done() { loading.erase(id); }
    } done{m_loading, featureId};
    const uint64_t generation = resourceFolderGeneration();
    if (generation != m_missingGeneration) {
        m_missing.clear();
        m_missingGeneration = generation;
    }
    if (m_missing.count(featureId) != 0) return false;
    const std::wstring base =
        featureId[0] == L':' ? featureId.substr(0, featureId.find(L'.')) : featureId;
    std::wstring path;
    Record root;
    if (findFeatureFile(base, L".mdf", path)) {
        if (!root.loadFromRecordFile(path)) return false;
    } else if (findFeatureFile(base, L".xml", path)) {
        if (readXML(path, true, true, root) != RESULT_OK) return false;
    } else {
        m_missing.insert(featureId);
        return false;
    }
    loadSections(base, root, valueTypesAdded, metasAdded);
    return valueTypesAdded || metasAdded;
}

bool BTableMetaManager::loadFromRecord(const std::wstring& prefix, const Record& record) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_valueTypes.find(prefix).isNil() || !m_metas.find(prefix).isNil()) return false;
    bool valueTypesAdded = false, metasAdded = false;
    loadSections(prefix, record, valueTypesAdded, metasAdded);
    return valueTypesAdded || metasAdded;
}

void BTableMetaManager::loadSections(const std::wstring& prefix, const Record& record,
                                     bool& valueTypesAdded, bool& metasAdded) {
    const Record& metametas = record.at("metametas");
    for (unsigned i = 0; i < metametas.count(); ++i) {
        auto valueType = std::make_unique<BTableMetaMetaDefine>();
        if (!valueType->load(prefix, metametas.at(i))) continue;
        m_valueTypes.insert(valueType->name()).keep(valueType);
        valueTypesAdded = true;
    }
    const Record& metas = record.at("metas");
    bool shadowsScope = false;
    std::wstring rest;
    for (unsigned i = 0; i < metas.count(); ++i) {
        auto define = std::make_unique<BMetaDefine>(BMetaDefine::STATIC);
        if (!define->load(prefix, metas.at(i))) continue;
        // Look-ups try the tree before the scopes: an id under a registered scope is answered
        // by this definition now, not by the scope's one they may remember.
        if (!shadowsScope && scopeOf(define->id(), rest) != nullptr) shadowsScope = true;
        m_metas.insert(define->id()).keep(define);
        metasAdded = true;
    }
    if (shadowsScope) MetaHitGeneration::advance();
}

BTableMetaManager& getMetaManager() {
    static BTableMetaManager manager;
    return manager;
}

}  // namespace kiv
