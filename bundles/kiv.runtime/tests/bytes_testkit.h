#pragma once
// Test support for byte arrays: their content as a vector and back.

#include <vector>

#include "kiv/base/bytearray.h"

namespace kivtest {

using Bytes = std::vector<unsigned char>;

inline Bytes bytesOf(const kiv::ByteArray& b) {
    return Bytes(b.getBuffer(), b.getBuffer() + b.getLength());
}

inline kiv::ByteArray arrayOf(const Bytes& bytes) {
    kiv::ByteArray b;
    b.create(bytes.data(), static_cast<unsigned>(bytes.size()));
    return b;
}

}  // namespace kivtest
