#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/data/record.h"
#include "kiv/store/bfield.h"
#include "kiv/store/bfielddefine.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/iprovider.h"
#include "kiv/store/tablefield.h"
#include "kiv/store/tableobjectimpl.h"
#include "store_tablekit.h"

using kiv::BTable;
using kiv::TableField;

namespace {

const wchar_t* const kHandleWide = L"tftest.Wide";
const wchar_t* const kHandleNarrow = L"tftest.Narrow";

void registerHandleMetas() {
    ASSERT_TRUE(kivtest::registerFields(kHandleWide, {{L"n", L"int32"},
                                                      {L"big", L"int64"},
                                                      {L"d", L"double"},
                                                      {L"flag", L"bool"},
                                                      {L"day", L"date"},
                                                      {L"s", L"string"},
                                                      {L"ws", L"wstring"}}));
    // The same names in another order, "n" a text here.
    ASSERT_TRUE(kivtest::registerFields(kHandleNarrow, {{L"ws", L"wstring"}, {L"n", L"string"}}));
}

void makeHandleTable(BTable& table, const wchar_t* meta, const std::vector<std::string>& ids) {
    registerHandleMetas();
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(table.setMetaDefine(meta));
    ASSERT_TRUE(table.createByIdArray(ids));
}

int handleIntAt(const TableField& field, const BTable& table, int row) {
    int value = -1;
    EXPECT_TRUE(field.getValue(table, row, value)) << row;
    return value;
}

}  // namespace

// Every kind written through the field reads back the same by handle and by name.
TEST(TableFieldTest, EachKindRoundTripsAndAgreesWithTheNameRead) {
    BTable table;
    makeHandleTable(table, kHandleWide, {"a", "b"});
    TableField n(L"n"), big(L"big"), d(L"d"), flag(L"flag"), day(L"day"), s(L"s"), ws(L"ws");
    ASSERT_TRUE(n.setValue(table, 1, -7));
    ASSERT_TRUE(big.setValue(table, 1, 1LL << 40));
    ASSERT_TRUE(d.setValue(table, 1, 0.1));
    ASSERT_TRUE(flag.setValue(table, 1, true));
    ASSERT_TRUE(day.setValue(table, 1, kiv::Date(2024, 2, 29)));
    ASSERT_TRUE(s.setValue(table, 1, std::string("ab\0c", 4)));
    ASSERT_TRUE(ws.setValue(table, 1, std::wstring(L"名称")));

    int i = 0;
    long long l = 0;
    double x = 0;
    bool b = false;
    kiv::Date date;
    std::string narrow;
    std::wstring wide;
    EXPECT_TRUE(n.getValue(table, 1, i) && i == -7);
    EXPECT_TRUE(big.getValue(table, 1, l) && l == 1LL << 40);
    EXPECT_TRUE(d.getValue(table, 1, x) && x == 0.1);
    EXPECT_TRUE(flag.getValue(table, 1, b) && b);
    EXPECT_TRUE(day.getValue(table, 1, date) && date == kiv::Date(2024, 2, 29));
    EXPECT_TRUE(s.getValue(table, 1, narrow) && narrow == std::string("ab\0c", 4));
    EXPECT_TRUE(ws.getValue(table, 1, wide) && wide == L"名称");
    // Reads of another kind than the field's convert, or refuse, as the reads by name do.
    ASSERT_TRUE(s.setValue(table, 0, std::string("42")));
    for (const TableField* field : {&n, &d, &flag, &s, &ws}) {
        for (int row = 0; row < 2; ++row) {
            std::wstring byHandle, byName;
            EXPECT_EQ(field->getValue(table, row, byHandle),
                      table.getValue(row, field->name(), byName));
            EXPECT_EQ(byHandle, byName);
            int numberByHandle = -1, numberByName = -1;
            EXPECT_EQ(field->getValue(table, row, numberByHandle),
                      table.getValue(row, field->name(), numberByName));
            EXPECT_EQ(numberByHandle, numberByName);
        }
    }

    // Each field of both rows, written or not, reads as the table's own access by name.
    for (const TableField* field : {&n, &big, &d, &flag, &day, &s, &ws}) {
        for (int row = 0; row < 2; ++row) {
            kiv::BField byHandle, byName;
            ASSERT_TRUE(field->getValue(table, row, byHandle));
            ASSERT_TRUE(table.getValue(row, field->name(), byName));
            EXPECT_EQ(byHandle.editStatus(), byName.editStatus());
            EXPECT_EQ(byHandle.objectId(), byName.objectId());
            std::wstring a, b2;
            if (byName.isValueValid()) {
                ASSERT_TRUE(byName.metameta().toString(byName, b2));
                ASSERT_TRUE(byHandle.metameta().toString(byHandle, a));
            }
            EXPECT_EQ(a, b2);
        }
    }
    EXPECT_TRUE(n.handle().isResolved());
}

