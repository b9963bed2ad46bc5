/*
 * Keeps a table's columns in a map ordered by name, where each definition carries its own
 * position, and mirrors that map in an open-addressed hash table for look-ups by name. Whatever
 * adds, replaces or takes out columns also renews the layout number and rebuilds or drops the hash
 * table, because its slots point straight into the map. Look-ups that fail return the shared nil
 * definition instead of null, so callers test isValid. On the shared nil table, set, load,
 * copyFrom and assignment do nothing.
 */
#include "kiv/store/btablemetadefine.h"

#include <atomic>

#include "kiv/store/tablemetamanager.h"

namespace kiv {

uint64_t BTableMetaDefine::nextLayout() {
    static std::atomic<uint64_t> last{0};
    // fetch_add returns the old value, so the first number given out is 1. Only uniqueness counts
    // here, no other data is published through the counter, so relaxed order is enough.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void BTableMetaDefine::indexNames() {
    m_layout = nextLayout();
    // A power of two lets a mask replace the modulo, and twice the columns guarantees the free
    // slot that ends a probe: 4 columns stay at 8 slots, 5 need 10 and get 16.
    size_t size = 8;
    while (size < m_defines.size() * 2) size *= 2;
    m_byName.assign(size, NameSlot());
    const size_t mask = size - 1;
    for (const auto& entry : m_defines) {
        const size_t hash = std::hash<std::wstring>()(entry.first);
        size_t at = hash & mask;
        while (m_byName[at].define != nullptr) at = (at + 1) & mask;
        m_byName[at] = NameSlot{hash, &entry.first, entry.second.get()};
    }
}

const BFieldDefine* BTableMetaDefine::lookup(const std::wstring& name) const {
    // After clear there are no slots, and size() - 1 would wrap round instead of giving a mask.
    if (m_byName.empty()) return nullptr;
    const size_t hash = std::hash<std::wstring>()(name);
    const size_t mask = m_byName.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const NameSlot& slot = m_byName[at];
        if (slot.define == nullptr) return nullptr;
        // Neighbouring slots in a probe run can belong to other names, so the name still decides;
        // the stored hash spares most string compares.
        if (slot.hash == hash && *slot.name == name) return slot.define;
    }
}

BTableMetaDefine::BTableMetaDefine(const BTableMetaDefine& other) {
    copyFrom(other);
}

BTableMetaDefine& BTableMetaDefine::operator=(const BTableMetaDefine& other) {
    if (this == &other || !isValid()) return *this;
    clear();
    copyFrom(other);
    return *this;
}

BTableMetaDefine::~BTableMetaDefine() = default;

const BTableMetaDefine& BTableMetaDefine::nil() {
    // Never deleted, so references to nil stay good while other statics are destroyed.
    static const BTableMetaDefine* const instance = new BTableMetaDefine;
    return *instance;
}

const BFieldDefine& BTableMetaDefine::set(int index, const BFieldDefine& define) {
    if (!isValid() || !define.isValid() || m_defines.count(define.name()) != 0)
        return BFieldDefine::nil();
    std::unique_ptr<BFieldDefine> copy = define.clone();
    // With 3 columns, index 9 becomes 3 and appends, while -2 becomes 0 and moves all three up.
    if (index < 0) index = 0;
    if (index > count()) index = count();
    for (auto& entry : m_defines) {
        if (entry.second->index() >= index) entry.second->setIndex(entry.second->index() + 1);
    }
    copy->setIndex(index);
    BFieldDefine& stored = *copy;
    m_defines.emplace(define.name(), std::move(copy));
    indexNames();
    return stored;
}

int BTableMetaDefine::remove(const std::wstring& name, std::unique_ptr<BFieldDefine>* taken) {
    auto it = m_defines.find(name);
    if (it == m_defines.end()) return -1;
    std::unique_ptr<BFieldDefine> removed = std::move(it->second);
    // Erased before the rebuild, so no slot is left pointing at the removed definition. Taking
    // index 1 out of 0, 1, 2, 3 then renumbers the last two to 1 and 2.
    m_defines.erase(it);
    indexNames();
    const int index = removed->index();
    for (auto& entry : m_defines) {
        if (entry.second->index() > index) entry.second->setIndex(entry.second->index() - 1);
    }
    if (taken != nullptr) *taken = std::move(removed);
    return index;
}

