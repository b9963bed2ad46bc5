#pragma once
// Test support for a table's stored form: the bytes of a written table, pieces to build one.

#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>

#include "bytes_testkit.h"
#include "kiv/base/bytearray.h"
#include "kiv/store/btable.h"

namespace kivtest {

// The table's written form (empty when the write fails).
inline Bytes formOf(const kiv::BTable& table) {
    kiv::ByteArray out;
    EXPECT_TRUE(table.write(out));
    return bytesOf(out);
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