// The handle is found stale and resolved again whenever the columns change under it, the table
// gets another store, or another table is passed.
TEST(TableFieldTest, FollowsTheFieldAfterTheColumnsChange) {
    BTable table;
    makeHandleTable(table, kHandleWide, {"a", "b"});
    ASSERT_TRUE(table.setValue(0, L"d", 1.5));
    ASSERT_TRUE(table.setValue(0, L"ws", L"w0"));
    TableField ws(L"ws");
    std::wstring text;
    ASSERT_TRUE(ws.getValue(table, 0, text));
    ASSERT_EQ(text, L"w0");

    // Columns before it go: its column moves down.
    ASSERT_TRUE(table.removeField(L"n"));
    ASSERT_TRUE(table.removeField(L"big"));
    EXPECT_TRUE(ws.getValue(table, 0, text) && text == L"w0");
    ASSERT_TRUE(ws.setValue(table, 1, std::wstring(L"w1")));
    EXPECT_TRUE(table.getValue(1, L"ws", text) && text == L"w1");
    double x = 0;
    EXPECT_TRUE(table.getValue(0, L"d", x) && x == 1.5);

    // The field itself goes: refused as by name, and nothing else is written.
    ASSERT_TRUE(table.removeField(L"ws"));
    EXPECT_FALSE(ws.getValue(table, 0, text));
    EXPECT_FALSE(ws.setValue(table, 0, std::wstring(L"gone")));

    // Another meta definition with the name at another column and of another type.
    ASSERT_TRUE(table.setMetaDefine(kHandleNarrow));
    ASSERT_TRUE(table.createByIdArray({"x"}));
    TableField n(L"n");
    ASSERT_TRUE(n.setValue(table, 0, std::string("text")));
    std::string narrow;
    EXPECT_TRUE(table.getValue(0, L"n", narrow) && narrow == "text");
    EXPECT_TRUE(ws.setValue(table, 0, std::wstring(L"again")));
    EXPECT_TRUE(table.getValue(0, L"ws", text) && text == L"again");
}

TEST(TableFieldTest, FollowsTheTableAfterItsStoreIsReplaced) {
    BTable table;
    makeHandleTable(table, kHandleWide, {"a", "b"});
    ASSERT_TRUE(table.setValue(1, L"n", 5));
    TableField n(L"n");
    ASSERT_EQ(handleIntAt(n, table, 1), 5);

    // A read puts a new store, with new field definitions, in place of the old.
    BTable other;
    makeHandleTable(other, kHandleWide, {"p", "q", "r"});
    ASSERT_TRUE(other.setValue(2, L"n", 9));
    kiv::ByteArray form;
    ASSERT_TRUE(other.write(form));
    form.setPosition(0);
    ASSERT_TRUE(table.read(form, false));
    EXPECT_EQ(handleIntAt(n, table, 2), 9);

    // A copy of the store too.
    ASSERT_TRUE(table.copyFrom(other));
    ASSERT_TRUE(n.setValue(table, 0, 3));
    int value = 0;
    EXPECT_TRUE(table.getValue(0, L"n", value) && value == 3);
    EXPECT_TRUE(other.getValue(0, L"n", value) && value == 0);
}

