/*
 * Exercises values on tree nodes: reading and writing with conversion, writes through a resolved
 * column, reports to the view's handler, sorting, changing a definition, and export to a record.
 * The tests build a view, add nodes under its root and work on the references they get back. Free
 * nodes take their fields from a named definition, while table nodes pass reads and writes on to a
 * BTable filled beforehand. Writes reach the handler at view.update, so tests about reports first
 * run an update and clear the recorded calls, which keeps the adds out of the count.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreeview.h"
#include "store_treekit.h"

using kiv::BField;
using kiv::BTable;
using kiv::BTree;
using kiv::BTreeView;
using kivtest::childIds;
using kivtest::RecordingViewHandler;

namespace {

// Both nodes hold the same value of the field, or both none.
void expectSameValue(const BTree& a, const BTree& b, const wchar_t* field) {
    // Whole fields are read because validity and text are compared separately: a field without a
    // value and one holding an empty text could print alike. A failed ASSERT here leaves just this
    // helper, and the calling test goes on.
    BField first;
    BField second;
    ASSERT_TRUE(a.getValue(field, first));
    ASSERT_TRUE(b.getValue(field, second));
    EXPECT_EQ(first.isValueValid(), second.isValueValid()) << field;
    EXPECT_EQ(first.toWString(), second.toWString()) << field;
}

TEST(TreeValuesTest, NodeKinds) {
    BTable table;
    kivtest::fillTable(table, {"1"});
    BTreeView view;
    BTree& root = view.root();
    EXPECT_EQ(root.addNodeByTableAttribute(table).type(), BTree::ATTRIBUTE_NODE);
    EXPECT_EQ(root.addNodeByTableObject(table, "1").type(), BTree::OBJECT_NODE);
    // The table has no object "Abc", and the node comes back as an attribute node instead of an
    // object node.
    EXPECT_EQ(root.addNodeByTableObject(table, "Abc").type(), BTree::ATTRIBUTE_NODE);
    EXPECT_EQ(root.addFreeNode(kivtest::itemMeta()).type(), BTree::FREE_NODE);
    EXPECT_EQ(root.type(), BTree::PLAIN_NODE);
}

TEST(TreeValuesTest, FreeNodesConvertToTheDeclaredKind) {
    BTreeView view;
    BTree& node = view.root().addFreeNode(kivtest::itemMeta(), "f");
    // Numbers and texts do not convert into each other; narrow and wide texts do.
    EXPECT_FALSE(node.setValue(L"s", 42));
    ASSERT_TRUE(node.setValue(L"s", std::wstring(L"42")));
    std::string s;
    ASSERT_TRUE(node.getValue(L"s", s));
    EXPECT_EQ(s, "42");
    std::wstring w;
    ASSERT_TRUE(node.getValue(L"s", w));  // narrow text read wide
    EXPECT_EQ(w, L"42");

    // Numbers do convert among themselves: the double 17.0 goes into the int32 field and reads
    // back as 17 and as 17.0.
    ASSERT_TRUE(node.setValue(L"n", 17.0));
    int n = 0;
    ASSERT_TRUE(node.getValue(L"n", n));
    EXPECT_EQ(n, 17);
    double d = 0;
    ASSERT_TRUE(node.getValue(L"n", d));
    EXPECT_EQ(d, 17.0);
    EXPECT_FALSE(node.getValue(L"n", s));  // no text in an int field
    EXPECT_FALSE(node.setValue(L"missing", 1));
    EXPECT_FALSE(node.getValue(L"missing", n));

    ASSERT_TRUE(node.setValue(L"w", "text"));
    ASSERT_TRUE(node.getValue(L"w", s));
    EXPECT_EQ(s, "text");

    // A null text leaves the field re-initialised, and the conversion's answer.
    const bool nullWritten = node.setValue(L"n", static_cast<const char*>(nullptr));
    // Reading the whole field shows what the null text did: the 17 from before is gone, yet the
    // field keeps its int32 type, counts as valid, belongs to "f" and holds 0. The write itself
    // answers false although it changed the node.
    BField field;
    ASSERT_TRUE(node.getValue(L"n", field));
    EXPECT_EQ(field.type(), kiv::type::TYPE_INT32);
    EXPECT_TRUE(field.isValueValid());
    EXPECT_EQ(field.objectId(), "f");
    EXPECT_FALSE(nullWritten);
    EXPECT_EQ(field.toInt32(), 0);

    // A node created by itself has no definition, so there is no field "n" to write or read.
    BTree plain;
    plain.create();
    EXPECT_FALSE(plain.setValue(L"n", 1));
    EXPECT_FALSE(plain.getValue(L"n", n));
}

TEST(TreeValuesTest, VariantAndFieldWrites) {
    BTreeView view;
    BTree& node = view.root().addFreeNode(kivtest::itemMeta(), "f");
    // A Variant converts where the typed setters refuse: its text "5" lands in the int32 field as
    // the number 5.
    ASSERT_TRUE(node.setValue(L"n", kiv::data::Variant(std::string("5"))));
    int n = 0;
    ASSERT_TRUE(node.getValue(L"n", n));
    EXPECT_EQ(n, 5);

    BTree& other = view.root().addFreeNode(kivtest::itemMeta(), "g");
    // The field read from "f" carries its value into "g", although it came from another node.
    BField field;
    ASSERT_TRUE(node.getValue(L"n", field));
    ASSERT_TRUE(other.setValue(L"n", field));
    ASSERT_TRUE(other.getValue(L"n", n));
    EXPECT_EQ(n, 5);
    ASSERT_TRUE(other.setValue(L"n", static_cast<unsigned long long>(9)));
    ASSERT_TRUE(other.getValue(L"n", n));
    EXPECT_EQ(n, 9);
}

// A variant written to a free node lands as the column's bound field would put it, also when it
// does not convert.
TEST(TreeValuesTest, VariantWritesMatchWritesThroughTheColumnsField) {
    using kiv::data::Variant;
    const std::vector<std::pair<const wchar_t*, Variant>> cases = {
        {L"n", Variant(7)},
        {L"n", Variant(std::string("5"))},
        {L"n", Variant(std::string("abc"))},
        {L"n", Variant(2.75)},
        {L"n", Variant()},
        {L"s", Variant(std::wstring(L"宽文本"))},
        {L"s", Variant(12)},
        {L"s", Variant(kiv::data::Record("r"))},
        {L"w", Variant(std::string("narrow"))},
        {L"w", Variant()},
    };
    for (const auto& c : cases) {
        // Each case gets a new view, so no value of an earlier case can hide a difference.
        BTreeView view;
        BTree& direct = view.root().addFreeNode(kivtest::itemMeta(), "direct");
        BTree& bound = view.root().addFreeNode(kivtest::itemMeta(), "bound");
        const bool written = direct.setValue(c.first, c.second);
        BField field;
        // The field has to be read from the node before set() is called: that ties it to the
        // column and its type, so the variant is converted as the column demands.
        ASSERT_TRUE(bound.getValue(c.first, field));
        field.set(c.second);
        // The cases mix values that convert, such as "5" for the int32 column, with doubtful ones
        // such as "abc". No result is spelled out; both ways must give the same answer and leave
        // the same value.
        EXPECT_EQ(written, bound.setValue(c.first, field)) << c.first;
        expectSameValue(direct, bound, c.first);
    }
    BTreeView view;
    EXPECT_FALSE(view.root().addFreeNode(kivtest::itemMeta(), "f").setValue(L"none", Variant(1)));
}

// A column resolved once writes as the write by its name does; a handle of another
// definition, an unresolved one and other node kinds are refused.
TEST(TreeValuesTest, WritesThroughAResolvedColumn) {
    using kiv::data::Variant;
    const std::vector<std::pair<const wchar_t*, Variant>> cases = {
        {L"n", Variant(7)},
        {L"n", Variant(std::string("abc"))},
        {L"s", Variant(std::wstring(L"宽文本"))},
        {L"w", Variant(std::string("narrow"))},
        {L"w", Variant(std::wstring(L"a wide text longer than a short string's room"))},
        {L"w", Variant::nil()},
    };
    RecordingViewHandler handler;
    // Writes through handles go to the view with the handler, and writes by name go to the plain
    // view for comparison.
    BTreeView view(&handler);
    BTreeView plain;
    BTree& first = view.root().addFreeNode(kivtest::itemMeta(), "first");
    for (const auto& c : cases) {
        // The handle is resolved on one node and then used on other nodes of the same definition;
        // it belongs to the definition, not to the node it was asked from.
        const kiv::FieldHandle column = first.fieldHandle(c.first);
        ASSERT_TRUE(column.isResolved());
        BTree& byName = plain.root().addFreeNode(kivtest::itemMeta());
        BTree& byColumn = view.root().addFreeNode(kivtest::itemMeta());
        // Both nodes start with the same text in "w", so the cases for "w" replace a held value,
        // and the nil case shows what becomes of it.
        ASSERT_TRUE(byColumn.setValue(L"w", std::wstring(L"before")));
        ASSERT_TRUE(byName.setValue(L"w", std::wstring(L"before")));
        EXPECT_EQ(byName.setValue(c.first, c.second), byColumn.setValue(column, c.second));
        expectSameValue(byName, byColumn, c.first);
        // A value handed over (of the column's kind or not) lands as a copy of it does.
        BTree& byCopy = plain.root().addFreeNode(kivtest::itemMeta());
        BTree& byMove = view.root().addFreeNode(kivtest::itemMeta());
        // The cases are const, and moving from a const variant would just copy it. The local copy
        // is what makes a real hand-over possible.
        Variant moved = c.second;
        EXPECT_EQ(byCopy.setValue(c.first, Variant(c.second)),
                  byMove.setValue(column, std::move(moved)));
        expectSameValue(byCopy, byMove, c.first);
    }
    // The writes through the columns are reported by the columns' names.
    view.update(false);
    // No update ran inside the loop, so all its writes were still pending, and the last call names
    // the three columns together.
    ASSERT_FALSE(handler.calls.empty());
    EXPECT_EQ(handler.calls.back().fields, (std::set<std::wstring>{L"n", L"s", L"w"}));

    // The other definition has a field called "n" as well, so an equal name is not enough for a
    // handle to be accepted.
    const kiv::FieldHandle column = first.fieldHandle(L"n");
    BTree& other = view.root().addFreeNode(kivtest::otherMeta(), "other");
    EXPECT_FALSE(other.setValue(column, Variant(1)));
    EXPECT_FALSE(first.fieldHandle(L"none").isResolved());
    EXPECT_FALSE(first.setValue(kiv::FieldHandle(), Variant(1)));
    BTable table;
    kivtest::fillTable(table, {"1"});
    BTree& row = view.root().addNodeByTableObject(table, "1");
    // "v" is a real column of the row, but a table node still gives no resolved handle for it.
    EXPECT_FALSE(row.fieldHandle(L"v").isResolved());
    EXPECT_FALSE(row.setValue(column, Variant(1)));
}

TEST(TreeValuesTest, TableNodesReadAndWriteTheirRow) {
    BTable table;
    kivtest::fillTable(table, {"1", "2"});
    BTreeView view;
    BTree& node = view.root().addNodeByTableObject(table, "2");
    ASSERT_TRUE(node.setValue(L"v", 11));
    int v = 0;
    ASSERT_TRUE(node.getValue(L"v", v));
    EXPECT_EQ(v, 11);
    ASSERT_TRUE(node.setValue(L"v", static_cast<unsigned int>(12)));  // through the field's type
    ASSERT_TRUE(node.getValue(L"v", v));
    EXPECT_EQ(v, 12);
    unsigned long long wide = 0;
    ASSERT_TRUE(node.getValue(L"v", wide));
    EXPECT_EQ(wide, 12u);
    EXPECT_TRUE(node.metaDefine().find(L"v").isValid());

    // A node can be added for an object the table lacks; it is the read that fails.
    BTree& unknown = view.root().addNodeByTableObject(table, "9");
    EXPECT_FALSE(unknown.getValue(L"v", v));
}

TEST(TreeValuesTest, OnlyFreeAndAttributeWritesAreReported) {
    BTable table;
    kivtest::fillTable(table, {"1"});
    RecordingViewHandler handler;
    BTreeView view(&handler);
    BTree& object = view.root().addNodeByTableObject(table, "1");
    BTree& free = view.root().addFreeNode(kivtest::itemMeta());
    // This update uses up the reports of the two adds, so what is recorded afterwards comes from
    // the writes.
    view.update(false);
    handler.calls.clear();

    // The value goes into the table's row, and the view's handler hears nothing of it.
    ASSERT_TRUE(object.setValue(L"v", 4));
    view.update(false);
    EXPECT_TRUE(handler.calls.empty());
    ASSERT_TRUE(free.setValue(L"n", 4));
    view.update(false);
    ASSERT_EQ(handler.calls.size(), 1u);
    EXPECT_EQ(handler.calls[0].fields, std::set<std::wstring>{L"n"});
}

TEST(TreeValuesTest, AttributeNodesShowTheTablesAttributes) {
    BTable table;
    kivtest::fillTable(table, {"1"});
    // The attributes get a definition of their own here. The attribute node then shows the item
    // fields, while the object node keeps the row definition with "v".
    ASSERT_TRUE(table.setAttrMetaDefine(kivtest::itemMeta()));
    RecordingViewHandler handler;
    BTreeView view(&handler);
    BTree& attributes = view.root().addNodeByTableAttribute(table);
    BTree& object = view.root().addNodeByTableObject(table, "1");
    EXPECT_EQ(attributes.metaDefine().id(), kivtest::itemMeta());
    EXPECT_TRUE(object.metaDefine().find(L"v").isValid());
    view.update(false);
    handler.calls.clear();

    // The node keeps no copy: the 6 written here is at once the table's attribute, and unlike a
    // row write it is reported to the handler.
    ASSERT_TRUE(attributes.setValue(L"n", 6));
    EXPECT_EQ(table.attribute(L"n").toInt32(), 6);
    int n = 0;
    ASSERT_TRUE(attributes.getValue(L"n", n));
    EXPECT_EQ(n, 6);
    view.update(false);
    ASSERT_EQ(handler.calls.size(), 1u);
    EXPECT_EQ(handler.calls[0].fields, std::set<std::wstring>{L"n"});
}

// Children with the given values of "n" (-1: none), ids "c0", "c1", ...
void addChildren(BTree& parent, const std::vector<int>& values, const std::wstring& meta) {
    for (size_t i = 0; i < values.size(); ++i) {
        BTree& child = parent.addFreeNode(meta, "c" + std::to_string(i));
        // Zero is a real value, and every negative number stands for none, not just -1. Test data
        // can therefore use numbers from 0 upwards.
        if (values[i] >= 0) child.setValue(L"n", values[i]);
        if (values[i] < 0) child.setValue(L"n", kiv::data::Variant::nil());
    }
}

TEST(TreeValuesTest, SortByFieldIsStableBothWays) {
    struct Case {
        std::vector<int> values;
        bool ascending;
        std::vector<std::string> order;
    };
    // With 3, none, 1 the ids are c0, c1, c2. Ascending puts the missing value first, then 1 and
    // 3, which gives c1, c2, c0. With 2, 1, 2 the two equal values keep their order c0, c2 when
    // ascending.
    const Case cases[] = {
        {{3, -1, 1}, true, {"c1", "c2", "c0"}},
        {{3, -1, 1}, false, {"c0", "c2", "c1"}},
        {{2, 1, 2}, true, {"c1", "c0", "c2"}},
        {{2, 1, 2}, false, {"c2", "c0", "c1"}},  // equal values: reverse of the ascending order
    };
    for (const Case& c : cases) {
        BTreeView view;
        addChildren(view.root(), c.values, kivtest::itemMeta());
        ASSERT_TRUE(view.root().sortByField(L"n", c.ascending, false));
        EXPECT_EQ(childIds(view.root()), c.order) << c.ascending;
    }
}

TEST(TreeValuesTest, SortByFieldOrdersTextsAndTableRows) {
    BTreeView view;
    BTree& root = view.root();
    const char* const texts[] = {"pear", "apple", "fig"};
    for (const char* text : texts) {
        // The id equals the text, so the list of child ids shows the order of the values.
        root.addFreeNode(kivtest::itemMeta(), text).setValue(L"w", std::string(text));
    }
    ASSERT_TRUE(root.sortByField(L"w", true, false));
    EXPECT_EQ(childIds(root), (std::vector<std::string>{"apple", "fig", "pear"}));

    // Object nodes read their rows through the view's table.
    kiv::BTable table;
    kivtest::fillTable(table, {"r0", "r1", "r2"});
    const int values[] = {7, 3, 5};
    // The rows r0, r1, r2 hold 7, 3, 5, so the descending order is r0, r2, r1.
    for (int row = 0; row < 3; ++row) ASSERT_TRUE(table.setValue(row, L"v", values[row]));
    BTreeView rows;
    ASSERT_TRUE(rows.root().addNodeByTable(table));
    ASSERT_TRUE(rows.root().sortByField(L"v", false, false));
    EXPECT_EQ(childIds(rows.root()), (std::vector<std::string>{"r0", "r2", "r1"}));
}

TEST(TreeValuesTest, ValuesOfOtherTypesKeepTheirPlace) {
    BTreeView view;
    BTree& root = view.root();
    root.addFreeNode(kivtest::itemMeta(), "i").setValue(L"n", 5);
    // This "n" has another type than the one above. Compared as plain numbers, 1 would go before
    // 5, but the order stays "i", "d".
    root.addFreeNode(kivtest::otherMeta(), "d").setValue(L"n", 1);
    ASSERT_TRUE(root.sortByField(L"n", true, false));
    EXPECT_EQ(childIds(root), (std::vector<std::string>{"i", "d"}));

    // Grouped by meta definition: the other definition's children first.
    root.addFreeNode(kivtest::itemMeta(), "j").setValue(L"n", 2);
    // Before this call the children are i (5), d, j (2). "d" leads because its definition is the
    // one named, and the rest follow ascending: j, then i.
    ASSERT_TRUE(root.sortByField(kivtest::otherMeta(), L"n", true, false, false));
    EXPECT_EQ(childIds(root), (std::vector<std::string>{"d", "j", "i"}));
}

// Strictly greater, so two equal ids answer false both ways round, as an ordering predicate must.
bool byIdDescending(const BTree* a, const BTree* b) {
    return a->id() > b->id();
}

TEST(TreeValuesTest, SortWithAComparison) {
    BTreeView view;
    BTree& root = view.root();
    BTree& a = root.addFreeNode(L"", "a");
    root.addFreeNode(L"", "b");
    a.addFreeNode(L"", "leaf");
    EXPECT_TRUE(root.sort(byIdDescending, false));
    EXPECT_EQ(childIds(root), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(a.sort(byIdDescending, true));  // the leaf's own call answers true
    // "a" has the single child "leaf". Sorting just that level answers false, with a comparison as
    // well as by field.
    EXPECT_FALSE(a.sort(byIdDescending, false));
    EXPECT_FALSE(a.sortByField(L"n", true, false));
}

TEST(TreeValuesTest, SetAttrMetaDefine) {
    BTreeView view;
    BTree& node = view.root().addFreeNode(kivtest::itemMeta(), "f");
    ASSERT_TRUE(node.setValue(L"n", 8));
    // Setting the definition the node already has keeps its values.
    EXPECT_TRUE(node.setAttrMetaDefine(kivtest::itemMeta()));
    int n = 0;
    ASSERT_TRUE(node.getValue(L"n", n));
    EXPECT_EQ(n, 8);
    // An unknown definition is not a refusal without effect: the call answers false, but the node
    // has lost its definition and become a plain node. Its id stays.
    EXPECT_FALSE(node.setAttrMetaDefine(L"treetest.unknown"));
    EXPECT_EQ(node.type(), BTree::PLAIN_NODE);
    EXPECT_EQ(node.id(), "f");
    EXPECT_TRUE(node.setAttrMetaDefine(L""));
}

TEST(TreeValuesTest, ExportToRecord) {
    BTreeView view;
    BTree& node = view.root().addFreeNode(kivtest::itemMeta(), "f");
    node.setValue(L"n", 3);
    node.setValue(L"s", std::string("x"));
    node.addFreeNode(kivtest::itemMeta(), "child").setValue(L"n", 4);
    node.addFreeNode(L"", "plain");

    kiv::data::Record flat;
    ASSERT_TRUE(node.exportToRecord(flat, false));
    // The node's id becomes the record's keyword and its fields become properties. Children are
    // left out of the flat export, hence the count of 0.
    EXPECT_EQ(flat.keyword(), "f");
    int n = 0;
    ASSERT_TRUE(flat.getValueByName("n", n));
    EXPECT_EQ(n, 3);
    std::string s;
    ASSERT_TRUE(flat.getValueByName("s", s));
    EXPECT_EQ(s, "x");
    EXPECT_EQ(flat.count(), 0u);

    kiv::data::Record deep;
    ASSERT_TRUE(node.exportToRecord(deep, true));
    ASSERT_EQ(deep.count(), 2u);
    EXPECT_EQ(deep[0].keyword(), "child");
    ASSERT_TRUE(deep[0].getValueByName("n", n));
    EXPECT_EQ(n, 4);
    // A child without a definition still takes its place in the order, but as a bare record: no
    // properties, and not even its id "plain" as keyword.
    EXPECT_EQ(deep[1].keyword(), "");
    EXPECT_EQ(deep[1].propertyCount(), 0u);
    EXPECT_FALSE(BTree::nil().exportToRecord(deep, true));
}

}  // namespace
