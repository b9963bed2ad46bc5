// Replaying a change set on another table, as a store of the saved tables does: one read from
// its binary form, or the edits of a log in the same process.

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
    std::string id;
    for (const Item* item : sortedEntries()) {
        id.assign(item->first.view());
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

namespace {

// The cell as a change set read back leaves it: whether it holds a value, without the mark of
// a value replaced since the first (the read clears it).
void settleStatus(IProvider& target, int index, const std::wstring& field) {
    uint8_t status = 0;
    if (target.getFieldEditStatus(index, field, status) && (status & ~1u) != 0) {
        target.setFieldEditStatus(index, field, static_cast<uint8_t>(status & 1u), true);
    }
}

void settleObject(IProvider& target, int index) {
    if (index < 0) return;
    for (const auto& field : target.metaDefine()) settleStatus(target, index, field.first);
}

}  // namespace

bool BTableLog::replayOn(BTable& target) const {
    const BTable* source = m_sourceTable.get();
    const IProvider* from =
        source != nullptr && source->hasData() ? source->data()->store() : nullptr;
    IProvider* to = target.hasData() ? target.data()->store() : nullptr;
    if (from == nullptr || to == nullptr) return false;
    // A copy filled by earlier saves holds the objects in id order, one loaded from the store
    // as the source does: the row after the last one found, then the source's row, are tried
    // before a search.
    int next = 0;
    const auto targetRow = [&](const std::string& id, int sourceRow) {
        if (holdsObject(*to, next, id)) return next;
        if (holdsObject(*to, sourceRow, id)) return sourceRow;
        return to->objectIndex(id);
    };
    std::string id;
    for (const Item* item : sortedEntries()) {
        id.assign(item->first.view());
        const LogEntry& entry = item->second;
        switch (entry.type) {
            case LOG_NEW:
                target.logCopyObjectFrom(*source, id);
                settleObject(*to, target.objectIndex(id));
                break;
            case LOG_MODIFIED: {
                int sourceRow = entry.sourceRow;
                const int row = targetRow(id, sourceRow);
                if (row >= 0) {
                    next = row + 1;
                    int targetIndex = row;
                    for (uint32_t field : entry.fields.numbers()) {
                        const std::wstring& name = m_fieldNames.name(field);
                        if (target.logCopyFieldFrom(*source, id, name, sourceRow, targetIndex)) {
                            settleStatus(*to, targetIndex, name);
                        }
                    }
                    break;
                }
                // Added whole as a change set carries it: its changed fields alone.
                BTable changed;
                makeEmptyLike(changed, logTable());
                int changedRow = -1;
                for (uint32_t field : entry.fields.numbers()) {
                    changed.logCopyFieldFrom(*source, id, m_fieldNames.name(field), sourceRow,
                                             changedRow);
                }
                target.logCopyObjectFrom(changed, id);
                settleObject(*to, target.objectIndex(id));
                break;
            }
            case LOG_DELETED: {
                const int row = target.objectIndex(id);
                if (row >= 0) target.remove(row, false);
                break;
            }
            default:
                break;
        }
    }
    return true;
}

}  // namespace kiv