TEST(TableFieldTest, OneFieldServesTablesOfDifferentLayouts) {
    BTable wide, narrow;
    makeHandleTable(wide, kHandleWide, {"a"});
    makeHandleTable(narrow, kHandleNarrow, {"b"});
    ASSERT_TRUE(wide.setValue(0, L"ws", L"in wide"));
    ASSERT_TRUE(narrow.setValue(0, L"ws", L"in narrow"));
    TableField ws(L"ws");
    std::wstring text;
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(ws.getValue(wide, 0, text) && text == L"in wide");
        EXPECT_TRUE(ws.getValue(narrow, 0, text) && text == L"in narrow");
    }
    // A handle from one store is never taken by another, even of the same definition.
    BTable twin;
    makeHandleTable(twin, kHandleWide, {"a"});
    const kiv::FieldHandle handle = wide.data()->store()->fieldHandle(L"ws");
    ASSERT_TRUE(handle.isResolved());
    EXPECT_TRUE(wide.data()->store()->holds(handle));
    EXPECT_FALSE(twin.data()->store()->holds(handle));
}

// What has no handle behaves exactly as the table's access by name.
TEST(TableFieldTest, NamesWithoutHandleGoByName) {
    BTable table;
    makeHandleTable(table, kHandleWide, {"a"});
    ASSERT_TRUE(table.setAttrMetaDefine(kHandleWide));
    TableField n(L"n"), unknown(L"none");
    // The attribute row.
    ASSERT_TRUE(n.setValue(table, BTable::kAttributeRow, 11));
    int value = 0;
    EXPECT_TRUE(table.getValue(BTable::kAttributeRow, L"n", value) && value == 11);
    EXPECT_EQ(handleIntAt(n, table, BTable::kAttributeRow), 11);
    // Rows outside the table, unknown names, a table without data.
    for (int row : {-1, 1, 1000}) {
        EXPECT_FALSE(n.getValue(table, row, value)) << row;
        EXPECT_FALSE(n.setValue(table, row, 1)) << row;
    }
    EXPECT_FALSE(unknown.getValue(table, 0, value));
    EXPECT_FALSE(unknown.setValue(table, 0, 1));
    BTable empty;
    EXPECT_FALSE(n.getValue(empty, 0, value));
    EXPECT_FALSE(n.setValue(empty, 0, 1));
    EXPECT_FALSE(n.getValue(BTable::nil(), 0, value));
    EXPECT_FALSE(table.data()->store()->fieldHandle(L"none").isResolved());
}

