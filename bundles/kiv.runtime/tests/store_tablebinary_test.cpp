/*
 * Checks the binary form of a table, both as exact bytes and by reading it back. A form holds a
 * leading number, three texts of which the first is the table's name, the object count with an id
 * and an information number per object, then the field count and, per field, its name and one cell
 * per object. A cell is a status byte, followed by a kind byte and the value unless the status is
 * 0. The second argument of read says whether fields unknown to the table are skipped or make the
 * read fail. Several tests compare the form before and after a refused read, since a failure must
 * leave the table as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/iprovider.h"
#include "kiv/store/tablemetamanager.h"
#include "kiv/store/tableobjectimpl.h"
#include "store_tablekit.h"
#include "tableform_testkit.h"

using kiv::BFieldDefine;
using kiv::BTable;
using kiv::ByteArray;
using kiv::data::Variant;
namespace type = kiv::type;

namespace {

using kivtest::appendInt;
using kivtest::appendText;
using kivtest::arrayOf;
using kivtest::Bytes;
using kivtest::bytesOf;
using kivtest::formOf;

// Writes to the store directly instead of through the table's setValue. The value is a parameter
// by copy, so the pointer from const_value() stays good during the call. A null result means that
// the write failed.
void set(BTable& table, int index, const std::wstring& field, Variant value) {
    bool changed = false;
    ASSERT_NE(
        table.data()->store()->setValue(index, field, value.type(), value.const_value(), changed),
        nullptr);
}

// Objects a and b with an int, a double and a wide text; b's text stays unset.
void fill(BTable& table, bool withText = true) {
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    table.setName(L"表一");
    ASSERT_TRUE(kivtest::addStoreField(table, L"n", "int32"));
    ASSERT_TRUE(kivtest::addStoreField(table, L"d", "double"));
    if (withText) {
        ASSERT_TRUE(kivtest::addStoreField(table, L"t", "wstring"));
    }
    ASSERT_TRUE(table.createByIdArray({"a", "b"}));
    // Four different bytes, so that a wrong byte order would show in the form.
    table.setObjectInformation(1, 0x01020304);
    set(table, 0, L"n", Variant(7));
    set(table, 0, L"n", Variant(-3));
    set(table, 1, L"d", Variant(2.5));
    if (withText) set(table, 0, L"t", Variant(std::wstring(L"größe 名")));
}

// A table holding one object whose unknown field "f" holds the next table, `depth` deep.
Bytes nested(int depth) {
    // Nothing has to be closed after an inner table: it is the last cell of the last field, so the
    // bytes of the outer tables end with it. A depth of 0 gives just the empty table appended
    // after the loop.
    Bytes out;
    for (int i = 0; i < depth; ++i) {
        appendInt(out, 20160616);
        appendText(out, "");
        appendText(out, "");
        appendText(out, "");
        appendInt(out, 1);
        appendText(out, "o");
        appendInt(out, 0);
        appendInt(out, 1);
        appendText(out, "f");
        // Head of the single cell: status 1, then kind 18, whose value is the table that the next
        // round or the final block appends.
        out.push_back(1);
        out.push_back(18);
    }
    // The innermost table has no objects and no fields, which ends the chain.
    appendInt(out, 20160616);
    for (int i = 0; i < 3; ++i) appendText(out, "");
    appendInt(out, 0);
    appendInt(out, 0);
    return out;
}

}  // namespace

TEST(TableBinaryTest, GoldenFormOfObjectsAndCells) {
    BTable table;
    fill(table, false);
    Bytes golden;
    appendInt(golden, 20160616);
    appendText(golden, "表一");
    appendText(golden, "");
    appendText(golden, "");
    // Two objects follow, each with its id and then its information: 0 for a, the number set by
    // fill for b.
    appendInt(golden, 2);
    appendText(golden, "a");
    appendInt(golden, 0);
    appendText(golden, "b");
    appendInt(golden, 0x01020304);
    appendInt(golden, 2);
    // Fields in name order: d, then n.
    appendText(golden, "d");
    // Object a has no d. An unset cell is this single byte, without kind or value.
    golden.push_back(0);
    // Cell of b: status 1, kind 9 and the eight bytes of the double 2.5, lowest byte first.
    const Bytes half = {1, 9, 0, 0, 0, 0, 0, 0, 0x04, 0x40};
    golden.insert(golden.end(), half.begin(), half.end());
    appendText(golden, "n");
    // Status 3 instead of 1, because fill writes this cell twice, first 7 and then -3. Kind 5 is
    // followed by -3 as four bytes, lowest first.
    const Bytes replaced = {3, 5, 0xFD, 0xFF, 0xFF, 0xFF};
    golden.insert(golden.end(), replaced.begin(), replaced.end());
    // Object b has no n.
    golden.push_back(0);
    EXPECT_EQ(formOf(table), golden);
}

TEST(TableBinaryTest, RoundTripKeepsObjectsValuesAndText) {
    BTable table;
    fill(table);
    const Bytes form = formOf(table);
    ByteArray in = arrayOf(form);
    BTable back;
    ASSERT_TRUE(back.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(kivtest::addStoreField(back, L"n", "int32"));
    ASSERT_TRUE(kivtest::addStoreField(back, L"d", "double"));
    ASSERT_TRUE(kivtest::addStoreField(back, L"t", "wstring"));
    ASSERT_TRUE(back.read(in, false));
    // The read must use up the form exactly, with no byte left over.
    EXPECT_EQ(in.getPosition(), in.getLength());
    EXPECT_EQ(back.name(), L"表一");
    unsigned information = 0;
    ASSERT_TRUE(back.getObjectInformation(1, information));
    EXPECT_EQ(information, 0x01020304u);
    std::string id;
    Variant::Value value{};
    uint8_t status = 0;
    ASSERT_NE(back.data()->store()->getValue(0, L"t", id, value, status, nullptr), nullptr);
    ASSERT_NE(value.wstr, nullptr);
    EXPECT_EQ(*value.wstr, L"größe 名");
    // Read values carry status 1 whatever bits they had.
    back.data()->store()->getValue(0, L"n", id, value, status, nullptr);
    EXPECT_EQ(value.i32, -3);
    EXPECT_EQ(status, 1);
    BTable again;
    ASSERT_TRUE(again.copyFrom(back));
    // The read turned the status 3 of this cell into 1. It has to be put back before the bytes can
    // equal the first form.
    ASSERT_TRUE(again.data()->store()->setFieldEditStatus(0, L"n", 3, true));
    // Copies start with information 0.
    ASSERT_TRUE(again.setObjectInformation(1, 0x01020304));
    EXPECT_EQ(formOf(again), form);
}

TEST(TableBinaryTest, TruncationAtEveryOffsetFailsAndKeepsTheTable) {
    BTable source;
    fill(source);
    const Bytes form = formOf(source);
    BTable target;
    fill(target);
    // Source and target are filled alike, so a partly applied read could go unnoticed. The
    // different name makes it visible.
    target.setName(L"keep");
    const Bytes before = formOf(target);
    // Runs from the empty input up to one byte short of the whole form. The same target takes all
    // of these reads and is compared once at the end.
    for (size_t cut = 0; cut < form.size(); ++cut) {
        ByteArray in = arrayOf(Bytes(form.begin(), form.begin() + cut));
        EXPECT_FALSE(target.read(in, true)) << cut;
    }
    EXPECT_EQ(formOf(target), before);
}

TEST(TableBinaryTest, RepeatedIdsAndUnknownFields) {
    Bytes head;
    appendInt(head, 20160616);
    for (int i = 0; i < 3; ++i) appendText(head, "");
    // Two objects that share the id x, and no fields: the repeated id is the one thing wrong with
    // this form.
    Bytes repeated = head;
    appendInt(repeated, 2);
    appendText(repeated, "x");
    appendInt(repeated, 0);
    appendText(repeated, "x");
    appendInt(repeated, 0);
    appendInt(repeated, 0);
    BTable table;
    fill(table);
    const Bytes before = formOf(table);
    ByteArray in = arrayOf(repeated);
    EXPECT_FALSE(table.read(in, true));
    EXPECT_EQ(formOf(table), before);

    // A reader without the field t skips its cells, or refuses the form.
    BTable narrow;
    ASSERT_TRUE(narrow.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(kivtest::addStoreField(narrow, L"n", "int32"));
    ASSERT_TRUE(kivtest::addStoreField(narrow, L"d", "double"));
    ByteArray refused = arrayOf(before);
    // With false, the unknown field t makes the read fail.
    EXPECT_FALSE(narrow.read(refused, false));
    ByteArray skipped = arrayOf(before);
    ASSERT_TRUE(narrow.read(skipped, true));
    // Skipping must step over the cells of t exactly. Since t comes last in name order, the end of
    // the form is reached only if that works.
    EXPECT_EQ(skipped.getPosition(), skipped.getLength());
    EXPECT_EQ(narrow.count(), 2);
    // The skipped field is not added to the reader.
    EXPECT_EQ(narrow.fieldCount(), 2);
}

TEST(TableBinaryTest, NestedTablesStopAtTheDepthLimit) {
    ByteArray shallow = arrayOf(nested(20));
    // Has no field f, so the nested tables belong to an unknown field. The depth limit has to hold
    // there too.
    BTable table;
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    EXPECT_TRUE(table.read(shallow, true));
    ByteArray deep = arrayOf(nested(kiv::TableObjectImpl::kMaxNesting + 5));
    EXPECT_FALSE(table.read(deep, true));
    // The one object comes from the shallow form, so the refused deep read did not replace it.
    EXPECT_EQ(table.count(), 1);
}

TEST(TableBinaryTest, CountsBeyondTheDataAreRefused) {
    // The largest signed 32-bit number, a number that is -1 when taken as signed, and a modest
    // one. The form ends right after the count, so even 1000 objects cannot be there.
    for (uint32_t count : {0x7FFFFFFFu, 0xFFFFFFFFu, 1000u}) {
        Bytes form;
        appendInt(form, 20160616);
        for (int i = 0; i < 3; ++i) appendText(form, "");
        appendInt(form, count);
        ByteArray in = arrayOf(form);
        BTable table;
        ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
        EXPECT_FALSE(table.read(in, true)) << count;
    }
}

TEST(TableBinaryTest, AFieldListedTwiceIsRefused) {
    // One object "a"; the field n with the int32 value given, listed once per value.
    auto formWith = [](std::initializer_list<unsigned char> values) {
        Bytes form;
        appendInt(form, 20160616);
        for (int i = 0; i < 3; ++i) appendText(form, "");
        appendInt(form, 1);
        appendText(form, "a");
        appendInt(form, 0);
        // The field count equals the number of cells written below, so {7, 8} announces two fields
        // and both are called n.
        appendInt(form, static_cast<uint32_t>(values.size()));
        for (unsigned char value : values) {
            appendText(form, "n");
            // Status 1, kind 5 and the value as the lowest of four bytes.
            const Bytes cell = {1, 5, value, 0, 0, 0};
            form.insert(form.end(), cell.begin(), cell.end());
        }
        return form;
    };
    BTable table;
    fill(table);
    // The single listing is read first to show that the form itself is valid, which leaves the
    // repetition as the reason for the refusal below. It also puts the 7 in place that must
    // survive.
    ByteArray once = arrayOf(formWith({7}));
    ASSERT_TRUE(table.read(once, true));
    const Bytes before = formOf(table);
    ByteArray twice = arrayOf(formWith({7, 8}));
    EXPECT_FALSE(table.read(twice, true));
    EXPECT_EQ(formOf(table), before);
}

TEST(TableBinaryTest, ARecordCellEmptiedByANilRecordHoldsNoPartOfTheFreedRecord) {
    BTable table;
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(kivtest::addStoreField(table, L"r", "record"));
    ASSERT_TRUE(table.createByIdArray({"a"}));
    kiv::data::Record point("point");
    point("x", true).set(1);
    set(table, 0, L"r", Variant(point));
    set(table, 0, L"r", Variant(kiv::data::Record::nil()));
    std::string id;
    Variant::Value value{};
    // Sets all bits beforehand, so the zero expected below must come from the store and not from
    // the initialization.
    value.i64 = -1;
    uint8_t status = 0;
    ASSERT_NE(table.data()->store()->getValue(0, L"r", id, value, status, nullptr), nullptr);
    EXPECT_EQ(value.u64, 0u) << "the emptied slot keeps bytes of the freed pointer";
    // The emptied cell takes a record again, and the table's end frees each record once.
    set(table, 0, L"r", Variant(point));
    // Takes the refilled cell through the binary form into a second table, where x of the record
    // must still be 1.
    ByteArray in = arrayOf(formOf(table));
    BTable back;
    ASSERT_TRUE(back.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(kivtest::addStoreField(back, L"r", "record"));
    ASSERT_TRUE(back.read(in, false));
    ASSERT_NE(back.data()->store()->getValue(0, L"r", id, value, status, nullptr), nullptr);
    ASSERT_NE(value.record, nullptr);
    EXPECT_EQ(value.record->getValueByName("x").toInt32(), 1);
}

TEST(TableBinaryTest, AWriteGivesTheSameBytesAndLeavesTheCallersMemoryStep) {
    BTable table;
    fill(table);
    // The smallest step, a middle one and about a million bytes. The step may change how the array
    // grows but not the bytes written, and the write must leave it as the caller set it.
    for (unsigned step : {1u, 64u, 1u << 20}) {
        ByteArray out(0, step);
        ASSERT_TRUE(table.write(out));
        EXPECT_EQ(out.getMemoryStep(), step);
        EXPECT_EQ(kivtest::bytesOf(out), formOf(table)) << step;
    }
}

// Values of their field's own kind are read as a variant reads them (a bool byte as 0 or 1),
// a value of another kind is converted as a write converts it.
TEST(TableBinaryTest, StoredValuesOfTheFieldsKindAndOfOtherKinds) {
    const auto header = [](Bytes& form) {
        appendInt(form, 20160616);
        for (int i = 0; i < 3; ++i) appendText(form, "");
        appendInt(form, 1);
        appendText(form, "a");
        appendInt(form, 0);
        appendInt(form, 4);
    };
    // Appends a field name and its one cell; a single cell is enough because the form has one
    // object. The kind is a parameter so that it can differ from the type of the field in the
    // table.
    const auto cell = [](Bytes& form, const char* field, unsigned char kind, const Bytes& value) {
        appendText(form, field);
        form.push_back(1);
        form.push_back(kind);
        form.insert(form.end(), value.begin(), value.end());
    };
    Bytes stored;
    header(stored);
    // The byte 2 is not a proper bool. It reads as true and is written back as 1.
    cell(stored, "b", 8, {2});
    // These bytes are 0x0134D87B, lowest first, which is 20240507.
    cell(stored, "d", 20, {0x7B, 0xD8, 0x34, 0x01});
    cell(stored, "i", 5, {0xF9, 0xFF, 0xFF, 0xFF});
    // Kind 3 holds two bytes, 0x012C or 300, while the field is an int32. The value is converted,
    // so the form written later has kind 5 and four bytes.
    cell(stored, "s", 3, {0x2C, 0x01});
    BTable table;
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(kivtest::addStoreField(table, L"b", "bool"));
    ASSERT_TRUE(kivtest::addStoreField(table, L"d", "date"));
    ASSERT_TRUE(kivtest::addStoreField(table, L"i", "int32"));
    ASSERT_TRUE(kivtest::addStoreField(table, L"s", "int32"));
    ByteArray in = arrayOf(stored);
    ASSERT_TRUE(table.read(in, false));
    bool flag = false;
    ASSERT_TRUE(table.getValue(0, L"b", flag));
    EXPECT_TRUE(flag);
    kiv::Date day(0);
    ASSERT_TRUE(table.getValue(0, L"d", day));
    EXPECT_EQ(day.value(), 20240507);
    int number = 0;
    ASSERT_TRUE(table.getValue(0, L"i", number));
    EXPECT_EQ(number, -7);
    ASSERT_TRUE(table.getValue(0, L"s", number));
    EXPECT_EQ(number, 300);
    Bytes written;
    header(written);
    cell(written, "b", 8, {1});
    cell(written, "d", 20, {0x7B, 0xD8, 0x34, 0x01});
    cell(written, "i", 5, {0xF9, 0xFF, 0xFF, 0xFF});
    cell(written, "s", 5, {0x2C, 0x01, 0, 0});
    EXPECT_EQ(formOf(table), written);
}

// Past the write's block of cells: every cell in place, set or not, across the block edges.
TEST(TableBinaryTest, ALongColumnIsWrittenCellByCell) {
    constexpr int kRows = 2500;
    BTable table;
    kivtest::makeOneFieldTable(table, L"n", "int32", kRows);
    for (int i = 0; i < kRows; ++i) {
        // Leaves the cells 3, 10, 17 and so on unset, so gaps fall at changing places in the
        // column.
        if (i % 7 != 3) {
            ASSERT_TRUE(table.setValue(i, L"n", i * 1000 - 5));
        }
    }
    Bytes expected;
    kivtest::appendObjectsHeader(expected, kRows);
    appendInt(expected, 1);
    appendText(expected, "n");
    for (int i = 0; i < kRows; ++i) {
        if (i % 7 == 3) {
            expected.push_back(0);
            continue;
        }
        expected.push_back(1);
        expected.push_back(5);
        // The cast keeps the bits of a negative number: row 0 holds -5.
        appendInt(expected, static_cast<uint32_t>(i * 1000 - 5));
    }
    EXPECT_EQ(formOf(table), expected);
}

TEST(TableBinaryTest, ManyObjectsWithTextsOfEveryKindReadBackByteForByte) {
    // Empty, plain ASCII, Chinese, a character beyond 16 bits and a long text of 300 characters.
    const std::wstring texts[] = {L"", L"open", L"检修第12号泵站的阀门", L"a\U0001F600",
                                  std::wstring(300, L'温')};
    constexpr int kRows = 600;
    // Returns a bool instead of asserting inside, so the callers can stop the test when the setup
    // fails.
    const auto withTextFields = [](BTable& table) {
        return table.create(kiv::BTABLE_BASE) && kivtest::addStoreField(table, L"t", "wstring") &&
               kivtest::addStoreField(table, L"s", "string");
    };
    BTable table;
    ASSERT_TRUE(withTextFields(table));
    ASSERT_TRUE(table.resize(kRows));
    for (int i = 0; i < kRows; ++i) {
        // The gaps repeat after 6 rows and the texts after 5, so each text lands in unset as well
        // as in set rows.
        if (i % 6 == 5) continue;  // unset
        const std::wstring& text = texts[i % 5];
        ASSERT_TRUE(table.setValue(i, L"t", text));
        // Lengths run from 0 to 39 and start again, so row 40 holds an empty string once more.
        ASSERT_TRUE(table.setValue(i, L"s", std::string(static_cast<size_t>(i % 40), 'n')));
    }
    const Bytes form = formOf(table);
    BTable back;
    ASSERT_TRUE(withTextFields(back));
    ByteArray in = arrayOf(form);
    ASSERT_TRUE(back.read(in, false));
    ASSERT_EQ(back.count(), kRows);
    for (int i = 0; i < kRows; ++i) {
        const std::string id = table.objectId(i);
        ASSERT_EQ(back.objectId(i), id);
        // Looks up the id the other way round, which proves that the read also rebuilt the way
        // from id to index.
        ASSERT_EQ(back.objectIndex(id), i);
        std::string cellId;
        Variant::Value value{};
        uint8_t status = 0;
        ASSERT_NE(back.data()->store()->getValue(i, L"t", cellId, value, status, nullptr), nullptr);
        // Bit 0 of the status tells set from unset. Row 0 holds an empty text and must still count
        // as set.
        ASSERT_EQ((status & 1) != 0, i % 6 != 5) << i;
        if ((status & 1) == 0) continue;
        ASSERT_NE(value.wstr, nullptr) << i;
        EXPECT_EQ(*value.wstr, texts[i % 5]) << i;
    }
    // Covers the s column too, which the loop does not look at. No status needs mending here,
    // because each cell was written once and so already had the 1 that a read gives.
    EXPECT_EQ(formOf(back), form);
}

TEST(TableBinaryTest, ObjectsWithoutIdsMayRepeatInAForm) {
    Bytes form;
    appendInt(form, 20160616);
    for (int i = 0; i < 3; ++i) appendText(form, "");
    appendInt(form, 3);
    // Two objects without an id around one with the id x. A repeated x is refused in an earlier
    // test, but a missing id may occur more than once.
    for (const char* id : {"", "x", ""}) {
        appendText(form, id);
        appendInt(form, 0);
    }
    appendInt(form, 0);
    BTable table;
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    ByteArray in = arrayOf(form);
    ASSERT_TRUE(table.read(in, true));
    EXPECT_EQ(table.count(), 3);
    EXPECT_EQ(table.objectIndex("x"), 1);
    // Among the objects without an id, the lookup gives the first one.
    EXPECT_EQ(table.objectIndex(""), 0);
}
