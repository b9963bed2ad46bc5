// Entries for the two byte layouts of a chart slice: the stored field layout and a stored data
// chunk (read against a layout taken from the input's first byte).

#include <cstdlib>
#include <vector>

#include "entries/fuzzentries.h"
#include "kiv.dkmcommon/slicebytes.h"

namespace kivfuzz {

int fuzzSliceLayout(const uint8_t* data, size_t size) {
    std::vector<kiv::dkmcommon::StoredField> fields;
    const kiv::dkmcommon::StoredLayout read = kiv::dkmcommon::readStoredLayout(data, size, fields);
    if (read != kiv::dkmcommon::StoredLayout::kRead && !fields.empty()) std::abort();
    for (const auto& field : fields) {
        if (kiv::dkmcommon::storedValueWidth(field.type) == 0 || field.name.size() > 255) {
            std::abort();
        }
    }
    return 0;
}

// First byte: the layout, two bits a field (double, bool, int32, uint32), four fields.
int fuzzSliceData(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::vector<std::size_t> widths;
    for (int i = 0; i < 4; ++i) {
        widths.push_back(kiv::dkmcommon::storedValueWidth(2 + ((data[0] >> (2 * i)) & 3)));
    }
    kiv::dkmcommon::SliceBytes bytes(data + 1, size - 1);
    std::size_t values = 0;
    std::size_t records = 0;
    const long long last = kiv::dkmcommon::walkStoredChunk(
        bytes, widths.size(),
        [&](long long, std::size_t position, kiv::dkmcommon::SliceBytes& in, int& remaining) {
            if (position >= widths.size()) std::abort();
            remaining -= static_cast<int>(widths[position]);
            ++values;
            return in.skip(widths[position]);
        },
        [&](long long) { ++records; });
    if ((records == 0) != (last == -1) || values > size) std::abort();
    return 0;
}

}  // namespace kivfuzz
