#pragma once
// One entry point per reader of a stored or wire form: it takes any bytes, reads them as that
// form and answers 0. The libFuzzer harnesses and the regression test run the same entries.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kivfuzz {

using FuzzEntryFunction = int (*)(const uint8_t* data, size_t size);

struct FuzzEntry {
    const char* name;  // also the folder of its corpus and regression cases
    FuzzEntryFunction run;
};

// Every entry, in a fixed order.
const std::vector<FuzzEntry>& fuzzEntries();
// The entry of that name, null when none.
const FuzzEntry* findFuzzEntry(const char* name);

}  // namespace kivfuzz