// Reads by a resolved handle answer as reads by name for every row: set, unset (the field's
// default, or none), outside the table, in the field's own type and in others.
TEST(TableFieldTest, ReadsAgreeWithTheNameReadsOnEveryRow) {
    const wchar_t* const meta = L"tftest.Defaults";
    kiv::data::Record record("meta");
    kivtest::appendFields(record, {{L"n", L"int32"}, {L"plain", L"int32"}, {L"d", L"double"}});
    record.at(0).setValueByName("default", 9);
    record.at(2).setValueByName("default", 2.5);
    bool loaded = false;
    ASSERT_TRUE(kiv::getMetaManager().createMetaDefine(meta, record, loaded).isValid());
    BTable table;
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(table.setMetaDefine(meta));
    ASSERT_TRUE(table.createByIdArray({"a", "b", "c"}));
    TableField n(L"n"), plain(L"plain"), d(L"d");
    ASSERT_TRUE(n.setValue(table, 1, -7));
    ASSERT_TRUE(plain.setValue(table, 1, 3));
    ASSERT_TRUE(d.setValue(table, 2, 0.75));
    ASSERT_TRUE(n.handle().isResolved() && plain.handle().isResolved() && d.handle().isResolved());

    for (const TableField* field : {&n, &plain, &d}) {
        for (int row : {-2, 0, 1, 2, 3, 1 << 30}) {
            const std::wstring at = field->name() + L" row " + std::to_wstring(row);
            int i = -1, iByName = -1;
            EXPECT_EQ(field->getValue(table, row, i), table.getValue(row, field->name(), iByName))
                << at;
            EXPECT_EQ(i, iByName) << at;
            double x = -1, xByName = -1;
            EXPECT_EQ(field->getValue(table, row, x), table.getValue(row, field->name(), xByName))
                << at;
            EXPECT_EQ(x, xByName) << at;
            long long l = -1, lByName = -1;
            EXPECT_EQ(field->getValue(table, row, l), table.getValue(row, field->name(), lByName))
                << at;
            EXPECT_EQ(l, lByName) << at;
            std::wstring text, textByName;
            EXPECT_EQ(field->getValue(table, row, text),
                      table.getValue(row, field->name(), textByName))
                << at;
            EXPECT_EQ(text, textByName) << at;
        }
    }
    // The defaults themselves, so the agreement above is not of two empty reads.
    EXPECT_EQ(handleIntAt(n, table, 0), 9);
    EXPECT_EQ(handleIntAt(n, table, 1), -7);
    EXPECT_EQ(handleIntAt(plain, table, 0), 0);
    double x = 0;
    EXPECT_TRUE(d.getValue(table, 0, x) && x == 2.5);
    EXPECT_TRUE(d.getValue(table, 2, x) && x == 0.75);
}

