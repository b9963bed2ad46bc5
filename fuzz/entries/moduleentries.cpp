// Entries for module files, the form that carries a module's Lua sources.

#include "entries/fuzzentries.h"
#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"
#include "kiv/module/modulefile.h"

namespace kivfuzz {

int fuzzModuleFile(const uint8_t* data, size_t size) {
    kiv::ByteArray bytes;
    if (size > 0) bytes.create(data, static_cast<unsigned>(size));
    kiv::data::Record record;
    if (kiv::readModuleBytes(bytes, record)) kiv::verifyModule(record);
    return 0;
}

}  // namespace kivfuzz
