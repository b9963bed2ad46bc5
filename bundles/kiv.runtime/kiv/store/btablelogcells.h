#pragma once
// Old values a change log keeps of fixed-width cells: one array for the whole log, a chain per
// modified object, instead of a row of the log table with a cell in every column.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kiv/data/variant.h"
#include "kiv/store/fieldhandle.h"

namespace kiv {

class BFieldDefine;
class BTable;
class IProvider;

// Whether the object at `index` has the id: a remembered row is checked so before use.
bool holdsObject(const IProvider& provider, int index, std::string_view id);
// A table of the built-in store with the name and field definitions of `model`, no objects.
void makeEmptyLike(BTable& table, const BTable& model);

// One field of the log as the source and the log table resolved it; unresolved where a table
// lacks it as a plain field.
struct LogFieldHandles {
    FieldHandle source;
    FieldHandle log;
    // Whether the log table's field is one whose old values LogCellBackups keeps: set with
    // `log` by LogCellBackups::resolve.
    bool keepable = false;
};

class LogCellBackups {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    // Resolves the field's handle in the log table's store `log`, with whether its cells are
    // kept here.
    static void resolve(LogFieldHandles& field, const IProvider& log, const std::wstring& name);
    // Keeps the cell of the source object at `row` as the log table's field would hold it, in
    // front of the chain at `head`. False, with nothing kept, where only the log table can hold
    // it: a field it lacks, one that is not a plain value or owns its value, a failed
    // conversion. The source's cell is read by its handle, by the name where it has none.
    bool capture(const IProvider& source, int row, const LogFieldHandles& field, uint32_t number,
                 uint32_t& head);
    // Writes a kept cell into the object at `row` of `into`, converted to `define`, as a copy
    // from the log table's cell would.
    void write(uint32_t at, IProvider& into, int row, const BFieldDefine& define) const;

    uint32_t next(uint32_t at) const { return cell(at).next; }
    uint32_t number(uint32_t at) const { return cell(at).number; }
    // Keeps the first block for the next edits.
    void clear();

private:
    struct Cell {
        uint32_t number;  // the field's number among the log's names
        uint32_t next;
        uint8_t status;
        type::DATA_TYPE type;  // the log table field's type, the value's kind
        data::Variant::Value value;
    };
    // Blocks that never move: a growing log copies no cell.
    static constexpr uint32_t kBlockCells = 1024;
    const Cell& cell(uint32_t at) const { return m_blocks[at / kBlockCells][at % kBlockCells]; }

    std::vector<std::unique_ptr<Cell[]>> m_blocks;
    uint32_t m_count = 0;
};

}  // namespace kiv
