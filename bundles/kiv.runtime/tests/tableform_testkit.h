#pragma once
// Test support for a table's stored form: the bytes of a written table (pieces to build one are
// in bytes_testkit.h).

#include <gtest/gtest.h>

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

}  // namespace kivtest
