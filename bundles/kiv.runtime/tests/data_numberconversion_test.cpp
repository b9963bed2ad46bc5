#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "kiv/component/variantio.h"
#include "kiv/data/numberconversion.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "store_tablekit.h"

namespace {

constexpr double kTwo63 = 9223372036854775808.0;
constexpr double kTwo64 = 18446744073709551616.0;
constexpr uint64_t kIndefinite = uint64_t{1} << 63;

struct Truncation {
    double d;
    int32_t i32;
    int64_t i64;
    uint64_t u64;
};

const std::vector<Truncation>& truncations() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    static const std::vector<Truncation> cases = {
        {-2.9, -2, -2, static_cast<uint64_t>(-2)},
        {2.9, 2, 2, 2},
        {-1, -1, -1, UINT64_MAX},
        {2147483647.9, INT32_MAX, 2147483647, 2147483647},
        {2147483648.0, INT32_MIN, 2147483648LL, 2147483648ULL},
        {-2147483648.9, INT32_MIN, -2147483648LL, static_cast<uint64_t>(-2147483648LL)},
        {-2147483649.0, INT32_MIN, -2147483649LL, static_cast<uint64_t>(-2147483649LL)},
        {kTwo63, INT32_MIN, INT64_MIN, kIndefinite},
        {1.5 * kTwo63, INT32_MIN, INT64_MIN, 0xC000000000000000ULL},
        {kTwo64 - 2048, INT32_MIN, INT64_MIN, 0xFFFFFFFFFFFFF800ULL},
        {kTwo64, INT32_MIN, INT64_MIN, 0},
        {1e30, INT32_MIN, INT64_MIN, 0},
        {inf, INT32_MIN, INT64_MIN, 0},
        {-kTwo63, INT32_MIN, INT64_MIN, kIndefinite},
        {-1e30, INT32_MIN, INT64_MIN, kIndefinite},
        {-inf, INT32_MIN, INT64_MIN, kIndefinite},
        {nan, INT32_MIN, INT64_MIN, kIndefinite},
    };
    return cases;
}

}  // namespace

TEST(NumberConversionTest, TruncationTowardZeroWithTheProcessorsOutOfRangeAnswers) {
    for (const Truncation& c : truncations()) {
        EXPECT_EQ(kiv::truncToInt32(c.d), c.i32) << c.d;
        EXPECT_EQ(kiv::truncToInt64(c.d), c.i64) << c.d;
        EXPECT_EQ(kiv::truncToUInt64(c.d), c.u64) << c.d;
    }
}

// A double becomes the same integers as a call argument, from a table cell and from a field
// value.
TEST(NumberConversionTest, CallArgumentsCellsAndFieldsAgree) {
    ASSERT_TRUE(kivtest::registerFields(L"numconvtest.Row", {{L"d", L"double"}}));
    kiv::BTable table;
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(table.setMetaDefine(L"numconvtest.Row"));
    ASSERT_TRUE(table.createByIdArray({"r"}));
    for (const Truncation& c : truncations()) {
        ASSERT_TRUE(table.setValue(0, L"d", c.d)) << c.d;
        const kiv::VariantIO argument(c.d);
        unsigned long long fromArgument = 1;
        unsigned long long fromCell = 2;
        ASSERT_TRUE(argument.get(fromArgument));
        ASSERT_TRUE(table.getValue(0, L"d", fromCell));
        kiv::BField field;
        ASSERT_TRUE(table.getValue(0, L"d", field));
        EXPECT_EQ(fromArgument, c.u64) << c.d;
        EXPECT_EQ(fromCell, c.u64) << c.d;
        EXPECT_EQ(field.toUInt64(), c.u64) << c.d;
        int fromArgument32 = 0;
        int fromCell32 = 0;
        ASSERT_TRUE(argument.get(fromArgument32));
        ASSERT_TRUE(table.getValue(0, L"d", fromCell32));
        EXPECT_EQ(fromArgument32, c.i32) << c.d;
        EXPECT_EQ(fromCell32, c.i32) << c.d;
        long long fromCell64 = 0;
        ASSERT_TRUE(table.getValue(0, L"d", fromCell64));
        EXPECT_EQ(fromCell64, c.i64) << c.d;
        bool truth = false;
        ASSERT_TRUE(table.getValue(0, L"d", truth));
        EXPECT_TRUE(truth) << c.d;
    }
}

TEST(NumberConversionTest, IntegersKeepTheirSignednessAndLowBits) {
    struct Case {
        kiv::type::DATA_TYPE kind;
        uint64_t stored;
        long long asInt64;
        unsigned char asByte;
        double asDouble;
    };
    const std::vector<Case> cases = {
        {kiv::type::TYPE_CHAR, 0xFF, -1, 0xFF, -1},
        {kiv::type::TYPE_BYTE, 0xFF, 255, 0xFF, 255},
        {kiv::type::TYPE_INT16, 0x8001, -32767, 0x01, -32767},
        {kiv::type::TYPE_UINT16, 0x8001, 32769, 0x01, 32769},
        {kiv::type::TYPE_INT32, 0xFFFFFF00, -256, 0, -256},
        {kiv::type::TYPE_UINT32, 0xFFFFFF00, 4294967040LL, 0, 4294967040.0},
        {kiv::type::TYPE_UINT64, UINT64_MAX, -1, 0xFF, 18446744073709551615.0},
        {kiv::type::TYPE_BOOL, 0x02, 1, 1, 1},
    };
    for (const Case& c : cases) {
        kiv::numbers::Number n;
        ASSERT_TRUE(kiv::numbers::readNumber(c.kind, &c.stored, n)) << c.kind;
        EXPECT_EQ(kiv::numbers::numberAs<long long>(n), c.asInt64) << c.kind;
        EXPECT_EQ(kiv::numbers::numberAs<unsigned char>(n), c.asByte) << c.kind;
        EXPECT_EQ(kiv::numbers::numberAs<double>(n), c.asDouble) << c.kind;
    }
    kiv::numbers::Number n;
    const uint64_t any = 0;
    EXPECT_FALSE(kiv::numbers::readNumber(kiv::type::TYPE_STR, &any, n));
    EXPECT_FALSE(kiv::numbers::readNumber(kiv::type::TYPE_INT32, nullptr, n));
}
