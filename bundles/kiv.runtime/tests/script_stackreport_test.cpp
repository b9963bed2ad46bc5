/*
 * Checks what describeValue records about Lua values that hold tables, trees, dates and records. A
 * test pushes a value, describeTop turns it into a single entry of report_ and pops it, and the
 * test compares that entry with an expected record or reads its properties. The reference
 * describeTop returns points into report_, which the next describeTop clears, so a description has
 * to be read before the next one is made.
 */
#include <gtest/gtest.h>

#include <string>

#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/script/lua/dateboxes.h"
#include "kiv/script/lua/luaboxes.h"
#include "kiv/script/lua/storeboxes.h"
#include "kiv/script/lualock.h"
#include "kiv/script/luamethods.h"
#include "kiv/script/stackreport.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreeview.h"
#include "store_treekit.h"

namespace {

using kiv::data::Record;

class ScriptStackReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        L = luaL_newstate();
        luaL_openlibs(L);
        for (const char* type :
             {"kiv.record", "kiv.table", "kiv.tree", "kiv.date", "kiv.time", "kiv.datetime"}) {
            // The final 0 keeps the module out of the globals, so values enter these tests through
            // the push functions. luaL_requiref still leaves the module on the stack, hence the
            // pop.
            luaL_requiref(L, type, kiv::lua::typeOpener(type), 0);
            lua_pop(L, 1);
        }
    }
    void TearDown() override { lua_close(L); }

    // Describes the value on top of the stack under the name "v" and pops it.
    const Record& describeTop() {
        report_.clear();
        kiv::lua::describeValue(L, -1, "v", report_);
        lua_pop(L, 1);
        // One described value must add exactly one entry, whatever is nested inside it.
        EXPECT_EQ(report_.count(), 1u);
        return report_.at(0);
    }
    // The value description as record text, for whole-record comparisons.
    static std::string text(const Record& record) {
        std::string out;
        record.writeToString(out);
        return out;
    }

    // Held from before SetUp until after TearDown, so the tests use L without taking the lock
    // themselves.
    kiv::lua::ScriptLockGuard hold;
    lua_State* L = nullptr;
    Record report_;
};

// A tree: a root with two children, the first of which has one child of its own.
kiv::BTree makeTree() {
    kiv::ByteArray bytes;
    // Writes one node as the byte 1 followed by its number of children; the children's own nodes
    // come right after it.
    auto node = [&](int32_t children) {
        bytes.write(static_cast<unsigned char>(1));
        bytes.write(children);
    };
    // Depth first, the counts 2, 1, 0, 0 stand for the root, its first child, the grandchild and
    // the second child.
    node(2);
    node(1);
    node(0);
    node(0);
    // Writing has moved the position forward, and read starts from the position.
    bytes.setPosition(0);
    kiv::BTree tree;
    tree.create();
    EXPECT_TRUE(tree.read(bytes));
    return tree;
}

TEST_F(ScriptStackReportTest, LiveTableIsDescribedWithItsContents) {
    // On the heap, so that the test can end the table's life while Lua values still refer to it.
    auto* owner = new kiv::BTable;
    ASSERT_TRUE(owner->create(kiv::BTABLE_BASE));
    owner->setName(L"rows");
    kiv::lua::pushTable(L, *owner);
    lua_pushvalue(L, -1);  // kept for after the owner is gone

    Record golden("v");
    kiv::ByteArray bytes;
    ASSERT_TRUE(owner->write(bytes));
    golden.setValueByName("type", 10);
    // The table's written form goes under the empty name; the name given to the table gets no
    // property of its own.
    golden.setValueByName("", bytes);
    golden.setValueByName("handle", static_cast<long long>(owner->handle()));
    golden.setValueByName("metaid", std::wstring());
    golden.setValueByName("size", 0);
    EXPECT_EQ(text(describeTop()), text(golden));

    // A table that is gone is described by its type alone.
    delete owner;
    // This describes the copy left by lua_pushvalue. One property means that no handle, size or
    // contents remain, only the type.
    const Record& gone = describeTop();
    EXPECT_EQ(gone.getValueByName("type").toInt32(), 10);
    EXPECT_EQ(gone.propertyCount(), 1u);
}

TEST_F(ScriptStackReportTest, TreeIsDescribedWithAllItsLevels) {
    kiv::BTree tree = makeTree();
    kiv::lua::pushTree(L, tree);

    Record exported;
    // push answers the new child, so the chained call makes the first child and the grandchild,
    // and the next push makes the second child, the same shape as makeTree.
    exported.push("").push("");
    exported.push("");
    kiv::ByteArray bytes;
    exported.write(bytes);
    Record golden("v");
    golden.setValueByName("type", 14);
    // The size counts nodes on all levels with the root included: 1 + 2 + 1 = 4.
    golden.setValueByName("size", 4);
    golden.setValueByName("metaid", std::wstring());
    golden.setValueByName("", bytes);
    EXPECT_EQ(text(describeTop()), text(golden));

    // A tree value without a node has no contents.
    kiv::lua::pushTree(L, kiv::BTree::nil());
    const Record& empty = describeTop();
    EXPECT_EQ(empty.getValueByName("size").toInt32(), 0);
    EXPECT_FALSE(empty.getValueByName("").isValueValid());
}

