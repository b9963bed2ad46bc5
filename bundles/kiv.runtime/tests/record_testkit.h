#pragma once
// Test support for records: the binary form and the byte order mark of text files.

#include <gtest/gtest.h>
#include <string>

#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"

namespace kivtest {

// The UTF-8 byte order mark.
inline const std::string kMark = "\xEF\xBB\xBF";

inline std::string binaryOf(const kiv::data::Record& record) {
    kiv::ByteArray out;
    EXPECT_TRUE(record.write(out));
    return std::string(reinterpret_cast<const char*>(out.getBuffer()), out.getLength());
}

}  // namespace kivtest
