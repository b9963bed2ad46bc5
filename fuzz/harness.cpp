// The libFuzzer harness of one entry, chosen at compile time by KIV_FUZZ_ENTRY.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "entries/fuzzentries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const kivfuzz::FuzzEntry* entry = kivfuzz::findFuzzEntry(KIV_FUZZ_ENTRY);
    if (entry == nullptr) std::abort();
    return entry->run(data, size);
}