const BFieldDefine& BTableMetaDefine::find(const std::wstring& name) const {
    if (const BFieldDefine* found = lookup(name)) return *found;
    const std::wstring owner = BMetaDefine::dynamicFieldName(name);
    // An owner name of equal length counts as no part name, and the look-up above has already
    // failed.
    if (owner.size() == name.size()) return BFieldDefine::nil();
    const BFieldDefine* found = lookup(owner);
    return found != nullptr ? *found : BFieldDefine::nil();
}

const BFieldDefine& BTableMetaDefine::findWithRef(const std::wstring& name) const {
    const BFieldDefine& direct = find(name);
    if (direct.isValid()) return direct;
    const std::size_t dot = name.find(L'.');
    if (dot == std::wstring::npos) return BFieldDefine::nil();
    // For "a.b.c" the head "a" must be an exact column name here; "b.c" is then resolved by the
    // table bound to it, one level per call.
    auto it = m_defines.find(name.substr(0, dot));
    if (it == m_defines.end() || !it->second->table().hasData()) return BFieldDefine::nil();
    return it->second->table().metaDefine().findWithRef(name.substr(dot + 1));
}

const BFieldDefine& BTableMetaDefine::find(int index) const {
    for (const auto& entry : m_defines) {
        if (entry.second->index() == index) return *entry.second;
    }
    return BFieldDefine::nil();
}

const BFieldDefine& BTableMetaDefine::find(const BTable& table, bool single) const {
    if (!table.hasData()) return BFieldDefine::nil();
    const BFieldType wanted = single ? BFIELD_SINGLE_REFERENCE : BFIELD_TABLE_REFERENCE;
    // The walk follows name order, so among several columns into the same table the first by name
    // wins, not the first by position.
    for (const auto& entry : m_defines) {
        const BFieldDefine& define = *entry.second;
        if (define.define().fieldType() == wanted && define.table().is(table)) return define;
    }
    return BFieldDefine::nil();
}

bool BTableMetaDefine::match(const BMetaDefine& define) const {
    for (const auto& entry : m_defines) {
        const BMetaDefine::Field& field = define.fieldAt(entry.first);
        // Columns unknown to the meta definition don't count against it, so a table without
        // columns matches.
        if (!field.isValid()) continue;
        const BMetaDefine::Field& column = entry.second->define();
        if (field.fieldType() != column.fieldType() || field.valueType() != column.valueType())
            return false;
    }
    return true;
}

void BTableMetaDefine::setTable(const BTable& table) {
    for (auto& entry : m_defines) entry.second->setSource(table);
}

bool BTableMetaDefine::copyFrom(const BTableMetaDefine& other) {
    if (!isValid()) return false;
    m_id = other.m_id;
    for (const auto& entry : other.m_defines) {
        // Replaces a column of the same name and leaves the others in place, which is why
        // assignment clears first.
        m_defines[entry.first] = entry.second->clone();
    }
    indexNames();
    return true;
}

bool BTableMetaDefine::load(const std::wstring& metaId) {
    if (!isValid()) return false;
    clear();
    // Kept even when no definition is found: the table then has the id but no columns.
    m_id = metaId;
    const BMetaDefine& define = getMetaManager().getMetaDefine(metaId);
    if (!define.isValid()) return false;
    std::vector<std::wstring> names;
    define.getFieldNames(names, true, false);
    for (const std::wstring& name : names) {
        BFieldDefine column(BTable::nil(), define.fieldAt(name), BTable::nil());
        set(count(), column);
    }
    return true;
}

void BTableMetaDefine::fields(std::vector<std::wstring>& names) const {
    names.assign(m_defines.size(), std::wstring());
    for (const auto& entry : m_defines) {
        // Map order is by name, so each name is put at its column's own position.
        const int index = entry.second->index();
        if (index >= 0 && index < count()) names[index] = entry.first;
    }
}

void BTableMetaDefine::clear() {
    m_layout = nextLayout();
    m_byName.clear();
    m_byName.shrink_to_fit();
    m_defines.clear();
}

}  // namespace kiv
