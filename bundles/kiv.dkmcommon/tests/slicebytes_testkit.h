#pragma once
// Building the stored layout and data chunks of a chart slice byte by byte.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kiv/base/bytearray.h"

namespace chartstest {

class SliceBytesBuilder {
public:
    template <class T>
    SliceBytesBuilder& put(T value) {
        // Grown, then copied into: GCC 12 takes a range insert into the empty vector for a
        // copy from null (-Wnonnull).
        const std::size_t at = bytes.size();
        bytes.resize(at + sizeof(T));
        std::memcpy(bytes.data() + at, &value, sizeof(T));
        return *this;
    }
    // One field of a stored layout: name length, name, type code.
    SliceBytesBuilder& field(const std::string& name, int16_t type) {
        put(static_cast<uint8_t>(name.size()));
        bytes.insert(bytes.end(), name.begin(), name.end());
        return put(type);
    }
    // The head of one data record: the time offset and the byte count that follows.
    SliceBytesBuilder& record(int64_t offset, int16_t size) { return put(offset).put(size); }
    kiv::ByteArray array() const {
        kiv::ByteArray out;
        if (!bytes.empty()) out.create(bytes.data(), static_cast<unsigned>(bytes.size()));
        return out;
    }

    std::vector<unsigned char> bytes;
};

}  // namespace chartstest