TEST(TableFieldTest, PathsGoByName) {
    registerHandleMetas();
    ASSERT_TRUE(kivtest::registerFields(L"tftest.Order.meta.Person", {{L"age", L"int32"}}));
    ASSERT_TRUE(kivtest::registerReference(L"tftest.Order", L"owner", L"Person"));
    BTable persons, orders;
    ASSERT_TRUE(persons.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(persons.setMetaDefine(L"tftest.Order.meta.Person"));
    ASSERT_TRUE(persons.createByIdArray({"p1"}));
    ASSERT_TRUE(orders.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(orders.setMetaDefine(L"tftest.Order"));
    ASSERT_TRUE(orders.createByIdArray({"o1"}));
    ASSERT_TRUE(orders.setObjectField(L"owner", persons));
    ASSERT_TRUE(orders.setValue(0, L"owner", "p1"));
    TableField age(L"owner.age");
    ASSERT_TRUE(age.setValue(orders, 0, 40));
    EXPECT_EQ(handleIntAt(age, orders, 0), 40);
    int value = 0;
    EXPECT_TRUE(persons.getValue(0, L"age", value) && value == 40);
    EXPECT_FALSE(age.handle().isResolved());
}

// Writes keep the table's rules: read-only and objects without id refuse them, and a table
// with a handler hears of them and logs them.
TEST(TableFieldTest, WritesKeepTheTablesRules) {
    BTable table;
    makeHandleTable(table, kHandleWide, {"a", "b"});
    TableField n(L"n");
    ASSERT_TRUE(n.setValue(table, 0, 1));

    table.setReadOnly(true);
    EXPECT_FALSE(n.setValue(table, 0, 2));
    EXPECT_EQ(handleIntAt(n, table, 0), 1);
    table.setReadOnly(false);

    ASSERT_TRUE(table.data()->store()->setObjectIdAndInformation(1, "", 0));
    EXPECT_FALSE(n.setValue(table, 1, 2));
    EXPECT_FALSE(table.setValue(1, L"n", 2));

    kivtest::RecordingTableHandler handler;
    table.setEventHandler(&handler);
    ASSERT_TRUE(n.setValue(table, 0, 5));
    // An equal value is logged but changes nothing.
    ASSERT_TRUE(n.setValue(table, 0, 5));
    table.setEventHandler(nullptr);
    EXPECT_EQ(handler.take(), (std::vector<std::string>{"logModifyObject a n", "onValueChanged a n",
                                                        "logModifyObject a n"}));
    EXPECT_EQ(handleIntAt(n, table, 0), 5);
    // A value the field does not take is refused.
    TableField day(L"day");
    EXPECT_FALSE(day.setValue(table, 0, std::wstring(L"no date")));
    EXPECT_EQ(day.setValue(table, 0, std::wstring(L"no date")),
              table.setValue(0, L"day", std::wstring(L"no date")));
}

TEST(TableFieldTest, RenamingDropsTheHandle) {
    BTable table;
    makeHandleTable(table, kHandleWide, {"a"});
    ASSERT_TRUE(table.setValue(0, L"n", 1));
    ASSERT_TRUE(table.setValue(0, L"big", 2LL));
    TableField field(L"n");
    EXPECT_EQ(handleIntAt(field, table, 0), 1);
    field.setName(L"big");
    EXPECT_FALSE(field.handle().isResolved());
    EXPECT_EQ(handleIntAt(field, table, 0), 2);
}

namespace {

// The fields a caller keeps for one table, each resolved at its first use.
using KeptFields = std::map<std::wstring, TableField>;
using Write = std::function<bool(BTable&, KeptFields*)>;

// A write through the kept field, or by name without one.
template <class T>
Write writeOf(int row, const wchar_t* name, T value) {
    return [row, name, value](BTable& table, KeptFields* fields) {
        if (fields == nullptr) return table.setValue(row, name, value);
        auto at = fields->try_emplace(name, TableField(name)).first;
        return at->second.setValue(table, row, value);
    };
}

}  // namespace

// Writes through kept fields answer as writes by name and leave the same cells: the same
// values, edit states and stored bytes.
TEST(TableFieldTest, KeptFieldsWriteTheCellsTheNamesWrite) {
    const std::vector<Write> writes = {
        writeOf(0, L"n", 7),
        writeOf(0, L"n", 7),
        writeOf(0, L"n", 8),
        writeOf(1, L"d", 2.5),
        writeOf(1, L"d", 3),
        writeOf(2, L"big", 5),
        writeOf(2, L"flag", true),
        writeOf(2, L"day", kiv::Date(2026, 12, 30)),
        writeOf(1, L"s", std::string("narrow")),
        writeOf(0, L"ws", std::wstring(L"名称")),
        writeOf(0, L"ws", std::wstring(L"名称x")),
        writeOf(1, L"ws", std::wstring()),
        writeOf(1, L"ws", std::wstring(L"after empty")),
        writeOf(2, L"ws", std::wstring(300, L'长')),
        writeOf(3, L"ws", std::wstring(L"a\0b", 3)),
        writeOf(4, L"ws", std::wstring(L"lone \xD800 half")),
        writeOf(4, L"n", std::wstring(L"12")),
        writeOf(4, L"day", std::wstring(L"no date")),
        writeOf(5, L"n", 1),
        writeOf(-1, L"n", 1),
    };
    BTable byName, byField;
    makeHandleTable(byName, kHandleWide, {"a", "b", "c", "d", "e"});
    makeHandleTable(byField, kHandleWide, {"a", "b", "c", "d", "e"});
    KeptFields fields;
    // Each field resolved before the writes, as a caller filling rows holds them.
    for (const wchar_t* name : {L"n", L"d", L"big", L"flag", L"day", L"s", L"ws"}) {
        int ignored = 0;
        fields.try_emplace(name, TableField(name)).first->second.getValue(byField, 0, ignored);
    }
    for (size_t i = 0; i < writes.size(); ++i) {
        EXPECT_EQ(writes[i](byField, &fields), writes[i](byName, nullptr)) << "write " << i;
    }
    EXPECT_TRUE(fields.at(L"ws").handle().isResolved());

    kiv::ByteArray expected, written;
    ASSERT_TRUE(byName.write(expected));
    ASSERT_TRUE(byField.write(written));
    ASSERT_EQ(written.getLength(), expected.getLength());
    EXPECT_EQ(std::memcmp(written.getBuffer(), expected.getBuffer(), expected.getLength()), 0);
    for (const auto& field : fields) {
        for (int row = 0; row < byName.count(); ++row) {
            kiv::BField a, b;
            ASSERT_TRUE(byField.getValue(row, field.first, a));
            ASSERT_TRUE(byName.getValue(row, field.first, b));
            EXPECT_EQ(a.editStatus(), b.editStatus()) << row;
            std::wstring x, y;
            EXPECT_EQ(byField.getValue(row, field.first, x), byName.getValue(row, field.first, y));
            EXPECT_EQ(x, y) << row;
        }
    }
}

// Columns of a million bytes and more lie in blocks of their own: their cells stay whole as the
// columns grow past that, lose rows and are emptied.
TEST(TableFieldTest, LargeColumnsKeepTheirCellsThroughGrowthAndRemoval) {
    constexpr int kRows = 70000;  // 1.1 MB of cells a column
    BTable table;
    makeHandleTable(table, kHandleWide, {});
    TableField n(L"n"), ws(L"ws");
    for (int row = 0; row < kRows; ++row) {
        ASSERT_EQ(table.append(), row);
        ASSERT_TRUE(n.setValue(table, row, row));
        if (row % 1000 == 0) {
            ASSERT_TRUE(ws.setValue(table, row, std::to_wstring(row)));
        }
    }
    ASSERT_TRUE(table.remove(0, false));
    ASSERT_TRUE(table.remove(kRows / 2, false));
    ASSERT_EQ(table.count(), kRows - 2);
    for (int row : {0, 1, kRows / 2 - 1, kRows / 2, kRows - 3}) {
        const int stored = row < kRows / 2 ? row + 1 : row + 2;
        EXPECT_EQ(handleIntAt(n, table, row), stored) << row;
    }
    std::wstring text;
    ASSERT_TRUE(ws.getValue(table, 999, text));
    EXPECT_EQ(text, L"1000");

    kiv::ByteArray form;
    ASSERT_TRUE(table.write(form));
    BTable copy;
    form.setPosition(0);
    ASSERT_TRUE(copy.read(form, false));
    ASSERT_EQ(copy.count(), kRows - 2);
    EXPECT_EQ(handleIntAt(n, copy, kRows - 3), kRows - 1);

    table.clear();
    EXPECT_EQ(table.count(), 0);
    table.reserve(kRows);
    ASSERT_EQ(table.append(), 0);
    ASSERT_TRUE(n.setValue(table, 0, -1));
    EXPECT_EQ(handleIntAt(n, table, 0), -1);
}

// An integer read in place answers as the cell read as a field and integerValueOf: for set
// integer cells, never for other kinds, unset cells or a table of another layout.
TEST(TableFieldTest, IntegerPeeksAgreeWithTheFieldRead) {
    BTable table;
    makeHandleTable(table, kHandleWide, {"a", "b", "c"});
    ASSERT_TRUE(table.setValue(0, L"n", -7));
    ASSERT_TRUE(table.setValue(1, L"n", 2147483647));
    ASSERT_TRUE(table.setValue(0, L"big", -(1LL << 40)));
    ASSERT_TRUE(table.setValue(0, L"d", 2.0));
    ASSERT_TRUE(table.setValue(0, L"flag", true));
    ASSERT_TRUE(table.setValue(0, L"ws", std::wstring(L"12")));
    struct Case {
        const wchar_t* field;
        int row;
        bool integer;
        long long value;
    };
    const Case cases[] = {
        {L"n", 0, true, -7},
        {L"n", 1, true, 2147483647},
        {L"n", 2, false, 0},  // never set
        {L"big", 0, true, -(1LL << 40)},
        {L"d", 0, false, 0},
        {L"flag", 0, false, 0},
        {L"ws", 0, false, 0},
        {L"missing", 0, false, 0},
    };
    for (const Case& c : cases) {
        TableField field(c.field);
        kiv::BField read;
        const bool readable = field.getValue(table, c.row, read);
        long long fromField = 0;
        EXPECT_EQ(readable && read.isValueValid() && kiv::integerValueOf(read, fromField),
                  c.integer)
            << c.field << " " << c.row;
        long long peeked = 0;
        EXPECT_EQ(field.peekInteger(table, c.row, peeked), c.integer) << c.field << " " << c.row;
        if (c.integer) {
            EXPECT_EQ(peeked, c.value) << c.field;
            EXPECT_EQ(fromField, c.value) << c.field;
        }
    }
    // The handle of one layout does not read another's cells: "n" is a text there.
    BTable narrow;
    makeHandleTable(narrow, kHandleNarrow, {"a"});
    ASSERT_TRUE(narrow.setValue(0, L"n", std::string("5")));
    TableField n(L"n");
    EXPECT_EQ(handleIntAt(n, table, 0), -7);
    long long peeked = 0;
    EXPECT_FALSE(n.peekInteger(narrow, 0, peeked));
    EXPECT_TRUE(n.peekInteger(table, 0, peeked));
    EXPECT_EQ(peeked, -7);
}

// Each kind's cell read as an integer: the integer kinds in place and as a field, sign- or
// zero-extended by their own kind; uint64, bool and the calendar kinds, whose texts are not
// their integers, never in place, though the field still converts them.
TEST(TableFieldTest, EachKindReadsAsItsOwnInteger) {
    ASSERT_TRUE(kivtest::registerFields(L"tftest.Kinds", {{L"c", L"char"},
                                                          {L"b", L"byte"},
                                                          {L"u16", L"uint16"},
                                                          {L"i16", L"int16"},
                                                          {L"u32", L"uint32"},
                                                          {L"i32", L"int32"},
                                                          {L"i64", L"int64"},
                                                          {L"u64", L"uint64"},
                                                          {L"flag", L"bool"},
                                                          {L"day", L"date"}}));
    BTable table;
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(table.setMetaDefine(L"tftest.Kinds"));
    ASSERT_TRUE(table.createByIdArray({"a"}));
    ASSERT_TRUE(table.setValue(0, L"c", static_cast<char>(-5)));
    ASSERT_TRUE(table.setValue(0, L"b", static_cast<unsigned char>(200)));
    ASSERT_TRUE(table.setValue(0, L"u16", static_cast<unsigned short>(65535)));
    ASSERT_TRUE(table.setValue(0, L"i16", static_cast<short>(-300)));
    ASSERT_TRUE(table.setValue(0, L"u32", 4000000000u));
    ASSERT_TRUE(table.setValue(0, L"i32", -70000));
    ASSERT_TRUE(table.setValue(0, L"i64", -(1LL << 40)));
    ASSERT_TRUE(table.setValue(0, L"u64", 9ULL));
    ASSERT_TRUE(table.setValue(0, L"flag", true));
    const kiv::Date day(2024, 2, 29);
    ASSERT_TRUE(table.setValue(0, L"day", day));
    const struct {
        const wchar_t* field;
        bool inPlace;
        long long value;  // as the field converts it
    } cases[] = {
        {L"c", true, -5},
        {L"b", true, 200},
        {L"u16", true, 65535},
        {L"i16", true, -300},
        {L"u32", true, 4000000000},
        {L"i32", true, -70000},
        {L"i64", true, -(1LL << 40)},
        {L"u64", false, 9},
        {L"flag", false, 1},
        {L"day", false, day.value()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field);
        TableField field(c.field);
        kiv::BField read;
        ASSERT_TRUE(field.getValue(table, 0, read));
        EXPECT_EQ(read.toInt64(), c.value);
        long long fromField = 0;
        EXPECT_EQ(kiv::integerValueOf(read, fromField), c.inPlace);
        long long peeked = 0;
        EXPECT_EQ(field.peekInteger(table, 0, peeked), c.inPlace);
        if (c.inPlace) {
            EXPECT_EQ(fromField, c.value);
            EXPECT_EQ(peeked, c.value);
        }
    }
}
