// Replaying a log's modifications straight into the binary form of the table they go to.

#include <string>
#include <string_view>
#include <vector>

#include "kiv/store/bfielddefine.h"
#include "kiv/store/btablelog.h"
#include "kiv/store/iprovider.h"
#include "kiv/store/tableform.h"
#include "kiv/store/tableobjectimpl.h"

namespace kiv {

bool BTableLog::replayOnForm(TableForm& form) const {
    const BTable* source = m_sourceTable.get();
    const IProvider* from =
        source != nullptr && source->hasData() ? source->data()->store() : nullptr;
    if (from == nullptr) return false;
    // Anything but modifications moves the cells after it: first a look without the form.
    std::vector<const Item*> modified;
    modified.reserve(m_entries.size());
    bool modifiedOnly = true;
    m_entries.forEach([&](const Item& item) {
        const LogType type = item.second.type;
        if (type == LOG_NEW || type == LOG_DELETED ||
            (type == LOG_MODIFIED && item.first.empty())) {
            modifiedOnly = false;
        } else if (type == LOG_MODIFIED) {
            modified.push_back(&item);
        }
    });
    if (!modifiedOnly || !form.prepare()) return false;
    // Each recorded field resolved once in the source and the form.
    struct Field {
        bool resolved = false;
        FieldHandle handle;
        int column = -1;
    };
    std::vector<Field> fields;
    const auto fieldOf = [&](uint32_t number) -> const Field* {
        if (number >= fields.size()) fields.resize(number + 1);
        Field& field = fields[number];
        if (!field.resolved) {
            field.resolved = true;
            const std::wstring& name = m_fieldNames.name(number);
            field.handle = from->fieldHandle(name);
            type::DATA_TYPE type = type::TYPE_UNKNOW;
            field.column = form.columnOf(name, type);
            // A value of another type would be converted on its way into the table.
            if (field.handle.isResolved() && field.handle.define->type() != type) {
                field.column = -1;
            }
        }
        return field.handle.isResolved() && field.column >= 0 ? &field : nullptr;
    };
    // The ids and rows a few entries on are loaded while one is written: they lie all over
    // the heap and the form.
    constexpr size_t kAhead = 16;
    const int sourceCount = from->count();
    int lastColumn = -1;
    const auto prefetch = [&](const Item& item) {
        __builtin_prefetch(item.first.data());
        const int row = item.second.sourceRow;
        if (row >= 0 && row < sourceCount) __builtin_prefetch(from->objectId(row).data());
        form.prefetch(row, lastColumn);
    };
    std::string sought;  // the id when the source is searched for it
    for (size_t i = 0; i < modified.size(); ++i) {
        if (i + kAhead < modified.size()) prefetch(*modified[i + kAhead]);
        const std::string_view id = modified[i]->first.view();
        const LogEntry& entry = modified[i]->second;
        // The object's row in the source, checked against its id; one the source no longer
        // holds changes nothing, as in a replay.
        int sourceRow = entry.sourceRow;
        if (sourceRow < 0 || sourceRow >= sourceCount || from->objectId(sourceRow) != id) {
            sought.assign(id);
            sourceRow = from->objectIndex(sought);
        }
        if (sourceRow < 0) continue;
        const int row = form.rowOf(id, sourceRow);
        bool fits = row >= 0;
        bool copied = false;
        entry.fields.forEach([&](uint32_t number) {
            const Field* field = fits ? fieldOf(number) : nullptr;
            data::Variant::Value value{};
            uint8_t status = 0;
            // The cell as a replay leaves it: its value without the marks of its edits.
            fits = field != nullptr &&
                   from->peekCellValue(sourceRow, field->handle, value, status) &&
                   form.stageCell(row, field->column, static_cast<uint8_t>(status & 1u), value);
            if (fits) lastColumn = field->column;
            copied = copied || fits;
            return fits;
        });
        if (!fits) {
            form.dropStaged();
            return false;
        }
        uint32_t information = 0;
        if (copied && from->getObjectInformation(sourceRow, information)) {
            form.stageInformation(row, information);
        }
    }
    form.commitStaged();
    return true;
}

}  // namespace kiv
