/*
 * Packs the edits of many tables into one byte array: each table gets a child record, which stays
 * only if its log could be written.
 */
#include "kiv.mvc3/data/savepacket.h"

#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"
#include "kiv/store/btablelog.h"

namespace kiv::mvc3 {

bool writeTableChange(const TableChanges::Table& table, data::Record& out) {
    ByteArray log(0, 512);
    if (table.log == nullptr || !table.log->write(log)) return false;
    log.setPosition(0);
    out.setValueByName("name", table.name, true);
    out.setValueByName("metaid", table.metaId, true);
    out.setValueByName("log", log, true);
    return true;
}

bool writeSavePacket(const TableChanges& changes, ByteArray& out) {
    data::Record packet("root");
    bool wrote = false;
    for (const TableChanges::Table& table : changes.tables) {
        data::Record& child = packet.push("datatable");
        if (writeTableChange(table, child)) {
            wrote = true;
        } else {
            // The child was pushed before its log was tried, so a failing table takes its child
            // out again; of three tables with one failing, two stay.
            child.removeFromParent();
        }
    }
    if (!wrote) return false;
    packet.write(out);
    out.setPosition(0);
    return true;
}

}  // namespace kiv::mvc3
