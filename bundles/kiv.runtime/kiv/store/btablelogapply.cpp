// Replaying a change set read from its binary form on another table, as a store of the saved
// tables does.

#include "kiv/store/btablelog.h"
#include "kiv/store/btablelogcells.h"
#include "kiv/store/iprovider.h"
#include "kiv/store/tableobjectimpl.h"

namespace kiv {

bool BTableLog::applyTo(BTable& target) const {
    const BTable& changes = logTable();
    const IProvider* from = changes.data() != nullptr ? changes.data()->store() : nullptr;
    if (from == nullptr || !target.hasData()) return false;
    // The changed objects stand in the change set in the entries' order: the next one is
    // tried before a search.
    int next = 0;
    const auto changesRow = [&](const std::string& id) {
        const int row = holdsObject(*from, next, id) ? next : from->objectIndex(id);
        if (row >= 0) next = row + 1;
        return row;
    };
    for (const Item* item : sortedEntries()) {
        const std::string& id = item->first;
        const LogEntry& entry = item->second;
        int row = target.objectIndex(id);
        switch (entry.type) {
            case LOG_NEW:
                changesRow(id);
                target.logCopyObjectFrom(changes, id);
                break;
            case LOG_MODIFIED: {
                int changed = changesRow(id);
                if (row < 0) {
                    // The whole object comes over with its changed fields.
                    target.logCopyObjectFrom(changes, id);
                    break;
                }
                for (uint32_t field : entry.fields.numbers()) {
                    target.logCopyFieldFrom(changes, id, m_fieldNames.name(field), changed, row);
                }
                break;
            }
            case LOG_DELETED:
            case LOG_REMOVED:
                if (row >= 0) target.remove(row, false);
                break;
            default:
                break;
        }
    }
    return true;
}

}  // namespace kiv
