/*
 * Checks how a BField reads, converts, prints, compares and replaces one value, with the column
 * definition deciding the type. Tests build a definition with column(), lay a field over a
 * Variant's raw value with bound(), and read it back through typed getters or the two text forms.
 * A field made this way refers to outside storage, while copying, clone() or a successful set()
 * gives it a value of its own. The field is handed the column's address, so the column has to
 * outlive it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"
#include "kiv/store/bfield.h"
#include "kiv/store/bfielddefine.h"
#include "kiv/store/btable.h"
#include "kiv/store/tablemetamanager.h"

using kiv::BField;
using kiv::BFieldDefine;
using kiv::BTable;
using kiv::getMetaManager;
using kiv::data::Variant;
namespace type = kiv::type;

namespace {

// The type id is looked up in the meta manager, and the column belongs to no table. It comes back
// by value: keep it in a local while a field uses it, or use the temporary within a single
// expression, as DatesAndTimes does for int32.
BFieldDefine column(const char* valueType) {
    return BFieldDefine(BTable::nil(), L"f",
                        &getMetaManager().getMetaMetaDefine(std::string(valueType)), std::wstring(),
                        true, false);
}

// A field value bound to the column over the variant's value, set unless told otherwise.
BField bound(const BFieldDefine& col, const Variant& v, uint8_t status = BField::VALUE_SET) {
    // Just the raw value goes in, without the variant's type, so that type must match the column's
    // or the wrong member is read. Returning the new object directly avoids a copy, which would
    // own its value and make isRefered() false.
    return BField(&col, v.const_value(), "o1", status);
}

}  // namespace

// A field without a column still has to answer: reads give 0, false or empty text, and get(),
// set() and clone() report failure. isRefered() is true even here, so it does not prove that there
// is storage behind the field.
TEST(FieldValueTest, UnboundValuesAnswerNothing) {
    BField field;
    EXPECT_EQ(field.toInt32(), 0);
    EXPECT_FALSE(field.toBool());
    EXPECT_EQ(field.toWString(), L"");
    Variant out;
    EXPECT_FALSE(field.get(out));
    EXPECT_FALSE(field.set(Variant(1)));
    EXPECT_FALSE(field.clone());
    EXPECT_TRUE(field.isRefered());
    EXPECT_FALSE(field.logicDefine().isValid());
    EXPECT_FALSE(BField::nil().isValid());
}

// The numeric conversions as one table: value type, stored value, and what each gives.
TEST(FieldValueTest, ConversionMatrix) {
    // The 32-bit unsigned results are listed as signed bit patterns, so 4294967295 appears as -1.
    struct Case {
        const char* valueType;
        Variant value;
        bool asBool;
        int32_t asInt32;
        int32_t asUInt32;
        int64_t asInt64;
        uint64_t asUInt64;
        int16_t asInt16;
        int8_t asInt8;
        double asDouble;
    };
    // Integers narrow by keeping the low bits: 4294967301 is 2^32 + 5 and gives 5, and byte 200
    // gives -56 as int8. Doubles lose their fraction towards zero, so -3.9 gives -3. For
    // 4294967296.5 and NaN, toInt32() gives the smallest int32 but toUInt32() gives 0. Text yields
    // its leading number, and toBool() also accepts TRUE, whose numeric value is 0.
    const Case cases[] = {
        {"char", Variant(static_cast<char>(-2)), true, -2, -2, -2, static_cast<uint64_t>(-2), -2,
         -2, -2.0},
        {"byte", Variant(static_cast<unsigned char>(200)), true, 200, 200, 200, 200, 200,
         static_cast<int8_t>(200), 200.0},
        {"uint16", Variant(static_cast<unsigned short>(65535)), true, 65535, 65535, 65535, 65535,
         -1, -1, 65535.0},
        {"uint32", Variant(4294967295u), true, -1, -1, 4294967295LL, 4294967295ULL, -1, -1,
         4294967295.0},
        {"int64", Variant(4294967301LL), true, 5, 5, 4294967301LL, 4294967301ULL, 5, 5,
         4294967301.0},
        {"double", Variant(3.9), true, 3, 3, 3, 3, 3, 3, 3.9},
        {"double", Variant(-3.9), true, -3, -3, -3, static_cast<uint64_t>(-3), -3, -3, -3.9},
        {"double", Variant(4294967296.5), true, std::numeric_limits<int32_t>::min(), 0,
         4294967296LL, 4294967296ULL, 0, 0, 4294967296.5},
        {"double", Variant(std::nan("")), true, std::numeric_limits<int32_t>::min(), 0,
         std::numeric_limits<int64_t>::min(), 1ULL << 63, 0, 0, std::nan("")},
        {"string", Variant(std::string("TRUE")), true, 0, 0, 0, 0, 0, 0, 0.0},
        {"string", Variant(std::string("12abc")), true, 12, 12, 12, 12, 12, 12, 12.0},
        {"wstring", Variant(std::wstring(L"abc")), false, 0, 0, 0, 0, 0, 0, 0.0},
        {"wstring", Variant(std::wstring(L"-7.5")), true, -7, -7, -7, static_cast<uint64_t>(-7), -7,
         -7, -7.5},
    };
    for (const Case& c : cases) {
        const BFieldDefine col = column(c.valueType);
        Variant stored;
        // The field reads its raw value by the column's type, so the case's value is converted to
        // that type and attached under it. A failed conversion ends the whole test, not just this
        // row.
        stored.init(col.type());
        Variant::Value raw{};
        ASSERT_TRUE(Variant::convertValueTo(c.value.type(), c.value.const_value(), col.type(), raw))
            << c.valueType;
        stored.attach(col.type(), raw);
        const BField f = bound(col, stored);
        // Adds the row's type and printed value to a failure, as the expectations below do not say
        // which case is running.
        SCOPED_TRACE(std::string(c.valueType) + " " + f.toString());
        EXPECT_EQ(f.toBool(), c.asBool);
        EXPECT_EQ(f.toInt32(), c.asInt32);
        EXPECT_EQ(f.toUInt32(), c.asUInt32);
        EXPECT_EQ(f.toInt64(), c.asInt64);
        EXPECT_EQ(f.toUInt64(), c.asUInt64);
        EXPECT_EQ(f.toInt16(), c.asInt16);
        EXPECT_EQ(f.toInt8(), c.asInt8);
        // NaN is unequal to itself, so an equality check would fail even on the right result.
        if (std::isnan(c.asDouble)) {
            EXPECT_TRUE(std::isnan(f.toDouble()));
        } else {
            EXPECT_DOUBLE_EQ(f.toDouble(), c.asDouble);
        }
    }
}

// 2147483648 is 2^31 and 9223372036854775808 is 2^63, so the top bit is set and printing through a
// signed type would add a minus sign. The int64 value checks that signed columns keep theirs.
TEST(FieldValueTest, UnsignedValuesPrintUnsigned) {
    const BFieldDefine u32 = column("uint32");
    EXPECT_EQ(bound(u32, Variant(2147483648u)).toString(), "2147483648");
    EXPECT_EQ(bound(u32, Variant(4294967295u)).toWString(), L"4294967295");
    const BFieldDefine u64 = column("uint64");
    EXPECT_EQ(bound(u64, Variant(9223372036854775808ULL)).toString(), "9223372036854775808");
    const BFieldDefine i64 = column("int64");
    EXPECT_EQ(bound(i64, Variant(-5LL)).toString(), "-5");
}

// Status 0 marks the value as unset but leaves it readable: toInt32() still gives -1 while the
// text getters give empty text. The set double shows how the two text forms differ, as toString()
// pads to six decimals and getValueString() does not.
TEST(FieldValueTest, TextNeedsASetValueWhileNumbersDoNot) {
    const BFieldDefine i32 = column("int32");
    const BField unset = bound(i32, Variant(-1), 0);
    EXPECT_EQ(unset.toInt32(), -1);
    EXPECT_EQ(unset.toString(), "");
    const BFieldDefine d = column("double");
    EXPECT_EQ(bound(d, Variant(1.5)).toString(), "1.500000");
    EXPECT_EQ(bound(d, Variant(1.5)).getValueString(), L"1.5");
    EXPECT_EQ(bound(d, Variant(1.5), 0).getValueString(), L"");
}

TEST(FieldValueTest, DatesAndTimes) {
    const BFieldDefine dt = column("datetime");
    Variant packed(type::TYPE_DATETIME, false);
    // Year down to millisecond are packed into one decimal number. Dividing by 10^9 gives the date
    // 20240131, and the remainder 120000123 is 12:00:00.123.
    packed.value().i64 = 20240131120000123LL;
    const BField f = bound(dt, packed);
    EXPECT_EQ(f.toDate().value(), 20240131);
    EXPECT_EQ(f.toTime().value(), 120000123);
    // An eight-digit packing in an int64 is scaled by 1000 first.
    const BFieldDefine i64 = column("int64");
    // 20240507 becomes 20240507000, which splits at 10^9 into 20 and 240507000. A plain date kept
    // in an int64 is therefore not read back as that date.
    const BField shortForm = bound(i64, Variant(20240507LL));
    EXPECT_EQ(shortForm.toDate().value(), 20);
    EXPECT_EQ(shortForm.toTime().value(), 240507000);
    const BFieldDefine date = column("date");
    Variant day(type::TYPE_DATE, false);
    day.value().i32 = 20240507;
    const BField dayField = bound(date, day);
    // A date has no time part, so its time is 0 and its datetime is the date times 10^9. An int32
    // column has no date to give and answers 0.
    EXPECT_EQ(dayField.toTime().value(), 0);
    EXPECT_EQ(dayField.toDateTime().value(), 20240507000000000LL);
    EXPECT_EQ(bound(column("int32"), Variant(5)).toDate().value(), 0);
}

TEST(FieldValueTest, SetAndGetConvertToTheColumnsType) {
    const BFieldDefine i32 = column("int32");
    BField f = bound(i32, Variant(3));
    // The text is converted to int32 before it is stored, and the field then holds its own 42
    // instead of referring to the variant.
    EXPECT_TRUE(f.set(Variant(std::wstring(L"42"))));
    EXPECT_EQ(f.toInt32(), 42);
    EXPECT_EQ(f.editStatus(), BField::VALUE_SET);
    EXPECT_FALSE(f.isRefered());
    Variant out;
    EXPECT_TRUE(f.get(out));
    EXPECT_EQ(out.type(), type::TYPE_INT32);
    EXPECT_EQ(out.const_value().i32, 42);
    // A failed conversion does not keep the earlier 42: the value falls to 0 and the status to
    // unset, so a caller who needs the old value must save it first.
    EXPECT_FALSE(f.set(Variant(std::wstring(L"x"))));
    EXPECT_EQ(f.toInt32(), 0);
    EXPECT_EQ(f.editStatus(), 0);
    EXPECT_FALSE(f.set(Variant::nil()));
}

TEST(FieldValueTest, CopiesAreIndependentOfTheStorage) {
    const BFieldDefine text = column("wstring");
    Variant storage(std::wstring(L"before"));
    // This field follows the storage, so the in-place change to the string below shows through it,
    // while the two copies keep the text they took before.
    const BField read = bound(text, storage);
    EXPECT_TRUE(read.isRefered());
    BField copy(read);
    BField assigned;
    assigned = read;
    EXPECT_FALSE(copy.isRefered());
    EXPECT_FALSE(assigned.isRefered());
    *storage.value().wstr = L"after";
    EXPECT_EQ(read.toWString(), L"after");
    EXPECT_EQ(copy.toWString(), L"before");
    EXPECT_EQ(assigned.toWString(), L"before");
    BField cloned = read;
    // reset() points the copy back at the storage, and clone() then takes the text as it stands,
    // "after". Without the clone, the later storage.set() would reach this field too.
    cloned.reset(&text, storage.const_value(), "o2", BField::VALUE_SET);
    EXPECT_TRUE(cloned.clone());
    storage.set(std::wstring(L"third"));
    EXPECT_EQ(cloned.toWString(), L"after");
    EXPECT_EQ(cloned.objectId(), "o2");
}

TEST(FieldValueTest, CompareOrdersUnsetValuesFirst) {
    const BFieldDefine i32 = column("int32");
    const BField unset = bound(i32, Variant(9), 0);
    const BField one = bound(i32, Variant(1));
    const BField two = bound(i32, Variant(2));
    // Starts at a value compare() does not produce here, so a result left unwritten would show.
    int result = 5;
    EXPECT_TRUE(unset.compare(one, result));
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(unset.compare(unset, result));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(one.compare(unset, result));
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(one.compare(two, result));
    EXPECT_EQ(result, -1);
    const BFieldDefine d = column("double");
    // A double field against an int32 field reports success with 0 although 5.0 and 1 differ, so 0
    // does not prove equal values across types.
    EXPECT_TRUE(bound(d, Variant(5.0)).compare(one, result));
    EXPECT_EQ(result, 0);
    // Texts of different lengths still compare to -1 or 1, as sorts expect.
    const BFieldDefine text = column("wstring");
    EXPECT_TRUE(bound(text, Variant(std::wstring(L"A")))
                    .compare(bound(text, Variant(std::wstring(L"A~B"))), result));
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(bound(text, Variant(std::wstring(L"zz")))
                    .compare(bound(text, Variant(std::wstring(L"a"))), result));
    EXPECT_EQ(result, 1);
}

TEST(FieldValueTest, DatabaseValueIsACopyOfTheStoredValue) {
    const BFieldDefine i32 = column("int32");
    Variant out;
    // The field is a temporary and is gone when out is read, so out must stand on its own.
    EXPECT_TRUE(bound(i32, Variant(7)).databaseValue(out));
    EXPECT_EQ(out.type(), type::TYPE_INT32);
    EXPECT_EQ(out.const_value().i32, 7);
    EXPECT_FALSE(BField().databaseValue(out));
}

// The raw 7 must not be taken for an object pointer, so the object getters check the column's type
// and answer with an invalid or nil object.
TEST(FieldValueTest, ObjectsOnlyFromTheirOwnTypes) {
    const BFieldDefine i32 = column("int32");
    EXPECT_FALSE(bound(i32, Variant(7)).toByteArray().isValid());
    EXPECT_FALSE(bound(i32, Variant(7)).toRecord().isValid());
    EXPECT_TRUE(bound(i32, Variant(7)).toTable().isNil());
}

// Dates and times lose leading zeros: 20240507 shows month 5 and day 7, and 93005000 splits into
// 9, 30 and 5 with the milliseconds left out. 3000000000 is above the int32 maximum and would turn
// negative if read as signed.
TEST(FieldValueTest, DisplayTextThroughTheValueType) {
    Variant day(type::TYPE_DATE, false);
    day.value().i32 = 20240507;
    Variant time(type::TYPE_TIME, false);
    time.value().i32 = 93005000;
    struct Case {
        const char* valueType;
        Variant value;
        std::wstring text;
    };
    const Case cases[] = {
        {"bool", Variant(true), L"是"},
        {"bool", Variant(false), L"否"},
        {"date", day, L"2024年5月7日"},
        {"time", time, L"9时30分5秒"},
        {"double", Variant(-2.5), L"-2.5"},
        {"double", Variant(0.004), L"0"},
        {"uint32", Variant(3000000000u), L"3000000000"},
        {"wstring", Variant(std::wstring(L"泵")), L"泵"},
    };
    for (const Case& c : cases) {
        const BFieldDefine col = column(c.valueType);
        EXPECT_EQ(bound(col, c.value).getValueString(), c.text) << c.valueType;
    }
}
