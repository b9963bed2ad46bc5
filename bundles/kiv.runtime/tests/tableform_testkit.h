#pragma once
// Test support for a table's stored form: the bytes of a written table (pieces to build one are
// in bytes_testkit.h).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes_testkit.h"
#include "kiv/base/bytearray.h"
#include "kiv/store/btable.h"
#include "store_tablekit.h"

namespace kivtest {

// The table's written form (empty when the write fails).
inline Bytes formOf(const kiv::BTable& table) {
    kiv::ByteArray out;
    EXPECT_TRUE(table.write(out));
    return bytesOf(out);
}

// The start of a form without name or attributes, with objects "o0", "o1", ... up to the
// field count.
inline void appendObjectsHeader(Bytes& form, size_t objects) {
    appendInt(form, 20160616);
    for (int i = 0; i < 3; ++i) appendText(form, "");
    appendInt(form, static_cast<uint32_t>(objects));
    for (size_t i = 0; i < objects; ++i) {
        appendText(form, "o" + std::to_string(i));
        appendInt(form, 0);
    }
}

// A table of the one store field, of the type, with objects "o0", "o1", ... up to `objects`.
inline void makeOneFieldTable(kiv::BTable& table, const std::wstring& field, const char* type,
                              int objects) {
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(addStoreField(table, field, type));
    std::vector<std::string> ids;
    for (int i = 0; i < objects; ++i) ids.push_back("o" + std::to_string(i));
    ASSERT_TRUE(table.createByIdArray(ids));
}

}  // namespace kivtest
