#pragma once
// The change log of one table: undo data, change sets and objects delivered for loading.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kiv/store/btable.h"
#include "kiv/store/btablelogcells.h"
#include "kiv/store/btablelogentries.h"
#include "kiv/store/btablelogfields.h"
#include "kivcommon/api.h"

namespace kiv {

class ByteArray;
class TableForm;
namespace data {
class Record;
}

// Records object by object the edits made to the source table, keeping the old state in a
// private log table of the same fields. The owner forwards the table handler's five log calls.
class KIV_API BTableLog {
public:
    enum LogType : int32_t {
        LOG_NEW = 1,
        LOG_REMOVED = 2,  // never written into a change set
        LOG_DELETED = 3,
        LOG_MODIFIED = 4,
        LOG_LOADED = 5,
    };

    struct LogEntry {
        LogType type = LOG_NEW;
        // The changed fields of a modified object, numbered by the log's field names.
        LogFieldSet fields;
        // Where a removed or deleted object stood and the order of removals, so that cancel
        // puts it back in its place; -1 when not known.
        int position = -1;
        uint64_t removal = 0;
        // A new object that took the id of one removed or deleted in this log: the removal's
        // type, whose backup and place cancel restores; 0 otherwise.
        int32_t replaced = 0;
        // Where the object last stood in the source table and in the log table: hints for the
        // next edit, checked against the id before use.
        int sourceRow = -1;
        int logRow = -1;
        // The old values of a modified object not yet in the log table: a chain of the log's
        // kept cells, with the object's information word at the last copy.
        uint32_t cells = LogCellBackups::kNone;
        uint32_t information = 0;
        bool inLogTable = false;
    };
    // Hashed in one flat array: recording an edit finds its entry without a walk down a tree of
    // ids or a heap block per entry.
    using EntryMap = LogEntryIndex<LogEntry>;
    using Item = EntryMap::Item;

    // The entries in ascending id order and the log's names of their fields.
    struct Order {
        std::vector<const Item*> items;
        const LogFieldNames* names = nullptr;
    };

    // Walks the entries in ascending id order; valid until the log next changes.
    class KIV_API iterator {
    public:
        explicit iterator(std::shared_ptr<const Order> order) : m_order(std::move(order)) {}
        bool isEnd() const { return m_at == m_order->items.size(); }
        iterator& operator++() {
            ++m_at;
            return *this;
        }
        std::string_view id() const { return m_order->items[m_at]->first.view(); }
        LogType type() const { return m_order->items[m_at]->second.type; }
        // Valid until the iterator moves.
        const std::set<std::wstring>& fields() const;

    private:
        std::shared_ptr<const Order> m_order;
        size_t m_at = 0;
        // The names of the entry at m_fieldsAt, made on demand.
        mutable std::set<std::wstring> m_fields;
        mutable size_t m_fieldsAt = SIZE_MAX;
    };

    static constexpr int32_t kMagic = 20171019;

    BTableLog();
    // A source table and a log table of the built-in store, both named `name`, with the fields
    // of the meta definition.
    BTableLog(const std::wstring& name, const std::wstring& metaId);
    ~BTableLog();
    BTableLog(const BTableLog&) = delete;
    BTableLog& operator=(const BTableLog&) = delete;

    static BTableLog& nil();
    bool isValid() const { return this != &nil(); }

    // Watches the table's data; the log table takes its name and fields. Entries stay.
    void init(const BTable& table);
    std::wstring metaName() const;
    BTable& sourceTable();
    const BTable& sourceTable() const;
    BTable& logTable();
    const BTable& logTable() const;
    int count() const { return static_cast<int>(m_entries.size()); }
    bool isEmpty() const;
    iterator begin() const;

    // Recording; called before the source table changes.
    bool onNewObject(const std::string& id);
    // False, with nothing recorded, when the object cannot be backed up.
    bool onRemoveObject(const std::string& id);
    bool onDeleteObject(const std::string& id);
    // Keeps the field's value before its first change. `sourceRow`, where the object stands in
    // the source table when known, is a hint checked against the id; `column`, the column the
    // source table's store resolved `field` to when known, spares the look-up of the name.
    bool onModifyObject(const std::string& id, const std::wstring& field, int sourceRow = -1,
                        const FieldHandle* column = nullptr);
    bool isFieldChanged(const std::string& id, const std::wstring& field) const;
    int requestLoadObject(const std::string& id);
    bool requestRemoveObject(const std::string& id);
    void clear();