TEST_F(ScriptStackReportTest, TreeWithValuesCarriesItsMetaIdAndValues) {
    kiv::BTreeView view;
    // The meta definition comes first, because it gives the root the field n that is set below.
    ASSERT_TRUE(view.setHeaderMetaDefine(kivtest::itemMeta()));
    view.root().setId("root");
    ASSERT_TRUE(view.root().setValue(L"n", 5));
    view.root().addFreeNode(kivtest::itemMeta(), "child").setValue(L"s", std::string("x"));
    kiv::lua::pushTree(L, view.root());

    // Here metaid is filled and the size is 2, the root and its free child. The contents are read
    // back into a record, where node ids have become keywords and child nodes child records.
    const Record& described = describeTop();
    EXPECT_EQ(described.getValueByName("metaid").toWString(), kivtest::itemMeta());
    EXPECT_EQ(described.getValueByName("size").toInt32(), 2);
    Record exported;
    kiv::ByteArray bytes;
    ASSERT_TRUE(described.getValueByName("", bytes));
    bytes.setPosition(0);
    ASSERT_TRUE(exported.read(bytes));
    EXPECT_EQ(exported.keyword(), "root");
    EXPECT_EQ(exported.getValueByName("n").toInt32(), 5);
    ASSERT_EQ(exported.count(), 1u);
    EXPECT_EQ(exported.at(0u).keyword(), "child");
    EXPECT_EQ(exported.at(0u).getValueByName("s").toString(), "x");
}

TEST_F(ScriptStackReportTest, TablesNestStoreValuesAndSkipKeysWithoutText) {
    kiv::lua::pushDate(L, kiv::Date(20240229));
    lua_setglobal(L, "d");
    kiv::lua::pushTree(L, makeTree());
    lua_setglobal(L, "t");
    // The table a ends up with six keys. when, tree and b are described; true, the empty table and
    // the function print are not. The field up leads back to a, which makes a cycle.
    ASSERT_EQ(luaL_dostring(L,
                            "local a = {when = d, tree = t, [true] = 1, [{}] = 2, [print] = 3}\n"
                            "a.b = {up = a}\n"
                            "return a"),
              LUA_OK)
        << lua_tostring(L, -1);
    const Record& table = describeTop();
    EXPECT_EQ(table.getValueByName("type").toInt32(), 7);
    ASSERT_EQ(table.count(), 3u);  // keys that are neither strings nor numbers are left out
    const Record& when = table.at("when");
    ASSERT_TRUE(when.isValid());
    EXPECT_EQ(when.getValueByName("type").toInt32(), 12);
    EXPECT_EQ(when.getValueByName("").toDate().value(), 20240229);
    EXPECT_EQ(table.at("tree").getValueByName("size").toInt32(), 4);
    // A table reached again through another one ends the walk there.
    const Record& up = table.at("b").at("up");
    // The repeated table keeps its type but has no children, which is what stops the walk from
    // going round a and b endlessly.
    ASSERT_TRUE(up.isValid());
    EXPECT_EQ(up.getValueByName("type").toInt32(), 7);
    EXPECT_EQ(up.count(), 0u);
}

TEST_F(ScriptStackReportTest, RecordIsDescribedWhileItLives) {
    auto* record = new Record("r");
    record->push("child");
    // The Lua value does not take the record over: the test deletes it itself further down.
    kiv::lua::pushRecord(L, *record, false);
    lua_pushvalue(L, -1);
    const Record& live = describeTop();
    EXPECT_EQ(live.getValueByName("type").toInt32(), 9);
    // Only children are counted here, so a record with one child gives 1, whereas a tree's size
    // includes its root.
    EXPECT_EQ(live.getValueByName("size").toInt32(), 1);
    kiv::ByteArray* bytes = live.getValueByName("").toByteArray();
    ASSERT_NE(bytes, nullptr);
    Record copy;
    bytes->setPosition(0);
    ASSERT_TRUE(copy.read(*bytes));
    EXPECT_EQ(copy.keyword(), "r");

    delete record;
    // The second stack entry still exists after the delete, but its description has shrunk to the
    // type.
    const Record& gone = describeTop();
    EXPECT_EQ(gone.getValueByName("type").toInt32(), 9);
    EXPECT_EQ(gone.propertyCount(), 1u);
}

}  // namespace
