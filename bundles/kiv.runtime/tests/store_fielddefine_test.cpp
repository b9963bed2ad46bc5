/*
 * Checks BTableMetaDefine as an ordered list of uniquely named columns: inserting, removing,
 * finding by name, index or table, loading by id and matching against a registered definition.
 * Most tests fill a list with fillAbc(), change it and compare the names that columnOrder() reads
 * back. Columns can also refer to a BTable, and these lose their data when the table's creator
 * goes. Refused calls answer with an invalid definition, false or -1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kiv/data/record.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/tablemetamanager.h"

using kiv::BFieldDefine;
using kiv::BMetaDefine;
using kiv::BTable;
using kiv::BTableMetaDefine;
using kiv::getMetaManager;
using kiv::data::Variant;
namespace type = kiv::type;

namespace {

const kiv::BTableMetaMetaDefine* builtIn(const char* id) {
    return &getMetaManager().getMetaMetaDefine(std::string(id));
}

BFieldDefine column(const std::wstring& name, const char* valueType = "int32") {
    return BFieldDefine(BTable::nil(), name, builtIn(valueType), std::wstring(), true, false);
}

// Columns a, b, c at 0, 1, 2.
void fillAbc(BTableMetaDefine& meta) {
    // An index equal to the count appends, so the names land in the order listed.
    for (const wchar_t* name : {L"a", L"b", L"c"}) meta.set(meta.count(), column(name));
}

std::vector<std::wstring> columnOrder(const BTableMetaDefine& meta) {
    std::vector<std::wstring> names;
    meta.fields(names);
    return names;
}

}  // namespace

TEST(FieldDefineTest, SetClampsTheIndexAndMovesTheColumnsBehind) {
    struct Case {
        int index;
        std::vector<std::wstring> order;
    };
    // Index -5 is treated as 0 and 10 as 3, the end of the list. Index 1 pushes b and c back by
    // one.
    const Case cases[] = {
        {-5, {L"n", L"a", L"b", L"c"}},
        {1, {L"a", L"n", L"b", L"c"}},
        {10, {L"a", L"b", L"c", L"n"}},
    };
    for (const Case& c : cases) {
        BTableMetaDefine meta;
        fillAbc(meta);
        const BFieldDefine& stored = meta.set(c.index, column(L"n"));
        ASSERT_TRUE(stored.isValid()) << c.index;
        EXPECT_EQ(columnOrder(meta), c.order) << c.index;
    }
}

// Names are unique whatever the type: the double b is refused and the held b stays int32. The
// invalid return value is the sign of refusal, and a nil column gets the same answer.
TEST(FieldDefineTest, SetOfAHeldNameChangesNothing) {
    BTableMetaDefine meta;
    fillAbc(meta);
    EXPECT_FALSE(meta.set(0, column(L"b", "double")).isValid());
    EXPECT_EQ(meta.count(), 3);
    EXPECT_EQ(meta.find(L"b").type(), type::TYPE_INT32);
    EXPECT_FALSE(meta.set(0, BFieldDefine::nil()).isValid());
}

TEST(FieldDefineTest, RemoveClosesTheGapAndHandsTheDefinitionBack) {
    BTableMetaDefine meta;
    fillAbc(meta);
    std::unique_ptr<BFieldDefine> taken;
    // remove() returns the index the column had, or -1 for an unknown name. With the second
    // argument the caller becomes the owner of the removed definition.
    EXPECT_EQ(meta.remove(L"a", &taken), 0);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->name(), L"a");
    EXPECT_EQ(columnOrder(meta), (std::vector<std::wstring>{L"b", L"c"}));
    EXPECT_EQ(meta.remove(L"missing"), -1);
    // The taken definition goes back in, as the object store moves a column.
    EXPECT_TRUE(meta.set(1, *taken).isValid());
    EXPECT_EQ(columnOrder(meta), (std::vector<std::wstring>{L"b", L"a", L"c"}));
    // Putting a back at 1 moved c to 2, so 2 is now the last index and 3 finds nothing.
    EXPECT_EQ(meta.find(2).name(), L"c");
    EXPECT_FALSE(meta.find(3).isValid());
}

// A name is cut at the first * or @ before the look-up, so value@x*y finds value. What remains
// must match a whole column name: @x leaves nothing, and val is just a prefix.
TEST(FieldDefineTest, PartNamesFindTheDynamicColumn) {
    BTableMetaDefine meta;
    meta.set(0, column(L"value"));
    for (const wchar_t* name : {L"value", L"value*", L"value@", L"value@x", L"value@x*y"})
        EXPECT_EQ(meta.find(name).name(), L"value") << name;
    EXPECT_FALSE(meta.find(L"@x").isValid());
    EXPECT_FALSE(meta.find(L"val").isValid());
    EXPECT_FALSE(meta.findWithRef(L"owner.name").isValid());
}

TEST(FieldDefineTest, DefaultValuesConvertToTheColumnsType) {
    BTableMetaDefine meta;
    fillAbc(meta);
    // find() hands out a const reference. The cast is sound because the column lives in a list
    // that is not const.
    BFieldDefine& a = const_cast<BFieldDefine&>(meta.find(L"a"));
    EXPECT_TRUE(a.setDefaultValue(Variant(std::wstring(L"12"))));
    EXPECT_EQ(a.defaultValue().type(), type::TYPE_INT32);
    EXPECT_EQ(a.defaultValue().const_value().i32, 12);
    // A failed conversion returns false and leaves an int32 0, so the earlier default of 12 is
    // lost.
    EXPECT_FALSE(a.setDefaultValue(Variant(std::wstring(L"twelve"))));
    EXPECT_EQ(a.defaultValue().const_value().i32, 0);
    Variant::Value raw{};
    raw.d = 7.9;
    EXPECT_TRUE(a.setDefaultValue(type::TYPE_DOUBLE, raw));
    EXPECT_EQ(a.defaultValue().const_value().i32, 7);
    // An unknown type clears the default and counts as success, whatever raw holds.
    EXPECT_TRUE(a.setDefaultValue(type::TYPE_UNKNOW, raw));
    EXPECT_EQ(a.defaultValue().type(), type::TYPE_UNKNOW);
    // The nil definition is shared, so a default stored in it would show up wherever nil is
    // returned.
    EXPECT_FALSE(const_cast<BFieldDefine&>(BFieldDefine::nil()).setDefaultValue(Variant(1)));
}

TEST(FieldDefineTest, ColumnsHoldTheirTablesAndLetGoWhenTheCreatorDoes) {
    // Held by pointer so that the creating table can be destroyed midway while the columns still
    // refer to it.
    auto owner = std::make_unique<BTable>();
    ASSERT_TRUE(owner->create(kiv::BTABLE_BASE));
    BTable source;
    source.create(kiv::BTABLE_BASE);
    BTableMetaDefine meta;
    meta.set(0, BFieldDefine(BTable::nil(), L"owner", *owner, std::wstring(), true, false,
                             kiv::BFIELD_SINGLE_REFERENCE, L"app.meta.Site"));
    meta.set(1, BFieldDefine(BTable::nil(), L"all", *owner, std::wstring(), true, false,
                             kiv::BFIELD_TABLE_REFERENCE, L"app.meta.Site"));
    // The flag chooses the kind of reference: true finds the single reference, false the table
    // reference, though both point at the same table. Their defaults differ too, as the single
    // reference has none and the table reference has a uint64.
    EXPECT_EQ(meta.find(*owner, true).name(), L"owner");
    EXPECT_EQ(meta.find(*owner, false).name(), L"all");
    EXPECT_EQ(meta.find(L"owner").defaultValue().type(), type::TYPE_UNKNOW);
    EXPECT_EQ(meta.find(L"all").defaultValue().type(), type::TYPE_UINT64);
    meta.setTable(source);
    EXPECT_TRUE(meta.find(L"owner").source().is(source));
    BTableMetaDefine copy(meta);
    EXPECT_TRUE(copy.find(L"all").table().is(*owner));
    // Destroying the creator must reach the columns of the original list and of the copy. A copied
    // column that missed this would be left with a dead table.
    owner.reset();
    EXPECT_FALSE(meta.find(L"owner").table().hasData());
    EXPECT_FALSE(copy.find(L"all").table().hasData());
}

// A failed load is not without effect: the three old columns are gone and the new id is kept, so
// the list is empty but still says what was asked for.
TEST(FieldDefineTest, LoadOfAnUnknownIdKeepsTheId) {
    BTableMetaDefine meta;
    fillAbc(meta);
    EXPECT_FALSE(meta.load(L"fd.none.Nothing.meta.X"));
    EXPECT_EQ(meta.count(), 0);
    EXPECT_EQ(meta.id(), L"fd.none.Nothing.meta.X");
    EXPECT_FALSE(const_cast<BTableMetaDefine&>(BTableMetaDefine::nil()).load(L"x"));
}

TEST(FieldDefineTest, LoadTakesTheFieldsInIndexOrderAndMatchesTheirDefinition) {
    kiv::data::Record record("meta");
    // The names are out of alphabetical order on purpose, so a list sorted by name would fail the
    // check below.
    for (const wchar_t* name : {L"z", L"m", L"a"}) {
        kiv::data::Record& field = record.push("field");
        field.setValueByName("name", std::wstring(name));
        field.setValueByName("metameta", std::wstring(L"double"));
    }
    bool loaded = false;
    // Registers the record under its id in the shared manager, which is where load() finds it.
    const BMetaDefine& define =
        getMetaManager().createMetaDefine(L"fd.dynamic.Order", record, loaded);
    ASSERT_TRUE(loaded);
    BTableMetaDefine meta;
    ASSERT_TRUE(meta.load(L"fd.dynamic.Order"));
    EXPECT_EQ(columnOrder(meta), (std::vector<std::wstring>{L"z", L"m", L"a"}));
    EXPECT_TRUE(meta.match(define));
    meta.remove(L"m");
    // The column m returns to its old place as int32 instead of double. Names and order agree
    // again, so the type alone makes match() fail.
    meta.set(1, column(L"m"));
    EXPECT_FALSE(meta.match(define));
}
