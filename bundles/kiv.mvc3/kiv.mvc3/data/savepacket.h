#pragma once
// The save packet a data set sends its provider: "root" of one "datatable" {name, metaid, log}
// a table with edits, the log in the change set's binary form.

#include "kiv/store/tablechanges.h"

namespace kiv {
class ByteArray;
namespace data {
class Record;
}
}  // namespace kiv

namespace kiv::mvc3 {

// One table's child: false, with `out` unchanged, when its log cannot be written.
bool writeTableChange(const TableChanges::Table& table, data::Record& out);
// The packet of every table whose log can be written; false when none can.
bool writeSavePacket(const TableChanges& changes, ByteArray& out);

}  // namespace kiv::mvc3
