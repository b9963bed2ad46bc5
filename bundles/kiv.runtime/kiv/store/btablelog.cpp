#include "kiv/store/btablelog.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"
#include "kiv/store/baseprovider.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/freeslots.h"
#include "kiv/store/iprovider.h"
#include "kiv/store/tableobjectimpl.h"

namespace kiv {

namespace {

// The first eight bytes of an id as a number that orders as the texts do: most ids differ there,
// so a sort seldom reads the texts themselves.
uint64_t idPrefix(std::string_view id) {
    uint64_t key = 0;
    for (size_t i = 0; i < 8; ++i) {
        key = (key << 8) | (i < id.size() ? static_cast<unsigned char>(id[i]) : 0u);
    }
    return key;
}

template <class Pointer, class Map>
std::vector<Pointer> sortedById(Map& entries) {
    std::vector<std::pair<uint64_t, Pointer>> keyed;
    keyed.reserve(entries.size());
    entries.forEach(
        [&keyed](auto& item) { keyed.emplace_back(idPrefix(item.first.view()), &item); });
    const auto byId = [](const std::pair<uint64_t, Pointer>& a,
                         const std::pair<uint64_t, Pointer>& b) {
        return a.first != b.first ? a.first < b.first
                                  : a.second->first.view() < b.second->first.view();
    };
    // A change set read back holds its entries in id order already.
    if (!std::is_sorted(keyed.begin(), keyed.end(), byId)) {
        std::sort(keyed.begin(), keyed.end(), byId);
    }
    std::vector<Pointer> out;
    out.reserve(keyed.size());
    for (const auto& entry : keyed) out.push_back(entry.second);
    return out;
}

}  // namespace

std::vector<const BTableLog::Item*> BTableLog::sortedEntries() const {
    return sortedById<const Item*>(m_entries);
}

std::vector<BTableLog::Item*> BTableLog::sortedEntries() {
    return sortedById<Item*>(m_entries);
}

BTableLog::iterator BTableLog::begin() const {
    std::lock_guard<std::mutex> lock(m_orderMutex);
    if (!m_order) {
        m_order = std::make_shared<const Order>(Order{sortedEntries(), &m_fieldNames});
        m_ordered.store(true, std::memory_order_relaxed);
    }
    return iterator(m_order);
}

const std::set<std::wstring>& BTableLog::iterator::fields() const {
    if (m_fieldsAt != m_at) {
        m_fields = m_order->names->toSet(m_order->items[m_at]->second.fields);
        m_fieldsAt = m_at;
    }
    return m_fields;
}

bool BTableLog::hasField(const LogEntry& entry, const std::wstring& field) const {
    const uint32_t number = m_fieldNames.find(field);
    return number != LogFieldNames::kNone && entry.fields.contains(number);
}

bool BTableLog::hasCellOf(const LogEntry& entry, uint32_t number) const {
    if (!m_fieldNames.hasPartNames()) return false;
    return !entry.fields.forEach(
        [&](uint32_t logged) { return !m_fieldNames.shareCell(logged, number); });
}

bool BTableLog::hasColumnCell(const LogEntry& entry, const std::wstring& column) const {
    if (!m_fieldNames.hasPartNames()) return hasField(entry, column);
    return !entry.fields.forEach(
        [&](uint32_t logged) { return !m_fieldNames.isOwnedBy(logged, column); });
}

namespace {

IProvider* storeOf(const BTable* table) {
    return table != nullptr && table->data() != nullptr ? table->data()->store() : nullptr;
}

}  // namespace

bool BTableLog::keepCell(Item& item, const std::string& editedId, const std::wstring& field,
                         uint32_t number) {
    const std::string_view id = item.first.view();
    LogEntry& entry = item.second;
    const IProvider* source = storeOf(m_sourceTable.get());
    IProvider* log = storeOf(m_logTable.get());
    // An empty id is the log table's business: more than one object may hold it.
    if (id.empty() || source == nullptr || log == nullptr) return false;
    // The source's own id at the row, as the typed write passes it, names the object there.
    const bool atRow = entry.sourceRow >= 0 && &source->objectId(entry.sourceRow) == &editedId;
    if (!atRow && !holdsObject(*source, entry.sourceRow, id)) {
        entry.sourceRow = source->objectIndex(editedId);
    }
    if (entry.sourceRow < 0) return false;
    const bool first = entry.cells == LogCellBackups::kNone;
    const LogFieldHandles& handles = handlesOf(*source, *log, field, number);
    if (!m_cells.capture(*source, entry.sourceRow, handles, number, entry.cells)) return false;
    source->getObjectInformation(entry.sourceRow, entry.information);
    if (first) m_unsettled.push_back(&item);
    return true;
}

const LogFieldHandles& BTableLog::handlesOf(const IProvider& source, const IProvider& log,
                                            const std::wstring& field, uint32_t number) {
    if (number >= m_fieldHandles.size()) m_fieldHandles.resize(number + 1);
    LogFieldHandles& handles = m_fieldHandles[number];
    if (!BaseProvider::holdsHandle(source, handles.source)) {
        handles.source = source.fieldHandle(field);
    }
    if (!BaseProvider::holdsHandle(log, handles.log)) LogCellBackups::resolve(handles, log, field);
    return handles;
}

void BTableLog::settle() const {
    if (m_unsettled.empty()) return;
    IProvider* log = storeOf(m_logTable.get());
    std::string id;
    for (Item* item : m_unsettled) {
        LogEntry& entry = item->second;
        id.assign(item->first.view());
        const int row = log != nullptr ? log->appendObjectById(id) : -1;
        if (row >= 0) {
            log->setObjectInformation(row, entry.information);
            for (uint32_t at = entry.cells; at != LogCellBackups::kNone; at = m_cells.next(at)) {
                const BFieldDefine& define =
                    log->metaDefine().find(m_fieldNames.name(m_cells.number(at)));
                if (define.isValid()) m_cells.write(at, *log, row, define);
            }
            entry.logRow = row;
        }
        entry.cells = LogCellBackups::kNone;
        entry.inLogTable = true;
    }
    m_unsettled.clear();
    m_cells.clear();
}

void BTableLog::restoreCells(const Item& item) {
    IProvider* source = storeOf(m_sourceTable.get());
    if (source == nullptr) return;
    const LogEntry& entry = item.second;
    int row = -1;
    for (uint32_t at = entry.cells; at != LogCellBackups::kNone; at = m_cells.next(at)) {
        const BFieldDefine& define =
            source->metaDefine().find(m_fieldNames.name(m_cells.number(at)));
        if (!define.isValid()) continue;
        if (row < 0) {
            // As a copy from the log table: an object gone from the source comes back by its id.
            row = holdsObject(*source, entry.sourceRow, item.first.view())
                      ? entry.sourceRow
                      : source->appendObjectById(item.first.text());
            if (row < 0) return;
            source->setObjectInformation(row, entry.information);
        }
        m_cells.write(at, *source, row, define);
    }
}

void BTableLog::forgetOrder() {
    // Edits come one after another with no walk between: mostly there is no order to forget.
    if (!m_ordered.load(std::memory_order_relaxed)) return;
    std::lock_guard<std::mutex> lock(m_orderMutex);
    m_order.reset();
    m_ordered.store(false, std::memory_order_relaxed);
}

BTableLog::BTableLog() = default;

BTableLog::BTableLog(const std::wstring& name, const std::wstring& metaId)
    : m_sourceTable(std::make_unique<BTable>()) {
    m_sourceTable->create(BTABLE_BASE);
    m_sourceTable->setName(name);
    m_sourceTable->setMetaDefine(metaId);
    m_logTable = std::make_unique<BTable>();
    m_logTable->create(BTABLE_BASE);
    m_logTable->setName(name);
    m_logTable->setMetaDefine(metaId);
}

BTableLog::~BTableLog() {
    // The entries and kept cells go with the log: only the tables are let go in order.
    m_logTable.reset();
    m_sourceTable.reset();
}

BTableLog& BTableLog::nil() {
    static BTableLog* const instance = new BTableLog;
    return *instance;
}

void BTableLog::init(const BTable& table) {
    if (!isValid()) return;
    // The old log table goes with the old values it would have held.
    for (Item* item : m_unsettled) {
        item->second.cells = LogCellBackups::kNone;
        item->second.inLogTable = true;
    }
    m_unsettled.clear();
    m_cells.clear();
    m_logTable.reset();
    m_sourceTable = std::make_unique<BTable>();
    m_sourceTable->attach(table);
    // The log table takes a copy of the field definitions, so that a table whose fields were
    // set one by one is backed up with its values too.
    m_logTable = std::make_unique<BTable>();
    makeEmptyLike(*m_logTable, table);
}

std::wstring BTableLog::metaName() const {
    return m_logTable ? m_logTable->metaId() : std::wstring();
}

BTable& BTableLog::sourceTable() {
    return m_sourceTable ? *m_sourceTable : BTable::nil();
}

const BTable& BTableLog::sourceTable() const {
    return m_sourceTable ? *m_sourceTable : BTable::nil();
}

BTable& BTableLog::logTable() {
    std::lock_guard<std::mutex> lock(m_settleMutex);
    settle();
    return m_logTable ? *m_logTable : BTable::nil();
}

const BTable& BTableLog::logTable() const {
    // Readers of one log may ask at once: one settles, the others wait for it.
    std::lock_guard<std::mutex> lock(m_settleMutex);
    settle();
    return m_logTable ? *m_logTable : BTable::nil();
}

bool BTableLog::isEmpty() const {
    return m_entries.empty() && (!m_logTable || m_logTable->count() == 0);
}

bool BTableLog::onNewObject(const std::string& id) {
    if (!m_logTable) return false;
    // One probe finds the id's entry or makes the new one.
    const std::pair<Item*, bool> made = m_entries.tryEmplace(id, LogEntry{LOG_NEW, {}, -1, 0});
    if (made.second) {
        forgetOrder();
        return true;
    }
    Item* found = made.first;
    if (found->second.type == LOG_REMOVED || found->second.type == LOG_DELETED) {
        // The backup of the object removed before stays for cancel.
        found->second.replaced = found->second.type;
        found->second.type = LOG_NEW;
        return true;
    }
    // A modified object's old values stay in the log table, as its other backups do.
    if (!found->second.inLogTable) settle();
    forgetOrder();
    m_entries[id] = LogEntry{LOG_NEW, {}, -1, 0};
    return true;
}

bool BTableLog::backup(const std::string& id, LogType type) {
    if (!m_logTable || !m_sourceTable) return false;
    settle();
    Item* found = m_entries.find(id);
    if (found != nullptr && found->second.type == LOG_NEW) {
        if (found->second.replaced != 0) {
            // The object that existed before is gone again; its backup and place stay.
            found->second.type = type;
            found->second.replaced = 0;
        } else {
            // The object did not exist before the log began.
            m_lastModified = nullptr;
            forgetOrder();
            m_entries.erase(found);
        }
        return true;
    }
    const int position = m_sourceTable->objectIndex(id);
    if (!m_logTable->hasData() || position < 0) return false;
    const bool hadCopy = m_logTable->objectIndex(id) >= 0;
    bool copied = true;
    if (found != nullptr && found->second.type == LOG_MODIFIED) {
        // The changed fields keep the values they had before their first change; a dynamic
        // field's column is backed up already when any of its parts was written.
        std::vector<std::wstring> fields;
        m_logTable->fields(fields);
        for (const std::wstring& field : fields) {
            if (hasColumnCell(found->second, field)) continue;
            copied = m_logTable->logCopyFieldFrom(*m_sourceTable, id, field) && copied;
        }
    } else {
        copied = m_logTable->logCopyObjectFrom(*m_sourceTable, id);
    }
    if (!copied) {
        // Nothing is recorded: a half-made copy goes again.
        if (!hadCopy) {
            const int index = m_logTable->objectIndex(id);
            if (index >= 0) m_logTable->logRemove(index);
        }
        return false;
    }
    forgetOrder();
    m_entries[id] = LogEntry{type, {}, position, ++m_removals};
    return true;
}

bool BTableLog::onRemoveObject(const std::string& id) {
    return backup(id, LOG_REMOVED);
}

bool BTableLog::onDeleteObject(const std::string& id) {
    return backup(id, LOG_DELETED);
}

bool BTableLog::onModifyObject(const std::string& id, const std::wstring& field, int sourceRow,
                               const FieldHandle* column) {
    if (!m_logTable || !m_sourceTable) return false;
    Item* at = m_lastModified;
    bool added = false;
    if (at == nullptr || at->first != id) {
        // One search finds the entry or makes it; a failed copy takes it out again.
        std::tie(at, added) = m_entries.tryEmplace(id, LogEntry{LOG_MODIFIED, {}, -1, 0});
    }
    uint32_t number =
        column != nullptr ? m_fieldNames.find(field, *column) : m_fieldNames.find(field);
    if (!added && (at->second.type != LOG_MODIFIED ||
                   (number != LogFieldNames::kNone && at->second.fields.contains(number)))) {
        return false;
    }
    // The caller's row and the rows of the object's last edit spare the searches by id.
    if (sourceRow >= 0) at->second.sourceRow = sourceRow;
    if (number == LogFieldNames::kNone) {
        number =
            column != nullptr ? m_fieldNames.intern(field, *column) : m_fieldNames.intern(field);
    }
    // Another name of a dynamic field's cell keeps the backup the first one made of the cell.
    const bool backedUp = !added && m_fieldNames.hasPartNames() && hasCellOf(at->second, number);
    if (!backedUp && (at->second.inLogTable || !keepCell(*at, id, field, number))) {
        // The log table holds the old value: the rows of objects edited before come first.
        settle();
        if (!m_logTable->logCopyFieldFrom(*m_sourceTable, id, field, at->second.sourceRow,
                                          at->second.logRow)) {
            if (added) {
                if (m_lastModified == at) m_lastModified = nullptr;
                m_entries.erase(at);
            }
            return false;
        }
        at->second.inLogTable = true;
    }
    if (added) forgetOrder();
    at->second.fields.insert(number);
    m_lastModified = at;
    return true;
}

bool BTableLog::isFieldChanged(const std::string& id, const std::wstring& field) const {
    if (!m_logTable) return false;
    const Item* found = m_entries.find(id);
    if (found == nullptr || found->second.type != LOG_MODIFIED) return false;
    return hasField(found->second, field);
}

int BTableLog::requestLoadObject(const std::string& id) {
    if (!m_logTable) return -1;
    settle();
    // Refused without data, without store and on a read-only log table.
    const int index = m_logTable->appendObjectById(id);
    if (index < 0) return -1;
    forgetOrder();
    m_entries[id] = LogEntry{LOG_LOADED, {}, -1, 0};
    return index;
}

bool BTableLog::requestRemoveObject(const std::string& id) {
    if (!m_logTable) return false;
    settle();
    Item* found = m_entries.find(id);
    if (found == nullptr) return false;
    m_lastModified = nullptr;
    forgetOrder();
    m_entries.erase(found);
    const int index = m_logTable->objectIndex(id);
    if (index >= 0) m_logTable->logRemove(index);
    return true;
}

void BTableLog::clear() {
    if (!m_logTable) return;
    m_logTable->clear();
    m_lastModified = nullptr;
    forgetOrder();
    m_entries.clear();
    m_fieldNames.clear();
    m_fieldHandles.clear();
    m_unsettled.clear();
    m_cells.clear();
}

bool BTableLog::cancel() {
    if (!m_logTable || !m_sourceTable) return false;
    BTable& source = *m_sourceTable;
    std::map<std::string, const LogEntry*> restored;
    std::string id;
    for (const Item* item : sortedEntries()) {
        id.assign(item->first.view());
        const LogEntry& entry = item->second;
        switch (entry.type) {
            case LOG_NEW: {
                const int index = source.objectIndex(id);
                if (index >= 0) source.logRemove(index);
                // An object removed in this log and added again by id comes back as it was.
                if (entry.replaced != 0 && source.logCopyObjectFrom(*m_logTable, id) &&
                    entry.position >= 0) {
                    restored.emplace(id, &entry);
                }
                break;
            }
            case LOG_REMOVED:
            case LOG_DELETED: {
                const bool present = source.objectIndex(id) >= 0;
                if (source.logCopyObjectFrom(*m_logTable, id) && !present && entry.position >= 0) {
                    restored.emplace(id, &entry);
                }
                break;
            }
            case LOG_MODIFIED:
                if (!entry.inLogTable) {
                    restoreCells(*item);
                    break;
                }
                for (uint32_t field : entry.fields.numbers()) {
                    source.logCopyFieldFrom(*m_logTable, id, m_fieldNames.name(field));
                }
                break;
            default:
                break;
        }
    }
    restorePositions(restored);
    clear();
    return true;
}

void BTableLog::restorePositions(const std::map<std::string, const LogEntry*>& restored) {
    if (restored.empty()) return;
    BTable& source = *m_sourceTable;
    const int n = source.count();
    // (removal order, former position, present index) of every object put back.
    std::vector<std::tuple<uint64_t, int, int>> moves;
    std::vector<bool> moved(static_cast<size_t>(n), false);
    for (const auto& [id, entry] : restored) {
        const int index = source.objectIndex(id);
        if (index < 0) continue;
        moves.emplace_back(entry->removal, entry->position, index);
        moved[static_cast<size_t>(index)] = true;
    }
    // Undoing the removals latest first is the same as placing them earliest first, each
    // in the free slot its position names among the slots still free.
    std::sort(moves.begin(), moves.end());
    FreeSlots slots(n);
    std::vector<int> order(static_cast<size_t>(n), -1);
    for (const auto& [removal, position, index] : moves) {
        const int slot = slots.take(std::min(position, slots.count() - 1));
        order[static_cast<size_t>(slot)] = index;
    }
    // The objects that stayed fill the other slots in their order.
    int slot = 0;
    for (int index = 0; index < n; ++index) {
        if (moved[static_cast<size_t>(index)]) continue;
        while (order[static_cast<size_t>(slot)] >= 0) ++slot;
        order[static_cast<size_t>(slot)] = index;
    }
    source.logReorder(order);
}

bool BTableLog::load() {
    if (!m_logTable || !m_sourceTable) return false;
    std::string id;
    for (const Item* item : sortedEntries()) {
        id.assign(item->first.view());
        const LogEntry& entry = item->second;
        if (entry.type == LOG_LOADED) m_sourceTable->logCopyObjectFrom(*m_logTable, id);
    }
    clear();
    return true;
}

bool BTableLog::updateObjectId(const std::map<std::string, std::string>& pairs) {
    if (!isValid()) return false;
    settle();
    EntryMap renamed;
    std::map<std::string, std::string> used;
    std::string id;
    for (Item* item : sortedEntries()) {
        id.assign(item->first.view());
        LogEntry& entry = item->second;
        auto pair = pairs.find(id);
        const bool renames =
            pair != pairs.end() &&
            (entry.type == LOG_NEW || entry.type == LOG_MODIFIED || entry.type == LOG_LOADED);
        if (renames) used.insert(*pair);
        renamed[renames ? pair->second : id] = std::move(entry);
    }
    m_lastModified = nullptr;
    forgetOrder();
    m_entries.swap(renamed);
    bool changed = !used.empty();
    if (m_logTable && !used.empty()) changed = m_logTable->updateObjectId(used) || changed;
    return changed;
}

bool BTableLog::getLogInfo(const std::wstring& masterField, data::Record& out) const {
    if (!m_logTable || !m_sourceTable) return false;
    out.clearChildren();
    std::string id;
    for (const Item* item : sortedEntries()) {
        id.assign(item->first.view());
        const LogEntry& entry = item->second;
        data::Record& log = out.push("log");
        log.setValueByName("id", id);
        log.setValueByName("type", static_cast<int>(entry.type));
        if (masterField.empty()) continue;
        const BTable* table = nullptr;
        if (entry.type == LOG_NEW || entry.type == LOG_MODIFIED) {
            table = m_sourceTable.get();
        } else if (entry.type == LOG_DELETED) {
            table = m_logTable.get();
        }
        if (table == nullptr) continue;
        const int index = table->objectIndex(id);
        std::string master;
        if (index >= 0 && table->getValue(index, masterField, master)) {
            log.setValueByName("masterid", master);
        }
    }
    return true;
}

bool BTableLog::write(ByteArray& out) const {
    if (!m_logTable) return false;
    if (out.write(kMagic) != 4) return false;
    const std::vector<const Item*> sorted = sortedEntries();
    // The changes with their new values: what was appended or changed, and what was loaded.
    const bool onlyLoaded = std::all_of(sorted.begin(), sorted.end(), [](const Item* item) {
        return item->second.type == LOG_LOADED;
    });
    BTable changes;
    const BTable* table = m_logTable.get();
    // One id text for both walks: a GUID fits in it after the first.
    std::string id;
    if (m_sourceTable && !onlyLoaded) {
        makeEmptyLike(changes, *m_logTable);
        changes.reserve(static_cast<int>(sorted.size()));
        for (const Item* item : sorted) {
            id.assign(item->first.view());
            const LogEntry& entry = item->second;
            if (entry.type == LOG_NEW) {
                changes.logCopyObjectFrom(*m_sourceTable, id);
            } else if (entry.type == LOG_MODIFIED) {
                // The object's row in the source as a hint; its row in the changes once made.
                int sourceRow = entry.sourceRow;
                int changesRow = -1;
                for (uint32_t field : entry.fields.numbers()) {
                    changes.logCopyFieldFrom(*m_sourceTable, id, m_fieldNames.name(field),
                                             sourceRow, changesRow);
                }
            } else if (entry.type == LOG_LOADED) {
                changes.logCopyObjectFrom(*m_logTable, id);
            }
        }
        table = &changes;
    }
    const auto removed = std::count_if(sorted.begin(), sorted.end(), [](const Item* item) {
        return item->second.type == LOG_REMOVED;
    });
    if (out.write(static_cast<int32_t>(m_entries.size() - static_cast<size_t>(removed))) != 4) {
        return false;
    }
    for (const Item* item : sorted) {
        id.assign(item->first.view());
        const LogEntry& entry = item->second;
        if (entry.type == LOG_REMOVED) continue;
        if (out.writeString(id) == 0 || out.write(static_cast<int32_t>(entry.type)) != 4) {
            return false;
        }
        if (entry.type != LOG_MODIFIED) continue;
        if (out.write(static_cast<int32_t>(entry.fields.size())) != 4) return false;
        for (const std::wstring* field : m_fieldNames.sorted(entry.fields)) {
            if (out.writeString(*field) == 0) return false;
        }
    }
    return table->write(out);
}

bool BTableLog::readEntries(const ByteArray& in) {
    int32_t magic = 0;
    if (in.read(&magic) != 4 || magic != kMagic) return false;
    uint32_t count = 0;
    if (in.read(&count) != 4) return false;
    for (uint32_t i = 0; i < count; ++i) {
        std::string id;
        int32_t type = 0;
        if (!in.readString(id) || in.read(&type) != 4) return false;
        // A repeated id keeps its first type; field names join its set.
        forgetOrder();
        auto [at, inserted] = m_entries.tryEmplace(id, LogEntry{});
        if (inserted) at->second.type = static_cast<LogType>(type);
        // What a change set brings is in the log table.
        at->second.inLogTable = true;
        if (type != LOG_MODIFIED) continue;
        uint32_t fields = 0;
        if (in.read(&fields) != 4) return false;
        for (uint32_t f = 0; f < fields; ++f) {
            std::wstring field;
            if (!in.readString(field)) return false;
            at->second.fields.insert(m_fieldNames.intern(field));
        }
    }
    return true;
}

bool BTableLog::read(const ByteArray& in) {
    if (!m_logTable) return false;
    clear();
    if (!readEntries(in) || !m_logTable->read(in, true)) {
        clear();
        return false;
    }
    return true;
}

}  // namespace kiv
