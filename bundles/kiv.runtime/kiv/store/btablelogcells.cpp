#include "kiv/store/btablelogcells.h"

#include "kiv/store/bfielddefine.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/iprovider.h"
#include "kiv/store/objectentry.h"

namespace kiv {

bool holdsObject(const IProvider& provider, int index, const std::string& id) {
    return index >= 0 && index < provider.count() && provider.objectId(index) == id;
}

bool LogCellBackups::capture(const IProvider& source, int row, IProvider& log,
                             const std::wstring& name, uint32_t number, uint32_t& head) {
    const BFieldDefine& define = log.metaDefine().find(name);
    if (!define.isValid() || define.define().fieldType() != BFIELD_VALUE ||
        ownsValue(define.type())) {
        return false;
    }
    const std::string* ignored = nullptr;
    data::Variant::Value value{};
    uint8_t status = 0;
    const BMetaDefine::Field* real = nullptr;
    const BFieldDefine* found = source.peekValue(row, define.name(), ignored, value, status, &real);
    Cell cell{number, head, 0, define.type(), {}};
    // A cell without value is kept as one: its copy is cleared.
    if (found != nullptr && real != nullptr && (status & 1) != 0) {
        bool changed = false;
        if (!storeCellValue(real->valueType(), value, define.type(), cell.value, changed)) {
            return false;
        }
        cell.status = status;
    }
    head = static_cast<uint32_t>(m_cells.size());
    m_cells.push_back(cell);
    return true;
}

void LogCellBackups::write(uint32_t at, IProvider& into, int row,
                           const BFieldDefine& define) const {
    const Cell& cell = m_cells[at];
    bool changed = false;
    if ((cell.status & 1) == 0) {
        into.setValueAt(row, define, define.name(), type::TYPE_UNKNOW, {}, changed);
    } else if (into.setValueAt(row, define, define.name(), cell.type, cell.value, changed)) {
        into.setFieldEditStatus(row, define.name(), cell.status, true);
    }
}

}  // namespace kiv
