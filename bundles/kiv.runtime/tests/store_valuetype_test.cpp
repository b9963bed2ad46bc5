/*
 * Checks how a BTableMetaMetaDefine is built, either from a Record or from a bare data type, and
 * how it then classifies, compares and formats values. Most tests fill a Record by name, pass it
 * to the constructor or to load, and read back the derived storage type, database type and kind.
 * The compare and format tests hand over raw values taken from a Variant, so the define must first
 * be given the type those values really have. The last test registers a define with the global
 * meta manager and reads its labels back through the cells of a table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kiv/store/tablemetamanager.h"
#include "kiv/store/tablemetametadefine.h"
#include "kivtest/valuesetrecord.h"
#include "store_testkit.h"

using kiv::BTableMetaMetaDefine;
using kiv::data::Record;
using kiv::data::Variant;
using kivtest::packed;
namespace type = kiv::type;

namespace {

// Fills the caller's record and returns the same reference, so the call can sit inside a
// constructor or load argument. With a null databasetype the field is not set at all, which is how
// the keyword rows check that the database type then follows the storage type.
Record& valueTypeRecord(Record& r, const char* valuetype, const char* databasetype = nullptr) {
    r.setValueByName("name", std::wstring(L"T"));
    r.setValueByName("valuetype", std::string(valuetype));
    if (databasetype != nullptr) r.setValueByName("databasetype", std::string(databasetype));
    return r;
}

struct KeywordCase {
    const char* valuetype;
    const char* databasetype;
    type::DATA_TYPE storage;
    type::DATA_TYPE database;
    // Compared with the plain number type() returns. The int32 row expects 1, the kind tested
    // elsewhere as INTEGER, and the string rows expect 2, tested as TEXT.
    int kind;
};

class ValueTypeKeywords : public ::testing::TestWithParam<KeywordCase> {};

TEST_P(ValueTypeKeywords, SetTypesAndKind) {
    const KeywordCase& c = GetParam();
    Record r;
    // Construction returns no result, so a rejected keyword shows only in the types: the "Int32"
    // row expects an unknown storage type.
    BTableMetaMetaDefine t(valueTypeRecord(r, c.valuetype, c.databasetype));
    EXPECT_EQ(t.storageType(), c.storage) << c.valuetype;
    EXPECT_EQ(t.databaseType(), c.database) << c.valuetype;
    EXPECT_EQ(t.type(), c.kind) << c.valuetype;
}

// Three rows pin down the fallbacks. "double" with "char" keeps double storage but takes the named
// database type; "float" with "nonsense" ignores the unknown name and uses float for both; "Int32"
// matches no keyword because case counts, giving unknown storage, a char database type and kind 0.
// Note that several keywords do not share their type's name: "int8" yields TYPE_CHAR and
// "handle64" yields TYPE_UINT64.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueTypeKeywords,
    ::testing::Values(KeywordCase{"wstring", nullptr, type::TYPE_WSTR, type::TYPE_WSTR, 2},
                      KeywordCase{"string", nullptr, type::TYPE_STR, type::TYPE_STR, 2},
                      KeywordCase{"int32", nullptr, type::TYPE_INT32, type::TYPE_INT32, 1},
                      KeywordCase{"uint32", nullptr, type::TYPE_UINT32, type::TYPE_UINT32, 1},
                      KeywordCase{"handle64", nullptr, type::TYPE_UINT64, type::TYPE_UINT64, 1},
                      KeywordCase{"int64", nullptr, type::TYPE_INT64, type::TYPE_INT64, 1},
                      KeywordCase{"int8", nullptr, type::TYPE_CHAR, type::TYPE_CHAR, 1},
                      KeywordCase{"byte", nullptr, type::TYPE_BYTE, type::TYPE_BYTE, 1},
                      KeywordCase{"double", "char", type::TYPE_DOUBLE, type::TYPE_CHAR, 0},
                      KeywordCase{"float", "nonsense", type::TYPE_FLOAT, type::TYPE_FLOAT, 0},
                      KeywordCase{"bool", nullptr, type::TYPE_BOOL, type::TYPE_BOOL, 3},
                      KeywordCase{"date", nullptr, type::TYPE_DATE, type::TYPE_DATE, 1},
                      KeywordCase{"datetime", nullptr, type::TYPE_DATETIME, type::TYPE_DATETIME, 1},
                      KeywordCase{"record", nullptr, type::TYPE_RECORD, type::TYPE_RECORD, 5},
                      KeywordCase{"table", nullptr, type::TYPE_TABLE, type::TYPE_TABLE, 5},
                      KeywordCase{"bytearray", nullptr, type::TYPE_BYTEARRAY, type::TYPE_BYTEARRAY,
                                  5},
                      KeywordCase{"Int32", nullptr, type::TYPE_UNKNOW, type::TYPE_CHAR, 0}));

// A bad keyword must win over an otherwise usable set: the record asks for type "set" and has a
// set child with a value, yet load returns false and the kind must not become VALUE_SET.
TEST(ValueTypeLoad, UnknownKeywordFailsEvenWithASet) {
    Record r;
    valueTypeRecord(r, "int33");
    r.setValueByName("type", std::string("set"));
    // push returns the new child, so the chain builds an item nested inside the set.
    r.push("set").push("v").setValueByName("value", std::wstring(L"1"));
    BTableMetaMetaDefine probe;
    EXPECT_FALSE(probe.load(L"plant", r));
    EXPECT_EQ(probe.storageType(), type::TYPE_UNKNOW);
    EXPECT_NE(probe.type(), BTableMetaMetaDefine::VALUE_SET);
}

// The id is joined from the prefix, "metameta" and the record's name: "plant" and "T" give
// "plant.metameta.T". A record with a name but no valuetype is refused.
TEST(ValueTypeLoad, PrefixQualifiesTheId) {
    BTableMetaMetaDefine t;
    Record r;
    ASSERT_TRUE(t.load(L"plant", valueTypeRecord(r, "int32")));
    EXPECT_EQ(t.name(), L"plant.metameta.T");
    BTableMetaMetaDefine missing;
    Record noKeyword("metameta");
    noKeyword.setValueByName("name", std::wstring(L"T"));
    EXPECT_FALSE(missing.load(L"", noKeyword));
    // This is the record that loaded into t above, but the nil define refuses it. The cast is
    // needed because nil() gives a const object and load modifies its target.
    EXPECT_FALSE(const_cast<BTableMetaMetaDefine&>(BTableMetaMetaDefine::nil()).load(L"", r));
}

// The length comes from the value of a "length" child. For 0 and -3 the define keeps its default
// of 45; 80 is positive and is taken as it stands.
TEST(ValueTypeLoad, StringLengthOnlyFromPositiveLength) {
    for (int length : {0, -3, 80}) {
        Record r;
        valueTypeRecord(r, "wstring");
        r.setValueByName("type", std::string("wstring"));
        r.push("length").setValueByName("value", length);
        BTableMetaMetaDefine t(r);
        EXPECT_EQ(t.stringLength(), length > 0 ? length : 45);
    }
}

// A set child changes how the define stores its values: the keyword int32 remains the database
// type, the data type and the set's value type, while the storage type becomes wide text.
TEST(ValueTypeLoad, ValueSetFromSetChild) {
    Record r;
    valueTypeRecord(r, "int32");
    r.setValueByName("type", std::string("set"));
    Record& set = r.push("set");
    set.setValueByName("type", std::string("open"));
    Record& low = set.push("i");
    low.setValueByName("value", std::wstring(L"1"));
    low.setValueByName("label", std::wstring(L"low"));
    // This item's value is an int rather than a wide string, so it is left out of the set. That is
    // why the count below is 2 and index 1 is "high", not this item.
    Record& skipped = set.push("i");
    skipped.setValueByName("value", 2);
    skipped.setValueByName("label", std::wstring(L"int"));
    Record& high = set.push("i");
    high.setValueByName("value", std::wstring(L"2"));
    high.setValueByName("label", std::wstring(L"high"));
    BTableMetaMetaDefine t(r);
    EXPECT_EQ(t.type(), BTableMetaMetaDefine::VALUE_SET);
    EXPECT_EQ(t.storageType(), type::TYPE_WSTR);
    EXPECT_EQ(t.databaseType(), type::TYPE_INT32);
    EXPECT_EQ(t.getSet().valueType(), type::TYPE_INT32);
    EXPECT_EQ(t.dataType(), type::TYPE_INT32);
    EXPECT_EQ(t.getSet().type(), BTableMetaMetaDefine::Set::OPEN);
    ASSERT_EQ(t.getSet().count(), 2);
    std::wstring label, value;
    EXPECT_TRUE(t.getSet().at(1, label, value));
    EXPECT_EQ(label + value, L"high2");
    // Valid indexes run from 0 to count() - 1, so 2 is refused with false instead of reading past
    // the end.
    EXPECT_FALSE(t.getSet().at(2, label, value));

    // Asking for type "set" is not enough: without a set child the keyword decides, and int32
    // stays an INTEGER stored as int32.
    Record noChild;
    valueTypeRecord(noChild, "int32");
    noChild.setValueByName("type", std::string("set"));
    BTableMetaMetaDefine plain(noChild);
    EXPECT_EQ(plain.type(), BTableMetaMetaDefine::INTEGER);
    EXPECT_EQ(plain.storageType(), type::TYPE_INT32);
}

// Labels are unique, values are not. Adding "a" again with 9 is refused and changes nothing, so
// "a" still gives 1 and 9 has no label. Adding "b" with 1 is accepted, and looking up the label of
// 1 now gives "b". The count follows the labels, hence 2.
TEST(ValueSet, FirstLabelStaysLaterLabelTakesTheValue) {
    BTableMetaMetaDefine::Set set;
    EXPECT_TRUE(set.add(L"a", L"1"));
    EXPECT_FALSE(set.add(L"a", L"9"));
    EXPECT_TRUE(set.add(L"b", L"1"));
    EXPECT_EQ(set.at(L"a"), L"1");
    EXPECT_EQ(set.atLabel(L"1"), L"b");
    EXPECT_EQ(set.atLabel(L"9"), L"");
    EXPECT_EQ(set.count(), 2);
}

// The kind derived from a bare data type can differ from the one a keyword gives: TYPE_DATE yields
// 5 here, while the keyword "date" yields 1.
TEST(ValueTypeConstruction, KindFromDataType) {
    const std::pair<type::DATA_TYPE, int> cases[] = {
        {type::TYPE_BOOL, 3},  {type::TYPE_DOUBLE, 0}, {type::TYPE_FLOAT, 0},
        {type::TYPE_STR, 2},   {type::TYPE_WSTR, 2},   {type::TYPE_CHAR, 1},
        {type::TYPE_INT64, 1}, {type::TYPE_DATE, 5},   {type::TYPE_RECORD, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(BTableMetaMetaDefine(L"t", c.first).type(), c.second) << c.first;
    }
    // With no data type given, the define is narrow text. It has no units, so a unit lookup by
    // name returns -1 and one by index returns an invalid unit.
    BTableMetaMetaDefine text(L"t");
    EXPECT_EQ(text.storageType(), type::TYPE_STR);
    EXPECT_EQ(text.type(), BTableMetaMetaDefine::TEXT);
    EXPECT_EQ(text.unitIndex(L"m"), -1);
    EXPECT_FALSE(text.getUnit(0).isValid());
    EXPECT_FALSE(BTableMetaMetaDefine::nil().isValid());
}

struct CompareCase {
    Variant a;
    Variant b;
    // Only the sign matters; the test folds the result to -1, 0 or 1 before comparing.
    int expected;
};

// The pairs are chosen so that a wrong width or sign flips the answer. 0x80000000 read as a signed
// int would be negative and sort below 1, and subtracting the largest long long from the smallest
// would overflow. NaN against 1.0 yields 0, so a result of 0 does not prove that two doubles are
// equal.
TEST(ValueTypeCompare, ByDataTypeWidthAndSign) {
    const CompareCase cases[] = {
        {Variant(static_cast<char>(-1)), Variant(static_cast<char>(1)), -1},
        {Variant(static_cast<unsigned char>(255)), Variant(static_cast<unsigned char>(1)), 1},
        {Variant(static_cast<unsigned int>(0x80000000u)), Variant(static_cast<unsigned int>(1)), 1},
        {Variant(-5), Variant(3), -1},
        {Variant(static_cast<unsigned long long>(1ULL << 63)),
         Variant(static_cast<unsigned long long>(1)), 1},
        {Variant(-1LL), Variant(1LL), -1},
        {Variant(std::nan("")), Variant(1.0), 0},
        {Variant(2.0), Variant(1.0), 1},
        {Variant(std::wstring(L"abc")), Variant(std::wstring(L"abd")), -1},
        {Variant(static_cast<short>(-2)), Variant(static_cast<short>(1)), -1},
        {Variant(static_cast<unsigned short>(65535)), Variant(static_cast<unsigned short>(1)), 1},
        {Variant(static_cast<unsigned int>(0xffffffffu)), Variant(static_cast<unsigned int>(0)), 1},
        {Variant(std::numeric_limits<long long>::min()),
         Variant(std::numeric_limits<long long>::max()), -1},
        {Variant(0.5f), Variant(0.25f), 1},
        {Variant(true), Variant(false), 1},
        {Variant(std::string("b")), Variant(std::string("a")), 1},
        {Variant(std::string("a")), Variant(std::string("a")), 0},
    };
    for (const CompareCase& c : cases) {
        BTableMetaMetaDefine t(L"t", c.a.type());
        int result = 7;
        EXPECT_TRUE(t.compare(0, c.a.const_value(), c.b.const_value(), result)) << c.a.type();
        EXPECT_EQ(result < 0 ? -1 : result > 0 ? 1 : 0, c.expected) << c.a.type();
    }
    BTableMetaMetaDefine text(L"t", type::TYPE_WSTR);
    // A zeroed value stands for absent text. In a plain text define it sorts before any present
    // text, and swapping the operands flips the sign.
    Variant::Value absent{};
    const Variant some(std::wstring(L"x"));
    int result = 7;
    EXPECT_TRUE(text.compare(0, absent, some.const_value(), result));
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(text.compare(0, some.const_value(), absent, result));
    EXPECT_EQ(result, 1);
    BTableMetaMetaDefine record(L"t", type::TYPE_RECORD);
    // A record type has no order: compare returns false and also resets the result to 0,
    // overwriting the 1 left by the call before.
    EXPECT_FALSE(record.compare(0, absent, absent, result));
    EXPECT_EQ(result, 0);
}

// Set values go in the set's order, not their own: values outside it after, as texts.
TEST(ValueTypeCompare, SetValuesByTheirPlaceInTheSet) {
    Record records[2];
    // Each pair is value, then label. As texts, "doing" would come before "open", so expecting
    // open first proves that the place in the set decides.
    const BTableMetaMetaDefine status(kivtest::valueSetRecord(
        records[0], L"T", "wstring",
        {{L"open", L"待处理"}, {L"doing", L"处理中"}, {L"done", L"已完成"}}));
    // 10 stands first and 1 last, so 10 must sort before 1 against their numeric order.
    const BTableMetaMetaDefine level(kivtest::valueSetRecord(
        records[1], L"T", "int32", {{L"10", L"高"}, {L"2", L"中"}, {L"1", L"低"}}));
    // Outside the set, an int32 set compares numbers: 7 comes before 30, although the text "30"
    // would come before "7".
    const struct {
        const BTableMetaMetaDefine& type;
        Variant a, b;
        int expected;
    } cases[] = {
        {status, Variant(std::wstring(L"open")), Variant(std::wstring(L"doing")), -1},
        {status, Variant(std::wstring(L"done")), Variant(std::wstring(L"doing")), 1},
        {status, Variant(std::wstring(L"open")), Variant(std::wstring(L"done")), -1},
        {status, Variant(std::wstring(L"doing")), Variant(std::wstring(L"doing")), 0},
        {status, Variant(std::wstring(L"done")), Variant(std::wstring(L"aaa")), -1},
        {status, Variant(std::wstring(L"aaa")), Variant(std::wstring(L"open")), 1},
        {status, Variant(std::wstring(L"zz")), Variant(std::wstring(L"aaa")), 1},
        {status, Variant(std::wstring(L"aaa")), Variant(std::wstring(L"aaa")), 0},
        {level, Variant(10), Variant(1), -1},
        {level, Variant(2), Variant(10), 1},
        {level, Variant(1), Variant(7), -1},
        {level, Variant(7), Variant(30), -1},  // neither in the set: by value
    };
    for (const auto& c : cases) {
        // Any other kind would ignore the set's order, so the comparison is only meaningful once
        // this holds.
        ASSERT_EQ(c.type.type(), BTableMetaMetaDefine::VALUE_SET);
        int result = 7;
        EXPECT_TRUE(c.type.compare(0, c.a.const_value(), c.b.const_value(), result))
            << c.a.toWString() << " " << c.b.toWString();
        EXPECT_EQ(result, c.expected) << c.a.toWString() << " " << c.b.toWString();
    }
    // Here absent text sorts after a set value, the opposite of the plain text define, where
    // absent comes first.
    Variant::Value absent{};
    int result = 7;
    EXPECT_TRUE(status.compare(0, absent, Variant(std::wstring(L"open")).const_value(), result));
    EXPECT_EQ(result, 1);  // no text is not in the set
}

// storage must match the type held in value, because the define is built from the one and formats
// the raw content of the other.
struct TextCase {
    type::DATA_TYPE storage;
    Variant value;
    std::wstring expected;
};

TEST(ValueTypeText, WithoutFormatByKind) {
    // Floating values show at most two decimals and drop trailing zeros: 3.14159 gives 3.14, 0.004
    // gives 0 and 100.0 gives 100. Dates and times are packed as decimal digits: 93005000 reads as
    // 9 hours, 30 minutes, 05 seconds and 000 milliseconds, and the text omits the leading zeros
    // and the milliseconds. A byte prints as a number, not as a character.
    const TextCase cases[] = {
        {type::TYPE_DOUBLE, Variant(3.14159), L"3.14"},
        {type::TYPE_DOUBLE, Variant(0.004), L"0"},
        {type::TYPE_DOUBLE, Variant(-2.5), L"-2.5"},
        {type::TYPE_DOUBLE, Variant(100.0), L"100"},
        {type::TYPE_FLOAT, Variant(1.5f), L"1.5"},
        {type::TYPE_INT32, Variant(-42), L"-42"},
        {type::TYPE_INT64, Variant(1LL << 40), L"1099511627776"},
        {type::TYPE_INT64, Variant(-5LL), L"-5"},
        {type::TYPE_UINT32, Variant(static_cast<unsigned int>(1u << 31)), L"2147483648"},
        {type::TYPE_UINT64, Variant(static_cast<unsigned long long>(1ULL << 63)),
         L"9223372036854775808"},
        {type::TYPE_INT16, Variant(static_cast<short>(-3)), L"-3"},
        {type::TYPE_BYTE, Variant(static_cast<unsigned char>(200)), L"200"},
        {type::TYPE_BOOL, Variant(true), L"是"},
        {type::TYPE_BOOL, Variant(false), L"否"},
        {type::TYPE_WSTR, Variant(std::wstring(L"泵")), L"泵"},
        {type::TYPE_STR, Variant(std::string("ab")), L"ab"},
        {type::TYPE_DATE, packed(type::TYPE_DATE, 20240507), L"2024年5月7日"},
        {type::TYPE_TIME, packed(type::TYPE_TIME, 93005000), L"9时30分5秒"},
        {type::TYPE_DATETIME, packed(type::TYPE_DATETIME, 20240507093005000LL),
         L"2024年5月7日9时30分5秒"},
    };
    for (const TextCase& c : cases) {
        BTableMetaMetaDefine t(L"t", c.storage);
        // Starting from "old" shows that formatValue replaces the text instead of appending to it.
        std::wstring out = L"old";
        EXPECT_TRUE(t.formatValue(c.value.const_value(), out)) << c.storage;
        EXPECT_EQ(out, c.expected) << c.storage;
    }
    // A record type cannot be formatted; the call returns false and leaves the caller's text
    // untouched.
    std::wstring out = L"kept";
    Variant::Value none{};
    EXPECT_FALSE(BTableMetaMetaDefine(L"t", type::TYPE_RECORD).formatValue(none, out));
    EXPECT_EQ(out, L"kept");
}

// Only the set's own type differs between the two runs. A "multichoice" set shows the value's
// text, "1", where the other run shows the label "low"; both calls succeed.
TEST(ValueTypeText, ValueSetShowsLabelOrText) {
    for (const char* kind : {"", "multichoice"}) {
        Record r;
        valueTypeRecord(r, "int32");
        r.setValueByName("type", std::string("set"));
        Record& set = r.push("set");
        set.setValueByName("type", std::string(kind));
        Record& item = set.push("i");
        item.setValueByName("value", std::wstring(L"1"));
        item.setValueByName("label", std::wstring(L"low"));
        BTableMetaMetaDefine t(r);
        std::wstring out;
        const Variant one(1);  // cells of a set hold the set's value type
        EXPECT_TRUE(t.formatValue(one.const_value(), out));
        EXPECT_EQ(out, std::string(kind).empty() ? L"low" : L"1");
    }
}

}  // namespace

namespace {

// A closed set of int32 values in a table: the cell's text is its label.
TEST(ValueSetInTable, AnIntegerSetFormatsItsLabel) {
    Record r;
    valueTypeRecord(r, "int32");
    r.setValueByName("type", std::string("set"));
    Record& set = r.push("set");
    Record& low = set.push("i");
    low.setValueByName("value", std::wstring(L"1"));
    low.setValueByName("label", std::wstring(L"低"));
    Record& high = set.push("i");
    high.setValueByName("value", std::wstring(L"2"));
    high.setValueByName("label", std::wstring(L"高"));
    // The manager takes ownership of the define and files it under "levelset". The field below
    // refers to it by that key, not by the record's name "T".
    ASSERT_TRUE(kiv::getMetaManager().add(L"levelset", std::make_unique<BTableMetaMetaDefine>(r)));
    Record meta("meta");
    Record& field = meta.push("field");
    field.setValueByName("name", std::wstring(L"lv"));
    field.setValueByName("metameta", std::wstring(L"levelset"));
    bool loaded = false;
    ASSERT_TRUE(kiv::getMetaManager().createMetaDefine(L"settest.Row", meta, loaded).isValid());
    kiv::BTable table;
    table.create(kiv::BTableType(0));
    // The table finds its columns through the name registered just above, so createMetaDefine has
    // to come first; "lv" can be written only once the columns and rows exist.
    table.setMetaDefine(L"settest.Row");
    table.resize(2);
    // One cell is written as an int and the other as text, and both must end up as values the set
    // recognises: 2 shows 高 and "1" shows 低.
    table.setValue(0, L"lv", 2);
    table.setValue(1, L"lv", std::wstring(L"1"));
    for (int row = 0; row < 2; ++row) {
        kiv::BField value;
        ASSERT_TRUE(table.getValue(row, L"lv", value));
        std::wstring text;
        // The define is reached through the cell itself, so this also checks that the field's
        // "metameta" name was resolved to the registered set.
        EXPECT_TRUE(value.metameta().toString(value, text));
        EXPECT_EQ(text, row == 0 ? L"高" : L"低") << row;
    }
}

}  // namespace
