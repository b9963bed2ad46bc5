/*
 * Checks the object handle, which pairs a table with an object id and finds the object by that id
 * whenever a value is read or written. Because the id is what binds it, the handle survives
 * changes of position and even the removal and return of its object. Its inner table handle is
 * registered as a holder with the table's data, and assignment, copying and reset have to keep
 * that registration right. Most tests start from the same four objects, and a text preset to
 * "kept" shows that a failed read leaves the output alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kiv/base/datetime.h"
#include "kiv/data/record.h"
#include "kiv/store/bfield.h"
#include "kiv/store/bfielddefine.h"
#include "kiv/store/bobject.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/iprovider.h"
#include "kiv/store/tablemetamanager.h"
#include "kiv/store/tableobjectimpl.h"
#include "store_tablekit.h"

using kiv::BObject;
using kiv::BTable;

namespace {

// Objects a, b, c, d with an int "n" of 10 times the position and a text "t" of "t" and it.
void fillFourObjects(BTable& table) {
    // Fatal assertions return from this function only, which is why it is void; the calling test
    // goes on after a failure here.
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(kivtest::addStoreField(table, L"n", "int32"));
    ASSERT_TRUE(kivtest::addStoreField(table, L"t", "wstring"));
    ASSERT_TRUE(table.createByIdArray({"a", "b", "c", "d"}));
    for (int i = 0; i < 4; ++i) {
        // So object "c", at index 2, holds the number 20 and the text "t2".
        ASSERT_TRUE(table.setValue(i, L"n", 10 * i));
        ASSERT_TRUE(table.setValue(i, L"t", "t" + std::to_string(i)));
    }
}

std::string textOf(const BObject& object) {
    // The starting "?" keeps a failed read apart from a successful read of an empty text.
    std::string text = "?";
    EXPECT_TRUE(object.getValue(L"t", text));
    return text;
}

int numberAt(const BTable& table, int index) {
    kiv::BField field;
    EXPECT_TRUE(table.getValue(index, L"n", field));
    return field.toInt32();
}

}  // namespace

TEST(TableObjectTest, UnboundObjectRefusesEverything) {
    BObject object;
    EXPECT_FALSE(object.isValid());
    EXPECT_FALSE(object.setValue(L"n", 1));
    std::string text = "kept";
    EXPECT_FALSE(object.getValue(L"t", text));
    EXPECT_EQ(text, "kept");
    // A table without the id, and an id without a table.
    BTable table;
    fillFourObjects(table);
    EXPECT_FALSE(BObject(table, std::string()).isValid());
    EXPECT_FALSE(BObject(table, std::string()).setValue(L"n", 1));
    EXPECT_FALSE(BObject(BTable(), "a").isValid());
    // Being valid takes a table with data and an id that is not empty. Whether the object exists
    // is not part of it: "zz" is valid here, yet reading from it fails.
    EXPECT_TRUE(BObject(table, "zz").isValid());
    EXPECT_FALSE(BObject(table, "zz").getValue(L"t", text));
}

TEST(TableObjectTest, GetObjectBindsByIdAndFollowsTheObject) {
    BTable table;
    fillFourObjects(table);
    BObject object;
    // Four objects have the indexes 0 to 3, so -1 and 4 are the nearest misses, and a miss leaves
    // the handle unbound.
    EXPECT_FALSE(table.getObject(-1, object));
    EXPECT_FALSE(table.getObject(4, object));
    EXPECT_FALSE(object.isValid());
    ASSERT_TRUE(table.getObject(2, object));
    EXPECT_EQ(object.objectId(), "c");
    EXPECT_TRUE(object.table().is(table));
    EXPECT_EQ(textOf(object), "t2");

    // Removing an object in front moves it to index 1; the handle still reads it.
    ASSERT_TRUE(table.remove(0, false));
    EXPECT_EQ(textOf(object), "t2");
    ASSERT_TRUE(object.setValue(L"n", 21));
    EXPECT_EQ(numberAt(table, 1), 21);
    // The table now holds b, c, d and e. The index is looked up from the id again, since a kept
    // index may be out of date after a change.
    ASSERT_TRUE(table.appendObjectById("e") >= 0);
    EXPECT_EQ(numberAt(table, table.objectIndex(object.objectId())), 21);

    // Removed: still valid, but reads and writes fail until the id is back.
    ASSERT_TRUE(table.remove(table.objectIndex("c"), true));
    EXPECT_TRUE(object.isValid());
    std::string text = "kept";
    EXPECT_FALSE(object.getValue(L"t", text));
    EXPECT_EQ(text, "kept");
    EXPECT_FALSE(object.setValue(L"n", 1));
    // After the removal b, d and e remain, so the returning "c" gets index 3. It is a new object
    // under the old id, and its text starts empty.
    ASSERT_EQ(table.appendObjectById("c"), 3);
    EXPECT_EQ(textOf(object), "");
    ASSERT_TRUE(object.setValue(L"t", "again"));
    EXPECT_EQ(textOf(object), "again");
    EXPECT_EQ(table.objectIndex("c"), 3);
}

TEST(TableObjectTest, ValueFormsForwardToTheTable) {
    BTable table;
    fillFourObjects(table);
    BObject object(table, "b");
    EXPECT_TRUE(object.setValue(L"t", L"名字"));
    std::wstring wide;
    ASSERT_TRUE(object.getValue(L"t", wide));
    EXPECT_EQ(wide, L"名字");
    EXPECT_TRUE(object.setValue(L"t", std::string("abc")));
    std::string narrow;
    ASSERT_TRUE(object.getValue(L"t", narrow));
    EXPECT_EQ(narrow, "abc");
    EXPECT_FALSE(object.setValue(L"t", static_cast<const char*>(nullptr)));
    // A fraction is cut off, not rounded, on its way into an integer field: 2.9 becomes 2.
    EXPECT_TRUE(object.setValue(L"n", 2.9));
    EXPECT_EQ(numberAt(table, 1), 2);
    EXPECT_FALSE(object.setValue(L"missing", 1));
    // A number field does not read into a text.
    EXPECT_TRUE(object.setValue(L"n", true));
    EXPECT_EQ(numberAt(table, 1), 1);
    narrow = "kept";
    EXPECT_FALSE(object.getValue(L"n", narrow));
    EXPECT_EQ(narrow, "kept");

    // Read only stops writes through the handle as well, while reads go on and still give the 1
    // stored before.
    table.setReadOnly(true);
    EXPECT_FALSE(object.setValue(L"n", 5));
    EXPECT_EQ(numberAt(table, 1), 1);
}

TEST(TableObjectTest, AssignmentMovesTheHolderRegistration) {
    BTable first;
    fillFourObjects(first);
    BTable second;
    fillFourObjects(second);
    // Both tables are filled alike, so this text tells which one a handle reads.
    ASSERT_TRUE(second.setValue(0, L"t", "99"));
    BObject object(first, "a");
    ASSERT_TRUE(first.data()->isHolder(&object.table()));

    // Self-assignment must not end with the registration dropped, as could happen if the old table
    // were released before the new one is taken.
    object = object;
    EXPECT_EQ(object.objectId(), "a");
    EXPECT_TRUE(first.data()->isHolder(&object.table()));

    const BObject other(second, "a");
    object = other;
    EXPECT_EQ(textOf(object), "99");
    // The holder is known by the address of the handle's own table member. Assignment must
    // therefore take that address off the first table's data and enter it with the second's.
    EXPECT_FALSE(first.data()->isHolder(&object.table()));
    EXPECT_TRUE(second.data()->isHolder(&object.table()));

    BObject copy(object);
    EXPECT_TRUE(copy.table().is(second));
    copy.reset(first, "d");
    EXPECT_EQ(textOf(copy), "t3");
    EXPECT_TRUE(first.data()->isHolder(&copy.table()));
}

TEST(TableObjectTest, ReleasedTableInvalidatesTheObject) {
    auto table = std::make_unique<BTable>();
    fillFourObjects(*table);
    BObject object(*table, "a");
    ASSERT_TRUE(object.isValid());
    // The handle does not keep the data alive. When the owning table goes, the handle loses its
    // data and refuses reads and writes instead of reaching into freed memory.
    table.reset();
    EXPECT_FALSE(object.isValid());
    EXPECT_FALSE(object.table().hasData());
    std::string text = "kept";
    EXPECT_FALSE(object.getValue(L"t", text));
    EXPECT_FALSE(object.setValue(L"n", 1));
}

TEST(TableObjectTest, EveryValueKindRoundTrips) {
    BTable table;
    fillFourObjects(table);
    ASSERT_TRUE(kivtest::addStoreField(table, L"u8", "uint8"));
    ASSERT_TRUE(kivtest::addStoreField(table, L"i64", "int64"));
    ASSERT_TRUE(kivtest::addStoreField(table, L"f", "float"));
    ASSERT_TRUE(kivtest::addStoreField(table, L"day", "date"));
    ASSERT_TRUE(kivtest::addStoreField(table, L"rec", "record"));
    BObject object;
    ASSERT_TRUE(table.getObject(3, object));

    // The values test the width of their fields: 200 does not fit a signed byte, 1 << 40 does not
    // fit 32 bits, and 1.5 is exact in a float, so it can be compared with ==.
    EXPECT_TRUE(object.setValue(L"u8", static_cast<unsigned char>(200)));
    EXPECT_TRUE(object.setValue(L"i64", 1LL << 40));
    EXPECT_TRUE(object.setValue(L"f", 1.5f));
    EXPECT_TRUE(object.setValue(L"day", kiv::Date(20240131)));
    kiv::data::Record record("r");
    record.setValueByName("k", 7);
    EXPECT_TRUE(object.setValue(L"rec", record));

    unsigned char u8 = 0;
    long long i64 = 0;
    float f = 0;
    kiv::Date day;
    kiv::data::Record back("other");
    int n = 0;
    ASSERT_TRUE(object.getValue(L"u8", u8));
    ASSERT_TRUE(object.getValue(L"i64", i64));
    ASSERT_TRUE(object.getValue(L"f", f));
    ASSERT_TRUE(object.getValue(L"day", day));
    ASSERT_TRUE(object.getValue(L"rec", back));
    ASSERT_TRUE(object.getValue(L"n", n));
    EXPECT_EQ(u8, 200);
    EXPECT_EQ(i64, 1LL << 40);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(day.value(), 20240131);
    int k = 0;
    EXPECT_TRUE(back.getValueByName("k", k));
    EXPECT_EQ(k, 7);
    // The handle is bound to index 3, whose number was filled with 10 * 3.
    EXPECT_EQ(n, 30);
    // A record does not go into a number field.
    EXPECT_FALSE(object.setValue(L"n", record));
}
