/*
 * Checks the typed getters and setters of BTable for each value type, on row cells and on table
 * attributes. makeTyped registers a definition with one field per type and uses it for both, so
 * the same write and read functions run at a row index and at the attribute row. Further tests
 * cover values that are objects themselves (byte arrays, records, tables), the events a write
 * raises, paths such as "owner.age" that lead into a bound table, and dynamic fields whose type is
 * chosen per row. Definitions have to be registered before a table can take them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/data/record.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablemetadefine.h"
#include "store_tablekit.h"

using kiv::BTable;
using kiv::ByteArray;
using kiv::Date;
using kiv::DateTime;
using kiv::Time;
using kiv::data::Record;

namespace {

const wchar_t* const kTyped = L"typedtest.Typed";
// This index addresses the table's attributes through the calls that otherwise take a row index.
constexpr int kRow = BTable::kAttributeRow;

// One field per value type; the same definition serves as rows and as attributes.
void makeTyped(BTable& table) {
    // The value types come first because the field list below refers to them by name. Tests
    // running in one process register the same names again, and the ASSERTs require that to
    // succeed too.
    ASSERT_TRUE(kivtest::registerValueType(L"typedtest_bytes", "bytearray"));
    ASSERT_TRUE(kivtest::registerValueType(L"typedtest_table", "table"));
    ASSERT_TRUE(kivtest::registerValueType(L"typedtest_blobtext", "string", "bytearray"));
    ASSERT_TRUE(kivtest::registerFields(kTyped, {{L"c", L"char"},
                                                 {L"b", L"byte"},
                                                 {L"i16", L"int16"},
                                                 {L"u16", L"uint16"},
                                                 {L"i32", L"int32"},
                                                 {L"u32", L"uint32"},
                                                 {L"i64", L"int64"},
                                                 {L"u64", L"uint64"},
                                                 {L"bl", L"bool"},
                                                 {L"d", L"double"},
                                                 {L"f", L"float"},
                                                 {L"date", L"date"},
                                                 {L"time", L"time"},
                                                 {L"dt", L"datetime"},
                                                 {L"s", L"string"},
                                                 {L"ws", L"wstring"},
                                                 {L"rec", L"record"},
                                                 {L"bytes", L"typedtest_bytes"},
                                                 {L"tab", L"typedtest_table"},
                                                 {L"blob", L"typedtest_blobtext"}}));
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(table.setMetaDefine(kTyped));
    // Sharing the definition is what lets one field name work at a row and at the attribute row.
    ASSERT_TRUE(table.setAttrMetaDefine(kTyped));
    // The rows are 0 for "o1" and 1 for "o2", so index 2 is the first one out of range.
    ASSERT_TRUE(table.createByIdArray({"o1", "o2"}));
}

// Every number read of one written value, in the conversion rules of the cells.
struct Numbers {
    // The expected values below are brace lists filled by position, so the order of these members
    // must not change without changing each list.
    long long i64;
    int i32;
    unsigned u32;
    unsigned long long u64;
    short i16;
    unsigned char u8;
    double d;
    bool b;
};

void expectNumbers(const BTable& table, int index, const std::wstring& field, const Numbers& e,
                   const std::string& what) {
    // Each read picks the getter overload of its member's type. All of them have to succeed, also
    // where the number does not fit and is cut down.
    Numbers got{};
    ASSERT_TRUE(table.getValue(index, field, got.i64)) << what;
    ASSERT_TRUE(table.getValue(index, field, got.i32)) << what;
    ASSERT_TRUE(table.getValue(index, field, got.u32)) << what;
    ASSERT_TRUE(table.getValue(index, field, got.u64)) << what;
    ASSERT_TRUE(table.getValue(index, field, got.i16)) << what;
    ASSERT_TRUE(table.getValue(index, field, got.u8)) << what;
    ASSERT_TRUE(table.getValue(index, field, got.d)) << what;
    ASSERT_TRUE(table.getValue(index, field, got.b)) << what;
    EXPECT_EQ(got.i64, e.i64) << what;
    EXPECT_EQ(got.i32, e.i32) << what;
    EXPECT_EQ(got.u32, e.u32) << what;
    EXPECT_EQ(got.u64, e.u64) << what;
    EXPECT_EQ(got.i16, e.i16) << what;
    EXPECT_EQ(got.u8, e.u8) << what;
    EXPECT_EQ(got.d, e.d) << what;
    EXPECT_EQ(got.b, e.b) << what;
}

}  // namespace

TEST(TypedAccessTest, NumberCellsConvertByTheirOwnSignedness) {
    BTable table;
    makeTyped(table);
    struct Case {
        const char* what;
        const wchar_t* field;
        // The write is a function because the C++ type of the argument selects the overload under
        // test.
        std::function<bool(BTable&, int)> write;
        Numbers expected;
    };
    // This number has no exact double; the literal rounds to 2 to the power of 64, just as the
    // uint64 cell does when it is read as a double.
    const double big = 18446744073709551615.0;
    // Widening follows the cell's type: the int32 cell -7 reads as 18446744073709551609 unsigned,
    // while the uint32 cell 0xFFFFFFFF reads as the positive 4294967295 in 64 bits. Narrowing
    // keeps the low bits: int16 -300 gives the byte 212 (512 - 300), uint16 65535 gives the short
    // -1, and int64 0x100000005 gives 5. Floating values first lose their fraction towards zero,
    // so -2.9 becomes -2 and then the byte 254. A date reads as the number formed by its digits.
    const std::vector<Case> cases = {
        {"char",
         L"c",
         [](BTable& t, int i) { return t.setValue(i, L"c", static_cast<char>(-3)); },
         {-3, -3, 4294967293u, 18446744073709551613ull, -3, 253, -3.0, true}},
        {"byte",
         L"b",
         [](BTable& t, int i) { return t.setValue(i, L"b", static_cast<unsigned char>(200)); },
         {200, 200, 200, 200, 200, 200, 200.0, true}},
        {"int16",
         L"i16",
         [](BTable& t, int i) { return t.setValue(i, L"i16", static_cast<short>(-300)); },
         {-300, -300, 4294966996u, 18446744073709551316ull, -300, 212, -300.0, true}},
        {"uint16",
         L"u16",
         [](BTable& t, int i) { return t.setValue(i, L"u16", static_cast<unsigned short>(65535)); },
         {65535, 65535, 65535, 65535, -1, 255, 65535.0, true}},
        {"int32",
         L"i32",
         [](BTable& t, int i) { return t.setValue(i, L"i32", -7); },
         {-7, -7, 4294967289u, 18446744073709551609ull, -7, 249, -7.0, true}},
        {"uint32",
         L"u32",
         [](BTable& t, int i) { return t.setValue(i, L"u32", 0xFFFFFFFFu); },
         {4294967295ll, -1, 0xFFFFFFFFu, 4294967295ull, -1, 255, 4294967295.0, true}},
        {"int64",
         L"i64",
         [](BTable& t, int i) { return t.setValue(i, L"i64", 0x100000005ll); },
         {0x100000005ll, 5, 5, 0x100000005ull, 5, 5, 4294967301.0, true}},
        {"uint64",
         L"u64",
         [](BTable& t, int i) { return t.setValue(i, L"u64", 18446744073709551615ull); },
         {-1, -1, 0xFFFFFFFFu, 18446744073709551615ull, -1, 255, big, true}},
        {"bool",
         L"bl",
         [](BTable& t, int i) { return t.setValue(i, L"bl", true); },
         {1, 1, 1, 1, 1, 1, 1.0, true}},
        {"double",
         L"d",
         [](BTable& t, int i) { return t.setValue(i, L"d", -2.9); },
         {-2, -2, 4294967294u, 18446744073709551614ull, -2, 254, -2.9, true}},
        {"float",
         L"f",
         [](BTable& t, int i) { return t.setValue(i, L"f", 2.5f); },
         {2, 2, 2, 2, 2, 2, 2.5, true}},
        {"date",
         L"date",
         [](BTable& t, int i) { return t.setValue(i, L"date", Date(20240131)); },
         {20240131, 20240131, 20240131, 20240131, static_cast<short>(20240131 & 0xFFFF),
          static_cast<unsigned char>(20240131 & 0xFF), 20240131.0, true}},
        {"zero",
         L"i32",
         [](BTable& t, int i) { return t.setValue(i, L"i32", 0); },
         {0, 0, 0, 0, 0, 0, 0.0, false}},
    };
    // All cases write to row 0. Row 1 has to stay untouched, because the last check of this test
    // reads it as a cell that was never written.
    for (const Case& c : cases) {
        ASSERT_TRUE(c.write(table, 0)) << c.what;
        expectNumbers(table, 0, c.field, c.expected, c.what);
    }
    // A NaN counts as not zero.
    ASSERT_TRUE(table.setValue(0, L"d", std::numeric_limits<double>::quiet_NaN()));
    bool flag = false;
    ASSERT_TRUE(table.getValue(0, L"d", flag));
    EXPECT_TRUE(flag);
    // Cells of other value types do not read as numbers; out stays.
    ASSERT_TRUE(table.setValue(0, L"s", "12"));
    // 77 is neither the 12 in the text nor a default 0, so a refused read that still wrote to its
    // argument would show.
    int n = 77;
    EXPECT_FALSE(table.getValue(0, L"s", n));
    EXPECT_EQ(n, 77);
    // A cell never written reads as the field's default.
    ASSERT_TRUE(table.getValue(1, L"i32", n));
    EXPECT_EQ(n, 0);
}

TEST(TypedAccessTest, EachTypeRoundTripsThroughCellAndAttribute) {
    BTable table;
    makeTyped(table);
    struct Case {
        const char* what;
        std::function<bool(BTable&, int)> write;
        std::function<bool(const BTable&, int)> readBack;
    };
    const std::vector<Case> cases = {
        {"char", [](BTable& t, int i) { return t.setValue(i, L"c", 'x'); },
         [](const BTable& t, int i) {
             // The readers start from a value other than the expected one, so a getter that
             // answers true without storing anything fails the case.
             char v = 0;
             return t.getValue(i, L"c", v) && v == 'x';
         }},
        {"byte", [](BTable& t, int i) { return t.setValue(i, L"b", (unsigned char)250); },
         [](const BTable& t, int i) {
             unsigned char v = 0;
             return t.getValue(i, L"b", v) && v == 250;
         }},
        {"int16", [](BTable& t, int i) { return t.setValue(i, L"i16", (short)-5); },
         [](const BTable& t, int i) {
             short v = 0;
             return t.getValue(i, L"i16", v) && v == -5;
         }},
        {"uint16", [](BTable& t, int i) { return t.setValue(i, L"u16", (unsigned short)6); },
         [](const BTable& t, int i) {
             unsigned short v = 0;
             return t.getValue(i, L"u16", v) && v == 6;
         }},
        {"uint32", [](BTable& t, int i) { return t.setValue(i, L"u32", 7u); },
         [](const BTable& t, int i) {
             unsigned v = 0;
             return t.getValue(i, L"u32", v) && v == 7u;
         }},
        {"int64", [](BTable& t, int i) { return t.setValue(i, L"i64", -8ll); },
         [](const BTable& t, int i) {
             long long v = 0;
             return t.getValue(i, L"i64", v) && v == -8;
         }},
        {"uint64", [](BTable& t, int i) { return t.setValue(i, L"u64", 9ull); },
         [](const BTable& t, int i) {
             unsigned long long v = 0;
             return t.getValue(i, L"u64", v) && v == 9u;
         }},
        {"float", [](BTable& t, int i) { return t.setValue(i, L"f", 0.25f); },
         [](const BTable& t, int i) {
             // 0.25 is exact in binary, so the comparison needs no tolerance.
             float v = 0;
             return t.getValue(i, L"f", v) && v == 0.25f;
         }},
        {"date", [](BTable& t, int i) { return t.setValue(i, L"date", Date(20200229)); },
         [](const BTable& t, int i) {
             Date v;
             return t.getValue(i, L"date", v) && v.value() == 20200229;
         }},
        {"time", [](BTable& t, int i) { return t.setValue(i, L"time", Time(235959999)); },
         [](const BTable& t, int i) {
             // The number holds the digits of the time, 23:59:59 and 999 milliseconds; a datetime
             // puts the digits of the date in front of them.
             Time v;
             return t.getValue(i, L"time", v) && v.value() == 235959999;
         }},
        {"datetime",
         [](BTable& t, int i) { return t.setValue(i, L"dt", DateTime(20200229235959999ll)); },
         [](const BTable& t, int i) {
             DateTime v;
             return t.getValue(i, L"dt", v) && v.value() == 20200229235959999ll;
         }},
        {"string into wstring", [](BTable& t, int i) { return t.setValue(i, L"ws", "größe"); },
         [](const BTable& t, int i) {
             // The text is read back wide and narrow. Its letters outside ASCII would come out
             // wrong if the bytes were merely widened one by one.
             std::wstring v;
             std::string narrow;
             return t.getValue(i, L"ws", v) && v == L"größe" && t.getValue(i, L"ws", narrow) &&
                    narrow == "größe";
         }},
        {"wstring into string", [](BTable& t, int i) { return t.setValue(i, L"s", L"名字"); },
         [](const BTable& t, int i) {
             std::string v;
             return t.getValue(i, L"s", v) && v == "名字";
         }},
        {"bytes",
         [](BTable& t, int i) {
             ByteArray bytes;
             // The zero byte at the front shows that the length counts, not a terminator: all
             // three bytes must come back.
             const unsigned char raw[] = {0, 1, 0xFF};
             bytes.create(raw, 3);
             return t.setValue(i, L"bytes", bytes);
         },
         [](const BTable& t, int i) {
             ByteArray v;
             return t.getValue(i, L"bytes", v) && v.getLength() == 3 && v[2] == 0xFF;
         }},
        {"record",
         [](BTable& t, int i) {
             Record record("person");
             record.setValueByName("age", 30);
             return t.setValue(i, L"rec", record);
         },
         [](const BTable& t, int i) {
             // The record starts with another keyword, so the check shows that reading replaces
             // the whole record and does not just add properties.
             Record v("other");
             int age = 0;
             return t.getValue(i, L"rec", v) && v.keyword() == "person" &&
                    v.getValueByName("age", age) && age == 30;
         }},
    };
    for (const Case& c : cases) {
        // Every case runs on a cell and on an attribute, with the type's own value each time.
        for (int index : {0, kRow}) {
            const std::string what = std::string(c.what) + (index == kRow ? " attribute" : " cell");
            ASSERT_TRUE(c.write(table, index)) << what;
            EXPECT_TRUE(c.readBack(table, index)) << what;
        }
    }
}

TEST(TypedAccessTest, ObjectKindsCheckTheFieldType) {
    BTable table;
    makeTyped(table);
    ByteArray bytes;
    bytes.writeString(std::string("blob text"));
    // Neither a number field nor an ordinary wide text field takes a byte array.
    EXPECT_FALSE(table.setValue(0, L"i32", bytes));
    EXPECT_FALSE(table.setValue(0, L"ws", bytes));
    // A text field stored as bytes in a database takes the text the bytes hold.
    ASSERT_TRUE(table.setValue(0, L"blob", bytes));
    std::string text;
    ASSERT_TRUE(table.getValue(0, L"blob", text));
    EXPECT_EQ(text, "blob text");
    // Two raw bytes are not a text as writeString lays it down, so the same field that took the
    // array above refuses this one.
    ByteArray noText;
    const unsigned char two[] = {1, 2};
    noText.create(two, 2);
    EXPECT_FALSE(table.setValue(0, L"blob", noText));

    EXPECT_FALSE(table.setValue(0, L"i32", Record("r")));
    // The type is checked on reading as well as on writing.
    Record record;
    EXPECT_FALSE(table.getValue(0, L"i32", record));
    BTable other;
    EXPECT_FALSE(table.setValue(0, L"i32", other));

    // Byte arrays: no bytes empty the out value; the nil array takes nothing.
    ByteArray out;
    // The array starts with two bytes, so the length 0 afterwards proves that the read emptied it.
    out.create(two, 2);
    ASSERT_TRUE(table.getValue(1, L"bytes", out));
    EXPECT_EQ(out.getLength(), 0u);
    EXPECT_TRUE(table.getValue(1, L"bytes", ByteArray::nil()));
    // Row 1 had no bytes until now, which is why the read into the nil array succeeded. With bytes
    // in the cell the same call has something to deliver and fails.
    ASSERT_TRUE(table.setValue(1, L"bytes", bytes));
    EXPECT_FALSE(table.getValue(1, L"bytes", ByteArray::nil()));
    EXPECT_FALSE(table.getValue(1, L"i32", out));
    // A record cell without record clears the out record.
    Record filled("x");
    // The property is there to be lost: after the read of the empty cell, "k" must be gone.
    filled.setValueByName("k", 1);
    ASSERT_TRUE(table.getValue(1, L"rec", filled));
    int k = 0;
    EXPECT_FALSE(filled.getValueByName("k", k));
}

TEST(TypedAccessTest, TableCellsKeepCopiesAndReadsShare) {
    BTable table;
    makeTyped(table);
    BTable inner;
    ASSERT_TRUE(inner.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(inner.createByIdArray({"x"}));
    ASSERT_TRUE(table.setValue(0, L"tab", inner));
    // The cell was written while the table held just "x". Building it anew with "y" and "z" must
    // not reach the cell, which still counts 1.
    ASSERT_TRUE(inner.createByIdArray({"y", "z"}));
    BTable read;
    ASSERT_TRUE(table.getValue(0, L"tab", read));
    EXPECT_EQ(read.count(), 1);
    EXPECT_FALSE(read.is(inner));
    // The read handle shares the cell's table.
    ASSERT_GE(read.appendObjectById("w"), 0);
    BTable again;
    ASSERT_TRUE(table.getValue(0, L"tab", again));
    EXPECT_EQ(again.count(), 2);
    // A cell without table detaches the out handle.
    ASSERT_TRUE(table.getValue(1, L"tab", again));
    EXPECT_FALSE(again.hasData());

    // The attribute shares the written table itself.
    ASSERT_TRUE(table.setValue(L"tab", inner));
    BTable scratch;
    ASSERT_TRUE(scratch.create(kiv::BTABLE_BASE));
    // The handle does not start out empty, so the check also shows that the read moves it from one
    // table to another.
    BTable shared(scratch);
    ASSERT_TRUE(table.getValue(L"tab", shared));
    EXPECT_TRUE(shared.is(inner));
}

TEST(TypedAccessTest, TextWritesAndFieldValues) {
    BTable table;
    makeTyped(table);
    kivtest::RecordingTableHandler handler;
    // The handler is attached after the setup, so creating the table and its rows leaves nothing
    // in the record.
    table.setEventHandler(&handler);
    // A null text is refused at a cell before anything happens: no log entry and no change event.
    EXPECT_FALSE(table.setValue(0, L"s", static_cast<const char*>(nullptr)));
    EXPECT_FALSE(table.setValue(0, L"ws", static_cast<const wchar_t*>(nullptr)));
    EXPECT_TRUE(handler.take().empty());
    // At the attribute row a null text is an invalid value, which does not convert.
    EXPECT_FALSE(table.setValue(kRow, L"s", static_cast<const char*>(nullptr)));
    // The same value again only logs.
    ASSERT_TRUE(table.setValue(0, L"i32", 3));
    ASSERT_TRUE(table.setValue(0, L"i32", 3));
    EXPECT_EQ(handler.take(),
              (std::vector<std::string>{"logModifyObject o1 i32", "onValueChanged o1 i32",
                                        "logModifyObject o1 i32"}));
    kiv::BField field;
    ASSERT_TRUE(table.getValue(0, L"i32", field));
    // Writing the cell left it with edit status 3. With the status set to 0 the field still writes
    // successfully, but the cell then reads 0 instead of the 3 it held.
    EXPECT_EQ(field.editStatus(), 3);
    field.setEditStatus(0);
    ASSERT_TRUE(table.setValue(0, L"i32", field));
    // The 9 differs from the stored 3 and from the expected 0, so the result must come from the
    // read.
    int n = 9;
    ASSERT_TRUE(table.getValue(0, L"i32", n));
    EXPECT_EQ(n, 0);
    // The handler was declared after the table and is therefore destroyed first; the table must
    // not keep a pointer to it.
    table.setEventHandler(nullptr);
    // Reads fail one past the last row, at -1, and on a table that was never created.
    EXPECT_FALSE(table.getValue(2, L"i32", n));
    EXPECT_FALSE(table.getValue(-1, L"i32", n));
    EXPECT_FALSE(BTable().getValue(0, L"i32", n));
}

namespace {

// The reference names just "Person"; it leads to this full name, which lies under the Order
// definition.
const wchar_t* const kPerson = L"typedtest.Order.meta.Person";

// Orders o1, o2 referring to persons p1, p2 through the object field "owner".
struct PathTables {
    // Members are destroyed in reverse order, so the handlers go before the tables that point to
    // them. The destructor has to detach them first.
    BTable persons;
    BTable orders;
    kivtest::RecordingTableHandler personHandler;
    kivtest::RecordingTableHandler orderHandler;

    PathTables() {
        // Results are not checked in this constructor; a setup step that failed shows up in the
        // expectations of the test.
        kivtest::registerFields(kPerson, {{L"age", L"int32"}, {L"born", L"date"}});
        kivtest::registerReference(L"typedtest.Order", L"owner", L"Person");
        persons.create(kiv::BTABLE_BASE);
        persons.setMetaDefine(kPerson);
        persons.createByIdArray({"p1", "p2"});
        orders.create(kiv::BTABLE_BASE);
        orders.setMetaDefine(L"typedtest.Order");
        orders.createByIdArray({"o1", "o2"});
        // This binds the persons table to the column "owner". The cells themselves hold just the
        // id of a person.
        orders.setObjectField(L"owner", persons);
        // "o1" refers to "p2", and the owner of "o2" stays empty for the checks on missing
        // references. The handlers come after this, so the setup is not recorded.
        orders.setValue(0, L"owner", "p2");
        persons.setEventHandler(&personHandler);
        orders.setEventHandler(&orderHandler);
    }
    // The body runs before any member is destroyed, while tables and handlers are all still alive.
    ~PathTables() {
        persons.setEventHandler(nullptr);
        orders.setEventHandler(nullptr);
    }
};

}  // namespace

TEST(TypedAccessTest, FieldPathsCarryEveryTypeIntoTheBoundTable) {
    PathTables t;
    // The path reads the id "p2" from the cell "owner" of "o1" and writes "age" in the row of that
    // person. The 64-bit 41 is converted to the int32 field there.
    ASSERT_TRUE(t.orders.setValue(0, L"owner.age", 41ll));
    ASSERT_TRUE(t.orders.setValue(0, L"owner.born", Date(19830412)));
    // The persons table logs the change and reports it under the plain field name. The orders
    // table reports it under the full path and logs nothing, since none of its own cells changed.
    EXPECT_EQ(t.personHandler.take(),
              (std::vector<std::string>{"logModifyObject p2 age", "onValueChanged p2 age",
                                        "logModifyObject p2 born", "onValueChanged p2 born"}));
    EXPECT_EQ(t.orderHandler.take(), (std::vector<std::string>{"onValueChanged o1 owner.age",
                                                               "onValueChanged o1 owner.born"}));
    double age = 0;
    ASSERT_TRUE(t.orders.getValue(0, L"owner.age", age));
    EXPECT_EQ(age, 41.0);
    int direct = 0;
    // Row 1 is "p2", so this reads the same cell directly in its own table.
    ASSERT_TRUE(t.persons.getValue(1, L"age", direct));
    EXPECT_EQ(direct, 41);
    Date born;
    ASSERT_TRUE(t.orders.getValue(0, L"owner.born", born));
    EXPECT_EQ(born.value(), 19830412);
    // The type check runs where the value lands.
    EXPECT_FALSE(t.orders.setValue(0, L"owner.age", Record("r")));
    // An empty head cell, or an id the bound table lacks, changes nothing.
    EXPECT_FALSE(t.orders.setValue(1, L"owner.age", 1));
    EXPECT_FALSE(t.orders.getValue(1, L"owner.age", direct));
    // The reference is stored although no person "p9" exists; it is the path through it that
    // fails.
    ASSERT_TRUE(t.orders.setValue(1, L"owner", "p9"));
    EXPECT_FALSE(t.orders.setValue(1, L"owner.age", 1));
    EXPECT_FALSE(t.orders.getValue(1, L"owner.age", direct));
    // The definitions follow the reference column into the bound table.
    EXPECT_EQ(&t.orders.metaDefine().findWithRef(L"owner.age"), &t.persons.fieldDefine(L"age"));
    EXPECT_FALSE(t.orders.metaDefine().findWithRef(L"owner.none").isValid());
    // The bound table's own read-only flag holds for path writes.
    t.persons.setReadOnly(true);
    // The orders table is still writable; the flag that counts is that of the table where the
    // value would land.
    EXPECT_FALSE(t.orders.setValue(0, L"owner.age", 5));
    // The handler was last emptied before the refused writes above, so this shows that none of
    // them raised an event on the persons table either.
    EXPECT_TRUE(t.personHandler.take().empty());
}

TEST(TypedAccessTest, DynamicValuesRenderThroughTheirTable) {
    // Both types a dynamic value can take must exist before the definition below refers to them.
    ASSERT_TRUE(kivtest::registerValueType(L"ctsmetameta", "int32"));
    ASSERT_TRUE(
        kivtest::registerFields(L"ctstest.meta.Point", {{L"x", L"int32"}, {L"y", L"int32"}}));
    // The definition is built as a record: one dynamic field "extra" that can hold either "lvl", a
    // single int32, or "pt", a point made of the fields x and y.
    Record meta("meta");
    Record& extra = meta.push("dynamicfield");
    extra.setValueByName("name", std::wstring(L"extra"));
    Record& level = extra.push("type");
    level.setValueByName("name", std::wstring(L"lvl"));
    level.setValueByName("metameta", std::wstring(L"ctsmetameta"));
    Record& point = extra.push("type");
    point.setValueByName("name", std::wstring(L"pt"));
    point.setValueByName("meta", std::wstring(L"ctstest.meta.Point"));
    bool loaded = false;
    ASSERT_TRUE(kiv::getMetaManager().createMetaDefine(L"ctstest.Dyn", meta, loaded).isValid());

    BTable table;
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(table.setMetaDefine(L"ctstest.Dyn"));
    ASSERT_TRUE(table.createByIdArray({"a", "b"}));
    // "extra*" chooses the type for this row and has to be written first, because "extra@" is then
    // read and written as that type. Row 0 holds a plain number, and row 1 holds a point whose
    // members are addressed by "extra@x" and "extra@y".
    ASSERT_TRUE(table.setValue(0, L"extra*", "lvl"));
    ASSERT_TRUE(table.setValue(0, L"extra@", 12));
    ASSERT_TRUE(table.setValue(1, L"extra*", "pt"));
    ASSERT_TRUE(table.setValue(1, L"extra@x", 3));
    ASSERT_TRUE(table.setValue(1, L"extra@y", 4));
    kiv::BField field;
    ASSERT_TRUE(table.getValue(0, L"extra", field));
    std::wstring text;
    ASSERT_TRUE(field.metameta().toString(field, text));
    EXPECT_EQ(text, L"12");
    // The point has no number of its own; its text joins the members, 3 and 4, with a comma.
    ASSERT_TRUE(table.getValue(1, L"extra@", field));
    ASSERT_TRUE(field.metameta().toString(field, text));
    EXPECT_EQ(text, L"3,4");

    // Dynamic values come back whole from the binary form, also when appended.
    ByteArray form;
    ASSERT_TRUE(table.write(form));
    for (bool append : {false, true}) {
        BTable back;
        ASSERT_TRUE(back.create(kiv::BTABLE_BASE));
        // The new table gets the same definition before it takes in the data.
        ASSERT_TRUE(back.setMetaDefine(L"ctstest.Dyn"));
        // Both passes use the same byte array, so each must start from its beginning; the write
        // and the first pass move the position.
        form.setPosition(0);
        ASSERT_TRUE(append ? back.appendData(form, false) : back.read(form, false)) << append;
        ASSERT_TRUE(back.getValue(1, L"extra@", field)) << append;
        ASSERT_TRUE(field.metameta().toString(field, text));
        EXPECT_EQ(text, L"3,4") << append;
    }

    // Items that cannot be read leave only their separators, never what the text held.
    ASSERT_TRUE(table.getValue(1, L"extra@", field));
    text = L"old";
    ASSERT_TRUE(field.realDefine().customToString(field, text));
    EXPECT_EQ(text, L"3,4");
    // The field still refers to the object "b", which the table no longer has after the renaming.
    // Neither x nor y can be read, and just the commas remain, without the 3, the 4 or the old
    // text.
    ASSERT_TRUE(table.updateObjectId({{"b", "renamed"}}));
    text = L"old";
    ASSERT_TRUE(field.realDefine().customToString(field, text));
    EXPECT_EQ(text, L",,");
}