    // Undoes every recorded edit on the source table and empties the log.
    bool cancel();
    // Copies the objects requested for loading into the source table and empties the log.
    bool load();
    bool updateObjectId(const std::map<std::string, std::string>& pairs);
    bool getLogInfo(const std::wstring& masterField, data::Record& out) const;

    // Change set: the magic, the entries and a table of the changed objects' new values.
    bool write(ByteArray& out) const;
    // Empties the log first; bad data leaves it empty.
    bool read(const ByteArray& in);
    // Replays the change set read into this log on `target`, a table of the same fields, in id
    // order: a new object copied in, a modified one's fields copied (the whole object when the
    // target lacks it), a deleted or removed one taken out. False without tables.
    bool applyTo(BTable& target) const;
    // Replays the edits recorded here on `target` straight from the source table, as writing
    // the change set, reading it into another log and applying that would: a new object copied
    // in, a modified one's changed fields copied (added with only those when the target lacks
    // it), a deleted one taken out; removed and loaded objects leave the target as it is.
    bool replayOn(BTable& target) const;
    // Writes the edits recorded here into `form`, the binary form of a table they would be
    // replayed on, as replaying them and writing that table again would. False, with the form
    // as it was, where that takes more than rewriting cells in place: an object added, deleted
    // or missing from the form, a field it lacks or that is not a plain value, a cell whose
    // bytes change length.
    bool replayOnForm(TableForm& form) const;

private:
    bool backup(const std::string& id, LogType type);
    // Puts restored objects, appended at the end, back at the positions they were removed from.
    void restorePositions(const std::map<std::string, const LogEntry*>& restored);
    bool readEntries(const ByteArray& in);
    // The entries in ascending id order.
    std::vector<const Item*> sortedEntries() const;
    std::vector<Item*> sortedEntries();
    // Called whenever an id is added to the entries or taken out.
    void forgetOrder();

    // Whether the modified entry records the field.
    bool hasField(const LogEntry& entry, const std::wstring& field) const;
    // Whether the entry records another name of the field's cell (a dynamic field and its
    // parts): its backup holds the cell's old value already.
    bool hasCellOf(const LogEntry& entry, uint32_t number) const;
    // Whether the entry records any name of the column's cell: the column's own name or, for a
    // dynamic field, one of its parts.
    bool hasColumnCell(const LogEntry& entry, const std::wstring& column) const;
    // Keeps the old value of the field outside the log table where it can; false otherwise.
    // `editedId` is the id the edit was told with, equal to the item's.
    bool keepCell(Item& item, const std::string& editedId, const std::wstring& field,
                  uint32_t number);
    // The handles of the field numbered `number` in the source and the log table, resolved
    // again when either table's fields changed.
    const LogFieldHandles& handlesOf(const IProvider& source, const IProvider& log,
                                     const std::wstring& field, uint32_t number);
    // Gives every object whose old values are kept outside the log table its row there, in the
    // order of their first edits: before anything else adds to the log table or reads it.
    void settle() const;
    void restoreCells(const Item& item);

    std::unique_ptr<BTable> m_logTable;
    std::unique_ptr<BTable> m_sourceTable;
    EntryMap m_entries;
    LogFieldNames m_fieldNames;
    std::vector<LogFieldHandles> m_fieldHandles;
    // The kept cells and the entries that have some, in the order of their first edits.
    mutable LogCellBackups m_cells;
    mutable std::vector<Item*> m_unsettled;
    mutable std::mutex m_settleMutex;
    // The entry of the last modify: edits of one object in a row find it without a search.
    // Forgotten whenever an entry is erased.
    Item* m_lastModified = nullptr;
    // The order begin() made, kept until the ids change: walks one after another cost one sort.
    mutable std::shared_ptr<const Order> m_order;
    mutable std::mutex m_orderMutex;
    // Whether m_order is set, read without the lock by the edits that forget it.
    mutable std::atomic<bool> m_ordered{false};
    uint64_t m_removals = 0;
};

}  // namespace kiv
