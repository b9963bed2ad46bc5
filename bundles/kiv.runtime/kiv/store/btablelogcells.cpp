#include "kiv/store/btablelogcells.h"

#include "kiv/store/bfielddefine.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/iprovider.h"
#include "kiv/store/objectentry.h"

namespace kiv {

bool holdsObject(const IProvider& provider, int index, std::string_view id) {
    return index >= 0 && index < provider.count() && provider.objectId(index) == id;
}

void makeEmptyLike(BTable& table, const BTable& model) {
    table.create(BTABLE_BASE);
    if (model.hasData()) table.copyFrom(model, std::string());
}

void LogCellBackups::resolve(LogFieldHandles& field, const IProvider& log,
                             const std::wstring& name) {
    field.log = log.fieldHandle(name);
    const BFieldDefine* define = field.log.define;
    field.keepable = define != nullptr && define->define().fieldType() == BFIELD_VALUE &&
                     !ownsValue(define->type());
}

bool LogCellBackups::capture(const IProvider& source, int row, const LogFieldHandles& field,
                             uint32_t number, uint32_t& head) {
    if (!field.keepable) return false;
    const BFieldDefine& define = *field.log.define;
    const BMetaDefine::Field* real = nullptr;
    data::Variant::Value value{};
    uint8_t status = 0;
    const BFieldDefine* found = nullptr;
    if (field.source.isResolved()) {
        if (!source.peekCellValue(row, field.source, value, status)) return false;
        found = field.source.define;
        real = &found->define();
    } else {
        found = source.peekFieldValue(row, define.name(), value, status, &real);
    }
    Cell kept{number, head, 0, define.type(), {}};
    // A cell without value is kept as one: its copy is cleared.
    if (found != nullptr && real != nullptr && (status & 1) != 0) {
        if (real->valueType() == define.type()) {
            // A plain value of the kept type is kept as it is, as storeCellValue would.
            kept.value = value;
        } else {
            bool changed = false;
            // Kept cells are fixed-width, so the conversion never takes a text from the pool.
            TextPool noTexts;
            if (!storeCellValue(real->valueType(), value, define.type(), kept.value, changed,
                                noTexts)) {
                return false;
            }
        }
        kept.status = status;
    }
    if (m_count / kBlockCells == m_blocks.size()) {
        // Each cell is written whole before it is read: the block is not cleared first.
        m_blocks.push_back(std::unique_ptr<Cell[]>(new Cell[kBlockCells]));
    }
    m_blocks[m_count / kBlockCells][m_count % kBlockCells] = kept;
    head = m_count++;
    return true;
}

void LogCellBackups::clear() {
    if (m_blocks.size() > 1) m_blocks.resize(1);
    m_count = 0;
}

void LogCellBackups::write(uint32_t at, IProvider& into, int row,
                           const BFieldDefine& define) const {
    const Cell& kept = cell(at);
    bool changed = false;
    if ((kept.status & 1) == 0) {
        into.setValueAt(row, define, define.name(), type::TYPE_UNKNOW, {}, changed);
    } else if (into.setValueAt(row, define, define.name(), kept.type, kept.value, changed)) {
        into.setFieldEditStatus(row, define.name(), kept.status, true);
    }
}

}  // namespace kiv
