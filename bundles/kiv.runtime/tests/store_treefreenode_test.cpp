// Free tree nodes: each keeps its own values while the nodes of one meta definition share its
// columns; a redefinition reaches only the nodes made after it.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreeview.h"
#include "kiv/store/custommetadefinescope.h"
#include "kiv/store/tablemetamanager.h"
#include "store_tablekit.h"
#include "store_treekit.h"

using kiv::BField;
using kiv::BTable;
using kiv::BTree;
using kiv::BTreeView;

namespace {

// "n" int32 with the default 5, "s" string with the default "x", "r" record without one.
const std::wstring& freeDefaultsMeta() {
    static const std::wstring id = [] {
        kiv::data::Record record("meta");
        auto add = [&record](const wchar_t* name, const wchar_t* valueType) -> kiv::data::Record& {
            kiv::data::Record& field = record.push("field");
            field.setValueByName("name", std::wstring(name));
            field.setValueByName("metameta", std::wstring(valueType));
            return field;
        };
        add(L"n", L"int32").setValueByName("default", 5);
        add(L"s", L"string").setValueByName("default", std::string("x"));
        add(L"r", L"record");
        bool loaded = false;
        kiv::getMetaManager().createMetaDefine(L"freenodetest.Defaults", record, loaded);
        return std::wstring(L"freenodetest.Defaults");
    }();
    return id;
}

int freeIntOf(const BTree& node, const std::wstring& field) {
    int value = -1;
    EXPECT_TRUE(node.getValue(field, value));
    return value;
}

std::string freeTextOf(const BTree& node, const std::wstring& field) {
    std::string value;
    EXPECT_TRUE(node.getValue(field, value));
    return value;
}

TEST(TreeFreeNodeTest, NodesOfOneDefinitionKeepTheirOwnValues) {
    BTreeView view;
    BTree& a = view.root().addFreeNode(freeDefaultsMeta(), "a");
    BTree& b = view.root().addFreeNode(freeDefaultsMeta(), "b");
    EXPECT_EQ(freeIntOf(a, L"n"), 5);
    EXPECT_EQ(freeTextOf(a, L"s"), "x");
    ASSERT_TRUE(a.setValue(L"n", 1));
    ASSERT_TRUE(a.setValue(L"s", std::string("changed")));
    kiv::data::Record kept("kept");
    kept.setValueByName("k", 9);
    ASSERT_TRUE(a.setValue(L"r", kept));

    EXPECT_EQ(freeIntOf(b, L"n"), 5);
    EXPECT_EQ(freeTextOf(b, L"s"), "x");
    BField none;
    ASSERT_TRUE(b.getValue(L"r", none));
    EXPECT_FALSE(none.isValueValid());
    // A node made after the writes still starts with the definition's defaults.
    BTree& c = view.root().addFreeNode(freeDefaultsMeta(), "c");
    EXPECT_EQ(freeIntOf(c, L"n"), 5);
    EXPECT_EQ(freeTextOf(c, L"s"), "x");

    ASSERT_TRUE(b.setValue(L"n", kiv::data::Variant::nil()));
    BField unset;
    ASSERT_TRUE(b.getValue(L"n", unset));
    EXPECT_FALSE(unset.isValueValid());
    EXPECT_EQ(freeIntOf(a, L"n"), 1);
    EXPECT_EQ(freeIntOf(c, L"n"), 5);

    kiv::data::Record read;
    ASSERT_TRUE(a.getValue(L"r", read));
    int k = 0;
    ASSERT_TRUE(read.getValueByName("k", k));
    EXPECT_EQ(k, 9);
}

// A node made like another takes the model's definition as the model holds it, and the
// definition's defaults, not the model's values; only a free node serves as a model.
TEST(TreeFreeNodeTest, ANodeMadeLikeAModelSharesItsDefinition) {
    BTreeView view;
    BTree& model = view.root().addFreeNode(freeDefaultsMeta(), "model");
    ASSERT_TRUE(model.setValue(L"n", 1));
    BTree& like = view.root().addFreeNodeLike(model, "like");
    ASSERT_TRUE(like.isValid());
    EXPECT_EQ(&like.metaDefine(), &model.metaDefine());
    EXPECT_EQ(freeIntOf(like, L"n"), 5);
    EXPECT_EQ(freeTextOf(like, L"s"), "x");
    EXPECT_TRUE(view.at("like").is(like));
    EXPECT_FALSE(view.root().addFreeNodeLike(model, "").id().empty()) << "an id is made";

    // A model made before a redefinition keeps giving the columns it holds.
    const std::wstring meta = L"freenodetest.RedefinedModel";
    kivtest::defineMeta(meta, {{L"n", L"int32"}});
    BTree& old = view.root().addFreeNode(meta, "old");
    kivtest::defineMeta(meta, {{L"extra", L"int32"}, {L"n", L"int32"}});
    EXPECT_EQ(view.root().addFreeNodeLike(old, "oldLike").metaDefine().count(), 1);

    BTable table;
    kivtest::fillTable(table, {"1"});
    BTree& row = view.root().addNodeByTableObject(table, "1");
    EXPECT_TRUE(view.root().addFreeNodeLike(row, "x").isNil());
    EXPECT_TRUE(view.root().addFreeNodeLike(BTree(), "y").isNil());
    EXPECT_TRUE(view.root()
                    .addFreeNodeLike(view.root().addFreeNode(L"freenodetest.None", "z"), "w")
                    .isNil());
    EXPECT_TRUE(BTree::nil().addFreeNodeLike(model, "v").isNil());
}

TEST(TreeFreeNodeTest, ACopyOwnsItsValues) {
    BTreeView view;
    BTree& source = view.root().addFreeNode(freeDefaultsMeta(), "source");
    source.addFreeNode(freeDefaultsMeta(), "child").setValue(L"s", std::string("deep"));
    ASSERT_TRUE(source.setValue(L"n", 7));
    ASSERT_TRUE(source.setValue(L"s", std::string("a text longer than a short string's room")));

    BTree copy;
    ASSERT_TRUE(copy.copyFrom(source));
    ASSERT_TRUE(source.setValue(L"n", 8));
    ASSERT_TRUE(source.setValue(L"s", std::string("other")));
    ASSERT_TRUE(source[0].setValue(L"s", std::string("moved")));
    source.clearChildren();

    EXPECT_EQ(freeIntOf(copy, L"n"), 7);
    EXPECT_EQ(freeTextOf(copy, L"s"), "a text longer than a short string's room");
    ASSERT_EQ(copy.count(), 1u);
    EXPECT_EQ(freeTextOf(copy[0], L"s"), "deep");
}

TEST(TreeFreeNodeTest, ARedefinitionReachesOnlyNodesMadeAfterIt) {
    const std::wstring meta = L"freenodetest.Redefined";
    kivtest::defineMeta(meta, {{L"n", L"int32"}});
    BTreeView view;
    BTree& before = view.root().addFreeNode(meta, "before");
    ASSERT_TRUE(before.setValue(L"n", 3));

    kivtest::defineMeta(meta, {{L"extra", L"int32"}, {L"n", L"wstring"}});
    BTree& after = view.root().addFreeNode(meta, "after");
    EXPECT_EQ(after.metaDefine().count(), 2);
    ASSERT_TRUE(after.setValue(L"extra", 4));
    ASSERT_TRUE(after.setValue(L"n", std::wstring(L"text")));
    std::wstring text;
    ASSERT_TRUE(after.getValue(L"n", text));
    EXPECT_EQ(text, L"text");

    EXPECT_EQ(before.metaDefine().count(), 1);
    EXPECT_FALSE(before.setValue(L"extra", 4));
    EXPECT_EQ(freeIntOf(before, L"n"), 3);

    // The two value types of "n" are not ordered against each other.
    ASSERT_TRUE(view.root().sortByField(L"n", false, false));
    EXPECT_EQ(kivtest::childIds(view.root()), (std::vector<std::string>{"after", "before"}));
}

TEST(TreeFreeNodeTest, AScopeDefinitionMadeAgainReachesTheNodesMadeAfterIt) {
    kiv::BCustomMetaDefineScope scope;
    scope.setId(L"freenodescope");
    scope.registerScope();
    auto define = [&scope](const std::vector<std::pair<std::wstring, std::wstring>>& fields) {
        kiv::data::Record record("meta");
        record.setValueByName("name", std::wstring(L"A"));
        kivtest::appendFields(record, fields);
        return scope.create(record).isValid();
    };
    ASSERT_TRUE(define({{L"n", L"int32"}}));
    BTreeView view;
    BTree& before = view.root().addFreeNode(L"freenodescope.A", "before");
    ASSERT_TRUE(before.setValue(L"n", 3));

    scope.clear();
    EXPECT_FALSE(kiv::getMetaManager().getMetaDefine(L"freenodescope.A").isValid());
    EXPECT_FALSE(view.root().addFreeNode(L"freenodescope.A", "gone").metaDefine().isValid());
    ASSERT_TRUE(define({{L"m", L"int32"}, {L"t", L"wstring"}}));
    BTree& after = view.root().addFreeNode(L"freenodescope.A", "after");
    EXPECT_EQ(after.metaDefine().count(), 2);
    EXPECT_TRUE(after.setValue(L"t", std::wstring(L"text")));
    EXPECT_FALSE(after.setValue(L"n", 1));
    EXPECT_EQ(freeIntOf(before, L"n"), 3);
}

TEST(TreeFreeNodeTest, UnknownDefinitionsGiveNodesWithoutValues) {
    BTreeView view;
    BTree& node = view.root().addFreeNode(L"freenodetest.Unknown", "u");
    EXPECT_EQ(node.type(), BTree::FREE_NODE);
    EXPECT_FALSE(node.metaDefine().isValid());
    EXPECT_FALSE(node.setValue(L"n", 1));
    int n = 0;
    EXPECT_FALSE(node.getValue(L"n", n));
    BTree copy;
    ASSERT_TRUE(copy.copyFrom(node));
    EXPECT_EQ(copy.id(), "u");
}

// Nodes of one definition made, written and dropped on two threads at once.
TEST(TreeFreeNodeTest, NodesMadeOnTwoThreads) {
    freeDefaultsMeta();
    auto work = [](int seed, bool* ok) {
        for (int round = 0; round < 20; ++round) {
            BTreeView view;
            for (int i = 0; i < 50; ++i) {
                view.root()
                    .addFreeNode(freeDefaultsMeta(), std::to_string(i))
                    .setValue(L"n", seed + i);
            }
            for (int i = 0; i < 50; ++i) {
                int n = 0;
                if (!view.root()[i].getValue(L"n", n) || n != seed + i) *ok = false;
            }
        }
    };
    bool first = true;
    bool second = true;
    std::thread other(work, 1000, &second);
    work(0, &first);
    other.join();
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
}

}  // namespace
