/*
 * Pins how a variant converts between kinds: parsing text into a given kind, reading a held value
 * as another type, converting raw value slots, and writing a value as text. The reads come in two
 * forms that often disagree: get() reports failure and leaves its output alone, while the to...()
 * methods always return something, such as 0 or a saturated value. Parsing with fromString follows
 * a third set of rules. Many tests preset the target with a marker value, so that "left alone" can
 * be told from "set to a default".
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/data/array.h"
#include "kiv/data/variant.h"

using kiv::data::Variant;
using namespace kiv::type;

namespace {

// For a case with ok set to false, value is ignored.
struct ParseCase {
    const char* text;
    DATA_TYPE kind;
    bool ok;
    long long value;  // the parsed value read back as a 64-bit integer
};

class VariantParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(VariantParse, StoresTheValueOrLeavesTheVariantAlone) {
    const ParseCase& c = GetParam();
    // Starting from an int32 of 7 lets a failed parse prove that neither the kind nor the value
    // was touched.
    Variant v(7);
    EXPECT_EQ(v.fromString(c.text, c.kind), c.ok) << c.text << " as " << c.kind;
    if (c.ok) {
        EXPECT_EQ(v.type(), c.kind);
        EXPECT_EQ(v.toInt64(), c.value);
    } else {
        EXPECT_EQ(v.type(), TYPE_INT32);
        EXPECT_EQ(v.toInt32(), 7);
    }
}

// Out-of-range text is treated by kind: "300" as a byte wraps to 300 - 256 = 44 and "#1ff" keeps
// its low byte 255, while "70000" as uint16 and "40000" as int16 fail. Empty text gives 0 for the
// byte, 16-bit and 32-bit kinds but fails for the 64-bit and floating ones. "TRUE" parses as a
// bool yet gives 0; only "true" and "1" give 1 here. A time loses its minus sign, and the short
// date-time 20231216 is multiplied by 1000.
INSTANTIATE_TEST_SUITE_P(
    Variant, VariantParse,
    ::testing::Values(
        ParseCase{"", TYPE_BYTE, true, 0}, ParseCase{"", TYPE_UINT16, true, 0},
        ParseCase{"", TYPE_INT16, true, 0}, ParseCase{"", TYPE_UINT32, true, 0},
        ParseCase{"", TYPE_INT32, true, 0}, ParseCase{"", TYPE_CHAR, false, 0},
        ParseCase{"", TYPE_INT64, false, 0}, ParseCase{"", TYPE_UINT64, false, 0},
        ParseCase{"", TYPE_DOUBLE, false, 0}, ParseCase{"", TYPE_FLOAT, false, 0},
        ParseCase{"", TYPE_ENUM, false, 0}, ParseCase{"", TYPE_DATE, false, 0},
        ParseCase{"", TYPE_TIME, false, 0}, ParseCase{"", TYPE_DATETIME, false, 0},
        ParseCase{"#ff", TYPE_BYTE, true, 255}, ParseCase{"#1ff", TYPE_BYTE, true, 255},
        ParseCase{"#zz", TYPE_BYTE, false, 0}, ParseCase{"#8000", TYPE_INT16, true, -32768},
        ParseCase{"65", TYPE_CHAR, true, 65}, ParseCase{"300", TYPE_BYTE, true, 44},
        ParseCase{"70000", TYPE_UINT16, false, 0}, ParseCase{"  -12xyz", TYPE_INT32, true, -12},
        ParseCase{"40000", TYPE_INT16, false, 0},
        ParseCase{"4294967295", TYPE_UINT32, true, 4294967295LL},
        ParseCase{"-9223372036854775808", TYPE_INT64, true, LLONG_MIN},
        ParseCase{"9223372036854775808", TYPE_INT64, false, 0},
        ParseCase{"abc", TYPE_INT64, false, 0}, ParseCase{"TRUE", TYPE_BOOL, true, 0},
        ParseCase{"1", TYPE_BOOL, true, 1}, ParseCase{"true", TYPE_BOOL, true, 1},
        ParseCase{"20231216", TYPE_DATE, true, 20231216},
        ParseCase{"-120000000", TYPE_TIME, true, 120000000},
        ParseCase{"20231216", TYPE_DATETIME, true, 20231216000LL},
        ParseCase{"20231216120000000", TYPE_DATETIME, true, 20231216120000000LL},
        ParseCase{"3", TYPE_ENUM, true, 0},  // an enumeration has no numeric read
        ParseCase{"x", TYPE_BYTEARRAY, false, 0}, ParseCase{"x", TYPE_RECORD, false, 0},
        ParseCase{"x", TYPE_TABLE, false, 0}, ParseCase{"x", TYPE_TREE, false, 0},
        ParseCase{"x", TYPE_ARRAY, false, 0}, ParseCase{"x", TYPE_RECORDREF, false, 0},
        ParseCase{"x", static_cast<DATA_TYPE>(23), false, 0}));

TEST(VariantParse, EnumerationKeepsItsValueInTheSlot) {
    Variant v;
    ASSERT_TRUE(v.fromString("42", TYPE_ENUM));
    EXPECT_EQ(v.type(), TYPE_ENUM);
    // Read from the raw slot, because toInt64 gives 0 for an enumeration.
    EXPECT_EQ(v.const_value().u32, 42u);
}

TEST(VariantParse, NilVariantComputesTheResultButStoresNothing) {
    // The answer is the one a real variant would give, yet the shared nil object stays without a
    // kind, so one caller cannot change it for the next.
    EXPECT_TRUE(Variant::nil().fromString("5", TYPE_INT32));
    EXPECT_TRUE(Variant::nil().fromString("text", TYPE_STR));
    EXPECT_FALSE(Variant::nil().fromString("x", TYPE_INT32));
    EXPECT_EQ(Variant::nil().type(), TYPE_UNKNOW);
}

TEST(VariantParse, WideTextIsConvertedFromTheLocalCodePage) {
    Variant v;
    ASSERT_TRUE(v.fromString("温度", TYPE_WSTR));
    EXPECT_EQ(v.toWString(), L"温度");
}

// ---- typed reads of texts ----

TEST(VariantTextReads, FollowTheirOwnScanningRules) {
    const Variant text("12abc");
    int i = 0;
    EXPECT_TRUE(text.get(i));
    EXPECT_EQ(i, 12);
    EXPECT_EQ(text.toInt32(), 12);
    // The same text is 0 to toChar but 12 to toInt8, so the two cannot be swapped for each other.
    EXPECT_EQ(text.toChar(), 0);
    EXPECT_EQ(text.toInt8(), 12);

    short s = 0;
    EXPECT_TRUE(Variant("123").get(s));
    EXPECT_EQ(s, 123);
    s = 0;
    EXPECT_TRUE(Variant(L"123").get(s));
    EXPECT_EQ(s, 123);
    // 70000 is above 32767, so the read fails and the preset 5 has to survive.
    s = 5;
    EXPECT_FALSE(Variant("70000").get(s));
    EXPECT_EQ(s, 5);

    bool b = false;
    // get() rejects "TRUE" while toBool accepts it; fromString makes a third case, succeeding with
    // false.
    EXPECT_FALSE(Variant("TRUE").get(b));
    EXPECT_TRUE(Variant("TRUE").toBool());
    EXPECT_TRUE(Variant("12").toBool());
    EXPECT_FALSE(Variant("abc").toBool());
    EXPECT_TRUE(Variant("0").get(b));
    EXPECT_FALSE(b);

    double d = 0;
    EXPECT_TRUE(Variant(" 2.5e3 trailing").get(d));
    EXPECT_EQ(d, 2500.0);
    EXPECT_EQ(Variant("x").toDouble(), 0.0);
    // Out of range: the stream-style read fails, the prefix reads saturate.
    EXPECT_FALSE(Variant("1e400").get(d));
    EXPECT_EQ(Variant("1e400").toDouble(), HUGE_VAL);
    EXPECT_EQ(Variant("-1e-400").toDouble(), 0.0);
    float f = 0;
    // 1e40 fits a double but not a float, whose largest value is about 3.4e38. get() lets it
    // become infinity, whereas fromString refuses it.
    EXPECT_TRUE(Variant("1e40").get(f));
    EXPECT_EQ(f, HUGE_VALF);
    Variant parsed(1);
    EXPECT_FALSE(parsed.fromString("1e40", TYPE_FLOAT));
    EXPECT_EQ(Variant("-7.25").toFloat(), -7.25f);

    long long ll = 0;
    EXPECT_TRUE(Variant(L"-9000000000").get(ll));
    EXPECT_EQ(ll, -9000000000LL);
    EXPECT_EQ(Variant("not a number").toInt64(), 0);
}

TEST(VariantTextReads, NullTextPointerFailsOrGivesDefault) {
    const Variant v(TYPE_STR, false);
    int i = 3;
    EXPECT_FALSE(v.get(i));
    EXPECT_EQ(i, 3);
    EXPECT_EQ(v.toInt32(), 0);
    std::string out = "kept";
    // True here does not mean that the output was written: a null text succeeds for a string and
    // leaves "kept" in place, while the int read above fails.
    EXPECT_TRUE(v.get(out));
    EXPECT_EQ(out, "kept");
}

// ---- numeric reads ----

TEST(VariantNumberReads, WrapTruncateAndExtend) {
    // The fraction is cut towards zero, so -1.9 gives -1 and not -2.
    EXPECT_EQ(Variant(1.9).toInt32(), 1);
    EXPECT_EQ(Variant(-1.9).toInt32(), -1);
    EXPECT_EQ(Variant(-1).toUInt8(), 255);
    // 70000 - 65536 = 4464: only the low 16 bits are kept.
    EXPECT_EQ(Variant(70000).toInt16(), static_cast<short>(70000 & 0xFFFF));
    // A char is widened with its sign, so -1 fills all 16 bits; the unsigned char 200 on the next
    // line stays 200.
    EXPECT_EQ(Variant(static_cast<char>(-1)).toWChar(), 0xFFFF);
    EXPECT_EQ(Variant(static_cast<unsigned char>(200)).toWChar(), 200);
    // Both sides round to 2^64, since a double cannot hold 2^64 - 1 exactly.
    EXPECT_EQ(Variant(std::numeric_limits<unsigned long long>::max()).toDouble(),
              18446744073709551615.0);
    // NaN is not equal to 0, and so counts as true.
    EXPECT_TRUE(Variant(std::nan("")).toBool());
    EXPECT_FALSE(Variant(0.0).toBool());

    unsigned short us = 0;
    // Numbers wrap where text is range-checked: -1 succeeds as 65535.
    EXPECT_TRUE(Variant(-1).get(us));
    EXPECT_EQ(us, 65535);
    float f = 0;
    EXPECT_TRUE(Variant(3).get(f));
    EXPECT_EQ(f, 3.0f);
    // Huge doubles saturate instead of invoking undefined behaviour.
    EXPECT_EQ(Variant(1e300).toInt64(), std::numeric_limits<long long>::max());
}

// An int32 is read as it is; every other kind reads as toInt32 gives it.
TEST(VariantNumberReads, AnIntReadMatchesTheKindsConversion) {
    const struct {
        const char* name;
        Variant value;
        int expected;
    } cases[] = {
        {"int32 lowest", Variant(std::numeric_limits<int>::min()), std::numeric_limits<int>::min()},
        {"int32 highest", Variant(std::numeric_limits<int>::max()),
         std::numeric_limits<int>::max()},
        {"uint32 wraps", Variant(0xFFFFFFFFu), -1},
        {"int64 keeps its low word", Variant((1LL << 32) + 5), 5},
        {"double truncates", Variant(-2.9), -2},
        {"bool", Variant(true), 1},
        {"text", Variant("-17"), -17},
        {"date", Variant(kiv::Date(20260101)), 20260101},
    };
    // Each case goes through both get() and toInt32, so a change to only one of the two paths
    // shows up.
    for (const auto& c : cases) {
        int out = 0;
        EXPECT_TRUE(c.value.get(out)) << c.name;
        EXPECT_EQ(out, c.expected) << c.name;
        EXPECT_EQ(c.value.toInt32(), c.expected) << c.name;
    }
}

TEST(VariantNumberReads, EnumerationAndObjectsDoNotConvert) {
    Variant e;
    e.setAsEumn(9);
    int i = 1;
    // The enumeration holds 9, yet get() fails without touching the output and toInt32 falls back
    // to 0.
    EXPECT_FALSE(e.get(i));
    EXPECT_EQ(i, 1);
    EXPECT_EQ(e.toInt32(), 0);
    EXPECT_FALSE(Variant(kiv::ByteArray()).get(i));
}

TEST(VariantDateReads, SplitAndNormaliseDateTimes) {
    const Variant dt(20231216123456789LL);
    // The last nine digits are the time and those before them the date: 20231216 and 123456789.
    EXPECT_EQ(dt.toDate().value(), 20231216);
    EXPECT_EQ(dt.toTime().value(), 123456789);
    // Values below 101000000000, which is date 101 with time 0, are multiplied by 1000; from that
    // value on they are kept. So 5 becomes 5000, and 100999999999 gains three zeros.
    EXPECT_EQ(Variant(100999999999LL).toDateTime().value(), 100999999999000LL);
    EXPECT_EQ(Variant(101000000000LL).toDateTime().value(), 101000000000LL);
    EXPECT_EQ(Variant(5LL).toDateTime().value(), 5000);

    const Variant invalid;
    // 101 reads as month 1, day 1 of year 0, the default date when there is nothing to convert.
    EXPECT_EQ(invalid.toDate().value(), 101);
    EXPECT_EQ(invalid.toTime().value(), 0);
    EXPECT_EQ(invalid.toDateTime().value(), 101000000000LL);

    kiv::DateTime out;
    // An int32 is refused as a date-time. A date is accepted and gets midnight as its time:
    // 20240101 times 1000000000.
    EXPECT_FALSE(Variant(5).get(out));
    EXPECT_TRUE(Variant(kiv::Date(20240101)).get(out));
    EXPECT_EQ(out.value(), 20240101000000000LL);
    kiv::Time t;
    EXPECT_TRUE(Variant("-120000000").get(t));
    EXPECT_EQ(t.value(), 120000000);
    // The calendar classes built from variants take the raw integers.
    EXPECT_EQ(kiv::Date(Variant(20230231)).value(), 20230231);
    EXPECT_EQ(kiv::Time(Variant(-5)).value(), 5);
    EXPECT_EQ(kiv::DateTime(Variant(5LL)).value(), 5);
}

// ---- raw conversion ----

TEST(VariantConvertValue, NumbersAndTextsConvertButNumbersNeverBecomeText) {
    Variant::Value src{};
    Variant::Value dst{};
    std::string text = "12";
    src.str = &text;
    ASSERT_TRUE(Variant::convertValueTo(TYPE_STR, src, TYPE_INT32, dst));
    EXPECT_EQ(dst.i32, 12);

    src.i32 = 12;
    // The slot still holds the 12 from the conversion above, so it is cleared to make the null
    // check afterwards meaningful.
    dst.str = nullptr;
    EXPECT_FALSE(Variant::convertValueTo(TYPE_INT32, src, TYPE_STR, dst));
    EXPECT_EQ(dst.str, nullptr);

    std::wstring wide = L"温度";
    src.wstr = &wide;
    ASSERT_TRUE(Variant::convertValueTo(TYPE_WSTR, src, TYPE_STR, dst));
    EXPECT_EQ(*dst.str, "温度");
    // A conversion to text puts a new string into the target slot, and the caller has to release
    // it under the target's kind. The source points at a local string and is not released.
    Variant::releaseValue(TYPE_STR, dst);

    // A failed date or time conversion leaves its documented default.
    dst.i32 = 5;
    src.d = 1.5;
    EXPECT_FALSE(Variant::convertValueTo(TYPE_BYTEARRAY, src, TYPE_DATE, dst));
    EXPECT_EQ(dst.i32, 101);
    dst.i32 = 5;
    EXPECT_FALSE(Variant::convertValueTo(TYPE_BYTEARRAY, src, TYPE_TIME, dst));
    EXPECT_EQ(dst.i32, 0);
    // A 64-bit integer becomes a date-time as it is.
    src.i64 = 5;
    ASSERT_TRUE(Variant::convertValueTo(TYPE_INT64, src, TYPE_DATETIME, dst));
    EXPECT_EQ(dst.i64, 5);
}

// Every narrower integer kind becomes the 64-bit integer its variant reads as, at both ends of
// its range, with the whole slot written.
TEST(VariantConvertValue, NarrowerIntegersWidenToSixtyFourBitsAsTheyRead) {
    // Written as a subtraction because 2147483648 does not fit an int; a plain -2147483648 would
    // have a wider type and so test another kind.
    const Variant values[] = {Variant(-2147483647 - 1),
                              Variant(2147483647),
                              Variant(0u),
                              Variant(4294967295u),
                              Variant(static_cast<short>(-32768)),
                              Variant(static_cast<short>(32767)),
                              Variant(static_cast<unsigned short>(65535)),
                              Variant(static_cast<unsigned char>(255)),
                              Variant('\x80'),
                              Variant(true)};
    for (const Variant& value : values) {
        long long expected = 0;
        ASSERT_TRUE(value.get(expected)) << value.type();
        Variant::Value dst{};
        // All bits are set beforehand. A conversion that wrote only the low 32 bits of 0u would
        // leave 0xFFFFFFFF00000000 and fail the comparison.
        dst.u64 = ~0ULL;
        ASSERT_TRUE(Variant::convertValueTo(value.type(), value.const_value(), TYPE_INT64, dst))
            << value.type();
        EXPECT_EQ(dst.i64, expected) << value.type();
    }
}

TEST(VariantConvertValue, SameKindCopiesDeepOrSharesOnce) {
    kiv::Array array(std::vector<int>{1, 2});
    Variant::Value src{};
    src.array = &array;
    Variant::Value dst{};
    ASSERT_TRUE(Variant::convertValueTo(TYPE_ARRAY, src, TYPE_ARRAY, dst));
    ASSERT_NE(dst.array, nullptr);
    // The array is shared, not copied: the count goes from 1 to 2, and the release below takes
    // back exactly that one reference.
    EXPECT_EQ(array.object().useCount(), 2);
    Variant::releaseValue(TYPE_ARRAY, dst);
    EXPECT_EQ(array.object().useCount(), 1);

    std::string text = "abc";
    src.str = &text;
    ASSERT_TRUE(Variant::convertValueTo(TYPE_STR, src, TYPE_STR, dst));
    // Text is copied, so releasing the target leaves the local string alone.
    EXPECT_NE(dst.str, &text);
    EXPECT_EQ(*dst.str, "abc");
    Variant::releaseValue(TYPE_STR, dst);
}

// ---- text form ----

TEST(VariantTextForm, WritesEachKindAndLeavesTheRestAlone) {
    struct Case {
        Variant value;
        const char* text;
    };
    kiv::ByteArray three(3);
    // Unsigned 32-bit and 64-bit maxima come out as "-1", since they are written as signed
    // numbers. A byte array shows only its length, and 0.1f is written as "0.1" rather than with
    // the digits of its double value.
    const std::vector<Case> cases = {
        {Variant('A'), "A"},
        {Variant(static_cast<unsigned char>(200)), "200"},
        {Variant(static_cast<short>(-5)), "-5"},
        {Variant(4294967295u), "-1"},
        {Variant(static_cast<unsigned long long>(-1)), "-1"},
        {Variant(true), "true"},
        {Variant(1.5), "1.5"},
        {Variant(0.1f), "0.1"},
        {Variant(kiv::Date(20231216)), "20231216"},
        {Variant(three), "{bytearray: 3 }"},
        {Variant(TYPE_BYTEARRAY, false), "{bytearray: null}"},
        {Variant(TYPE_RECORD, false), "{record}"},
        {Variant(TYPE_TABLE, false), "{table}"},
        {Variant(TYPE_TREE, false), "{tree}"},
        {Variant("温度"), "温度"},
        {Variant(L"温度"), "温度"},
    };
    for (const Case& c : cases) {
        // "old" must be gone afterwards: the text replaces the string and is not appended.
        std::string narrow = "old";
        c.value.convertToString(narrow);
        EXPECT_EQ(narrow, c.text) << "kind " << c.value.type();
        std::wstring wide = L"old";
        c.value.convertToString(wide);
        std::wstring expected;
        // Widening char by char is right for ASCII only, so the two non-ASCII cases get their
        // expected text from the literal on the next line.
        for (const char* p = c.text; *p; ++p) expected += static_cast<wchar_t>(*p);
        if (c.value.type() == TYPE_STR || c.value.type() == TYPE_WSTR) expected = L"温度";
        EXPECT_EQ(wide, expected) << "kind " << c.value.type();
    }

    Variant e;
    e.setAsEumn(3);
    kiv::Array array(std::vector<int>{1});
    int dummy = 0;
    for (const Variant& v : {e, Variant(array), Variant(), Variant(TYPE_STR, false),
                             Variant(reinterpret_cast<kiv::IComponent*>(&dummy))}) {
        // Kinds without a text form, and a null text, leave the string as it is, so a caller that
        // reuses a string has to clear it first.
        std::string narrow = "untouched";
        v.convertToString(narrow);
        EXPECT_EQ(narrow, "untouched") << "kind " << v.type();
    }
}

TEST(VariantTextForm, FloatingValuesReadBackBitForBit) {
    // The list includes the smallest positive double, 5e-324, and -0.0. The latter equals 0.0
    // under ==, so the bytes are compared to prove that the sign survives.
    for (double d : {0.1, 1.0 / 3.0, 1e300, -2.5e-300, 5e-324, 123456789.125, -0.0}) {
        std::string text;
        Variant(d).convertToString(text);
        Variant back;
        ASSERT_TRUE(back.fromString(text, TYPE_DOUBLE)) << text;
        const double r = back.toDouble();
        EXPECT_EQ(std::memcmp(&r, &d, sizeof d), 0) << text;
    }
    for (float f : {0.1f, 1.0f / 3.0f, 3.4e38f, 1e-45f}) {
        std::string text;
        Variant(f).convertToString(text);
        Variant back;
        ASSERT_TRUE(back.fromString(text, TYPE_FLOAT)) << text;
        // Plain equality is enough here, as the list holds no zero and no NaN.
        EXPECT_EQ(back.const_value().f, f) << text;
    }
}

}  // namespace
