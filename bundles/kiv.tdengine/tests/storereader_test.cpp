// The synchronisation client's reading of result cells: every column type of the store's
// client as the number it stands for, NULL and text cells as none.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include "kiv.tdengine/platform/tsclient.h"
#include "kiv.tdengine/sync/storereader.h"

namespace {

namespace tp = kiv::tdengine::platform;
using kiv::tdengine::StoredNumber;

// One row of the table: the raw bytes of a cell and the number they must read as. `isReal` selects
// which of `real` and `whole` is compared; the other one stays 0 in the table.
struct CellCase {
    const char* name;
    uint8_t type;
    unsigned char bytes[8];
    bool present;
    bool isReal;
    double real;
    long long whole;
};

// Lays the value out as T lies in memory, in this machine's byte order. T has to match the type
// code, because the code alone tells the reader how many bytes to take, and it may be no wider
// than the eight bytes of the cell.
template <class T>
CellCase cellOf(const char* name, uint8_t type, T value, bool isReal, double real,
                long long whole) {
    // The empty braces zero all eight bytes, so those past a narrow T are known. Reading the
    // one-byte -7 (0xF9) as a wider integer would then give 249 on a little-endian machine and
    // fail the case.
    CellCase out{name, type, {}, true, isReal, real, whole};
    std::memcpy(out.bytes, &value, sizeof(T));
    return out;
}

TEST(StoredNumberTest, EveryColumnTypeReadsAsItsNumber) {
    const CellCase cases[] = {
        cellOf<int8_t>("Bool", tp::kTypeBool, 1, false, 0, 1),
        cellOf<int8_t>("TinyIntNegative", tp::kTypeTinyInt, -7, false, 0, -7),
        cellOf<int16_t>("SmallInt", tp::kTypeSmallInt, -300, false, 0, -300),
        cellOf<int32_t>("Int", tp::kTypeInt, std::numeric_limits<int32_t>::min(), false, 0,
                        std::numeric_limits<int32_t>::min()),
        cellOf<int64_t>("BigInt", tp::kTypeBigInt, 1LL << 40, false, 0, 1LL << 40),
        cellOf<float>("Float", tp::kTypeFloat, 0.5f, true, 0.5, 0),
        cellOf<double>("Double", tp::kTypeDouble, -2.25, true, -2.25, 0),
        cellOf<int64_t>("Timestamp", tp::kTypeTimestamp, 1781000000123LL, false, 0,
                        1781000000123LL),
        cellOf<uint8_t>("UTinyInt", tp::kTypeUTinyInt, 250, false, 0, 250),
        cellOf<uint16_t>("USmallInt", tp::kTypeUSmallInt, 65535, false, 0, 65535),
        cellOf<uint32_t>("UInt", tp::kTypeUInt, 4294967295u, false, 0, 4294967295LL),
        cellOf<uint64_t>("UBigInt", tp::kTypeUBigInt, 5, false, 0, 5),
    };
    for (const CellCase& cell : cases) {
        SCOPED_TRACE(cell.name);
        StoredNumber number;
        ASSERT_TRUE(kiv::tdengine::storedNumber(cell.type, cell.bytes, number));
        EXPECT_EQ(number.isReal, cell.isReal);
        if (cell.isReal) {
            EXPECT_EQ(number.real, cell.real);
        } else {
            EXPECT_EQ(number.whole, cell.whole);
        }
    }
}

// The missing cell comes with a numeric type, so its refusal is due to the null pointer. The other
// three have readable bytes, so theirs is due to the type code.
TEST(StoredNumberTest, NullAndTextCellsAreNoNumber) {
    const unsigned char text[8] = {'a', 'b', 0};
    StoredNumber number;
    EXPECT_FALSE(kiv::tdengine::storedNumber(tp::kTypeDouble, nullptr, number));
    EXPECT_FALSE(kiv::tdengine::storedNumber(tp::kTypeBinary, text, number));
    EXPECT_FALSE(kiv::tdengine::storedNumber(tp::kTypeNChar, text, number));
    EXPECT_FALSE(kiv::tdengine::storedNumber(99, text, number));
}

}  // namespace
