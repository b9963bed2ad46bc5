#pragma once
// Test support for byte arrays: their content as a vector and back, stored forms built by hand.

#include <cstdint>
#include <string>
#include <vector>

#include "kiv/base/bytearray.h"

namespace kivtest {

using Bytes = std::vector<unsigned char>;

inline Bytes bytesOf(const kiv::ByteArray& b) {
    return b.getLength() ? Bytes(b.getBuffer(), b.getBuffer() + b.getLength()) : Bytes();
}

inline kiv::ByteArray arrayOf(const Bytes& bytes) {
    kiv::ByteArray b;
    b.create(bytes.data(), static_cast<unsigned>(bytes.size()));
    return b;
}

// A 32-bit little-endian number.
inline void appendInt(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// A text as its length with the closing NUL, then its bytes and the NUL.
inline void appendText(Bytes& out, const std::string& text) {
    appendInt(out, static_cast<uint32_t>(text.size() + 1));
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

}  // namespace kivtest
