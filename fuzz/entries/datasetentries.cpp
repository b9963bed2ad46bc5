// Entry for a data set's record file: the file read as the record provider reads it, each
// table's stored bytes reloaded into a table of the data set, as the data set loads a query's
// result, and the tables written again as a save writes them.

#include <cstdlib>
#include <string>

#include "entries/fuzzentries.h"
#include "entries/fuzzfile.h"
#include "entries/fuzzlayouts.h"
#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"
#include "kiv/store/btable.h"

namespace kivfuzz {

// Every table is one of the fuzz layout, whatever its name; a child without a name or bytes is
// passed over.
int fuzzDataSetFile(const uint8_t* data, size_t size) {
    const FuzzFile file(data, size, ".data");
    kiv::ByteArray bytes(0, 512);
    if (!bytes.loadFromFile(file.widePath())) return 0;
    kiv::data::Record content;
    bytes.setPosition(0);
    if (!content.read(bytes)) return 0;
    for (unsigned i = 0; i < content.count(); ++i) {
        const kiv::data::Record& child = content.const_at(i);
        std::wstring name;
        kiv::ByteArray stored(0, 512);
        if (!child.getValueByName("tablename", name) || !child.getValueByName("data", stored)) {
            continue;
        }
        kiv::BTable table;
        if (!makeFuzzTable(table)) return 0;
        stored.setPosition(0);
        if (!table.readData(stored, true)) continue;
        kiv::ByteArray written(0, 512);
        if (!table.write(written)) std::abort();  // what was loaded can be saved
    }
    return 0;
}

}  // namespace kivfuzz
