/*
 * Puts the keyworded tree node through lookup, reordering, reparenting, copying, sorting, property
 * access, the shared nil node and node references. A test typically builds a small tree, changes
 * it, and reads the child order back through keywords(). Nodes are compared with is(), which tells
 * the very same node from an equal one. After structural changes many tests also run the shared
 * treeIsConsistent helper. A failed lookup answers an invalid node instead of a null pointer, so
 * results are asked with isValid() and calls can be chained.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data_test_support.h"
#include "kx/data/data.h"

using datatest::treeIsConsistent;
using kx::Data;
using kx::DataRef;
using kx::DataVar;

namespace {

// A space follows every keyword, the last one too, so expected strings end in a blank: children a,
// z and c give "a z c ". A node without children gives an empty string.
std::string keywords(const Data& node) {
    std::string out;
    for (int i = 0; i < node.count(); ++i) out += node.const_at(i).keyword() + " ";
    return out;
}

}  // namespace

// The children x, y, x stand at positions 0, 1 and 2. In keyword order they are x, x, y, whose
// middle entry is the second x, so a lookup without an occurrence number may answer any of several
// equal keywords. Code that needs a particular one has to pass the number.
TEST(DataTree, DuplicateKeywordsAreFoundByProbeAndByCount) {
    Data node;
    Data& x1 = node.push("x");
    Data& y = node.push("y");
    Data& x2 = node.push("x");

    EXPECT_TRUE(node.at("x").is(x2));  // the halving probe meets the second x first
    EXPECT_TRUE(node.at("x", 0).is(x1));
    EXPECT_TRUE(node.at("x", 1).is(x2));
    // Occurrences count from zero, so with two x children number 2 is one past the last. It and a
    // negative number answer an invalid node.
    EXPECT_FALSE(node.at("x", 2).isValid());
    EXPECT_FALSE(node.at("x", -1).isValid());
    EXPECT_TRUE(node.at("y").is(y));
    EXPECT_FALSE(node.at("z").isValid());
    EXPECT_EQ(node.countForKeyword("x"), 2);
    EXPECT_EQ(node.indexOf("x"), 0);
    // The second argument is an occurrence number but the result is a child position: the second x
    // is occurrence 1 and stands at position 2.
    EXPECT_EQ(node.indexOf("x", 1), 2);
    EXPECT_EQ(node.indexOf("y"), 1);
    EXPECT_EQ(node.indexOf("z"), -1);
    EXPECT_TRUE(treeIsConsistent(node));
}

// Taken as a signed char, the byte E4 would be negative and the Chinese keyword would sort before
// "B". The expected order also puts upper case before lower case and a prefix before the longer
// word, "a" before "ab".
TEST(DataTree, KeywordIndexUsesUnsignedByteOrder) {
    Data node;
    node.push("\xE4\xB8\xAD");  // a Chinese keyword sorts after every ASCII one
    node.push("b");
    node.push("B");
    node.push("ab");
    node.push("a");
    std::vector<std::string> order;
    for (int i = 0; i < node.count(); ++i) order.push_back(node.sortedAt(i).keyword());
    EXPECT_EQ(order, (std::vector<std::string>{"B", "a", "ab", "b", "\xE4\xB8\xAD"}));
    // Lookup has to follow the same byte order as the sorted index, or a halving search would turn
    // to the wrong side and miss a keyword that exists.
    for (const std::string& k : order) EXPECT_EQ(node.at(k).keyword(), k);
}

TEST(DataTree, SetKeywordKeepsPositionAndReindexes) {
    Data node;
    node.push("a");
    Data& b = node.push("b");
    node.push("c");
    // The rename is made on the child, yet the parent's lookup has to follow it: z is found and b
    // no longer is, while the child stays at position 1.
    b.setKeyword("z");
    EXPECT_EQ(keywords(node), "a z c ");
    EXPECT_TRUE(node.at("z").is(b));
    EXPECT_FALSE(node.at("b").isValid());
    EXPECT_TRUE(treeIsConsistent(node));
}

TEST(DataTree, InsertClampsPositionAndRenumbers) {
    Data node;
    node.push("a");
    node.push("b");
    // Positions outside the list are clamped: -5 becomes the front and 100 the end. That gives
    // first, a, b, last, and inserting at 2 then puts mid in front of b.
    node.insert(-5, "first");
    node.insert(100, "last");
    node.insert(2, "mid");
    EXPECT_EQ(keywords(node), "first a mid b last ");
    EXPECT_TRUE(treeIsConsistent(node));
}

TEST(DataTree, MoveAmongSiblings) {
    Data node;
    Data& a = node.push("a");
    node.push("b");
    Data& c = node.push("c");
    // The target is clamped to the last position, so a lands at 2 behind b and c. The result tells
    // whether the node really changed place.
    EXPECT_TRUE(a.move(10));
    EXPECT_EQ(keywords(node), "b c a ");
    EXPECT_TRUE(c.move(0));
    EXPECT_EQ(keywords(node), "c b a ");
    EXPECT_FALSE(c.move(0));     // already there
    EXPECT_FALSE(node.move(1));  // a root cannot move
    EXPECT_TRUE(treeIsConsistent(node));
}

TEST(DataTree, PushWithoutCloneMovesNodeAndRefusesCycles) {
    Data root;
    Data& a = root.push("a");
    Data& b = a.push("b");
    Data& c = b.push("c");
    Data& other = root.push("other");

    // The node itself is relinked, not a copy of it: the returned reference is c, and its former
    // parent b is left without children.
    EXPECT_TRUE(other.pushWithoutClone(c).is(c));
    EXPECT_TRUE(c.const_parent().is(other));
    EXPECT_EQ(b.count(), 0);

    // A node may not move under itself or one of its descendants.
    EXPECT_FALSE(b.pushWithoutClone(a).isValid());
    EXPECT_FALSE(a.pushWithoutClone(a).isValid());
    EXPECT_FALSE(a.insertWithoutClone(0, b).isValid());  // already its child
    EXPECT_FALSE(a.setParent(b));
    // The refused moves must leave the existing links as they were, so b still hangs under a.
    EXPECT_TRUE(b.const_parent().is(a));
    EXPECT_TRUE(treeIsConsistent(root));

    // This node is created on the heap because it belongs to the tree once setParent succeeds; the
    // test does not delete it.
    Data* loose = new Data("loose");
    EXPECT_TRUE(loose->setParent(b));
    EXPECT_TRUE(b.at("loose").is(*loose));
}

TEST(DataTree, TakeoutRemoveAndPop) {
    Data root;
    // push answers the new child, so the chained call places deep under a and not under root.
    root.push("a").push("deep");
    root.push("b");
    root.push("c");

    // takeout unlinks the child and hands it to the caller, who has to release it. The parent link
    // is already gone when the call returns.
    Data& taken = root.takeout(1);
    ASSERT_TRUE(taken.isValid());
    EXPECT_FALSE(taken.const_parent().isValid());
    EXPECT_EQ(keywords(root), "a c ");
    Data::release(&taken);

    EXPECT_FALSE(root.takeout(5).isValid());
    EXPECT_TRUE(root.remove(root.at("a").at("deep")));  // any depth below
    EXPECT_EQ(root.at("a").count(), 0);
    Data stranger;
    EXPECT_FALSE(root.remove(stranger));
    // Once c is gone only a is left under root, which is why the first pop succeeds and the second
    // finds nothing to remove.
    EXPECT_TRUE(root.at("c").removeFromParent());
    EXPECT_FALSE(root.removeFromParent());
    EXPECT_TRUE(root.pop());
    EXPECT_FALSE(root.pop());
    EXPECT_EQ(root.count(), 0);
    EXPECT_TRUE(treeIsConsistent(root));
}

TEST(DataTree, SwapExchangesContentAndRepointsChildren) {
    Data root;
    Data& a = root.push("a");
    Data& b = root.push("b");
    a.setValue("p", 1);
    a.push("childOfA");
    b.push("childOfB1");
    b.push("childOfB2");

    // The two nodes keep their addresses and their places in root and trade keyword, properties
    // and children. References held from before therefore see other content: a is still at index 0
    // but is now called "b" and has the two children that b had.
    EXPECT_TRUE(a.swap(b));
    EXPECT_EQ(a.keyword(), "b");
    EXPECT_EQ(b.keyword(), "a");
    EXPECT_EQ(a.index(), 0);
    EXPECT_EQ(a.count(), 2);
    EXPECT_EQ(b.getInt("p", 0), 1);
    EXPECT_TRUE(root.at("a").is(b));
    EXPECT_TRUE(treeIsConsistent(root));

    // Swapping with an ancestor would put a node inside itself.
    Data& inner = a.at(0);
    EXPECT_FALSE(inner.swap(a));
    EXPECT_FALSE(a.swap(inner));
    EXPECT_FALSE(a.swap(Data::none()));
    EXPECT_TRUE(treeIsConsistent(root));
}

TEST(DataTree, CloneAndCopyFromAreDeep) {
    Data source("src");
    source.setValue("n", 5).setValue("s", "text");
    source.push("child").setValue("deep", true);
    Data sub("font");
    sub.setValue("size", 12);
    // A node given as a value is stored as a property and not as a child. It is read back below
    // with getValue("font"), not with at().
    source.setValue("font", sub);

    // clone hands over a node the caller must release, so Data::release serves as the deleter.
    std::unique_ptr<Data, void (*)(Data*)> copy(source.clone(), &Data::release);
    EXPECT_TRUE(copy->as(source));
    copy->at("child").setValue("deep", false);
    EXPECT_TRUE(source.at("child").getBool("deep", false));

    Data target("target");
    target.push("old");
    // The second argument says whether the keyword is copied too: false keeps "target", while true
    // further down turns it into "src". Existing children are replaced, not merged, so "old" is
    // gone.
    EXPECT_TRUE(target.copyFrom(source, false));
    EXPECT_EQ(target.keyword(), "target");
    EXPECT_TRUE(target.at("child").isValid());
    EXPECT_FALSE(target.at("old").isValid());
    EXPECT_EQ(static_cast<Data&>(target.getValue("font")).getInt("size", 0), 12);

    EXPECT_TRUE(target.copyFromWithoutChild(source, true));
    EXPECT_EQ(target.keyword(), "src");
    EXPECT_EQ(target.count(), 0);
    EXPECT_EQ(target.getInt("n", 0), 5);
}

TEST(DataTree, CopyFromOwnDescendantOrAncestor) {
    Data root("root");
    Data& a = root.push("a");
    a.setValue("v", 1);
    a.push("leaf");
    // After this call the reference a is dangling, so the checks look at root alone.
    EXPECT_TRUE(root.copyFrom(a, true));  // the source is destroyed along the way
    EXPECT_EQ(root.keyword(), "a");
    EXPECT_EQ(root.getInt("v", 0), 1);
    EXPECT_TRUE(root.at("leaf").isValid());

    Data top("top");
    Data& mid = top.push("mid");
    top.setValue("t", 2);
    // Here the source contains the target, so its content has to be captured before mid changes.
    // The result is a mid that holds a copied mid of its own.
    EXPECT_TRUE(mid.copyFrom(top, false));
    EXPECT_EQ(mid.getInt("t", 0), 2);
    EXPECT_TRUE(mid.at("mid").isValid());
    EXPECT_TRUE(treeIsConsistent(top));
}

TEST(DataTree, AsSeesTablesWhileCompareSeesValuesOnly) {
    Data fresh("n");
    Data emptied("n");
    emptied.push("gone");
    emptied.remove(0);
    EXPECT_FALSE(fresh.as(emptied));  // an emptied child list still differs from none

    Data p("k");
    Data q("k");
    p.setValue("p", 1);
    q.setValue("q", 1);
    // The properties have different names but both hold 1, which is enough for compare. The last
    // argument decides whether children count: with one child added to q, false still answers
    // equal and true does not.
    EXPECT_TRUE(Data::compare(p, q, false));
    EXPECT_FALSE(p.as(q));
    q.push("child");
    EXPECT_TRUE(Data::compare(p, q, false));
    EXPECT_FALSE(Data::compare(p, q, true));
}

TEST(DataTree, ClearEmptyNodeRemovesChildrenThatHoldNothing) {
    Data root;
    root.push("emptyFirst");
    root.push("withValue").setValue("v", 1);
    // Removal works from the bottom up: the child "nothing" goes first, which leaves its parent
    // empty, so the parent goes as well. The node mixed stays because "kept" holds a property.
    root.push("onlyEmptyChildren").push("nothing");
    Data& mixed = root.push("mixed");
    mixed.push("nothing");
    mixed.push("kept").setValue("k", true);

    EXPECT_TRUE(root.clearEmptyNode());
    EXPECT_EQ(keywords(root), "withValue mixed ");
    EXPECT_EQ(keywords(mixed), "kept ");
    EXPECT_FALSE(root.clearEmptyNode());
    EXPECT_TRUE(treeIsConsistent(root));
}

TEST(DataTree, SortWithoutComparisonIgnoresCaseAndRefusesCollisions) {
    Data root;
    root.push("beta").push("z");
    root.at("beta").push("y");
    root.push("Alpha");
    root.push("gamma");
    // The second argument extends the sort to deeper levels, so z and y under beta are put in
    // order as well.
    EXPECT_TRUE(root.sort(nullptr, true));
    EXPECT_EQ(keywords(root), "Alpha beta gamma ");
    EXPECT_EQ(keywords(root.at("beta")), "y z ");
    EXPECT_TRUE(treeIsConsistent(root));

    Data clash;
    clash.push("b").push("2");
    clash.at("b").push("1");
    clash.push("A");
    clash.push("a");
    // "A" and "a" are equal when case is ignored, so there is no definite order. The refusal has
    // to come before any level is touched, which the unsorted "2 1 " below proves.
    EXPECT_FALSE(clash.sort(nullptr, true));
    EXPECT_EQ(keywords(clash), "b A a ");
    EXPECT_EQ(keywords(clash.at("b")), "2 1 ");  // not sorted either
}

namespace {

struct ByValue : kx::IDataCompare {
    bool less(const Data& a, const Data& b) override { return a.getInt("v", 0) < b.getInt("v", 0); }
};

// The third comparison throws. Sorting four children takes at least three comparisons, so the
// exception is certain to come in the middle of the sort.
struct Throwing : kx::IDataCompare {
    int calls = 0;
    bool less(const Data& a, const Data& b) override {
        if (++calls > 2) throw std::runtime_error("compare failed");
        return a.keyword() < b.keyword();
    }
};

}  // namespace

TEST(DataTree, SortWithComparisonIsStableAndSurvivesThrow) {
    Data root;
    root.push("a").setValue("v", 2);
    root.push("b").setValue("v", 1);
    root.push("c").setValue("v", 2);
    root.push("d").setValue("v", 0);
    ByValue byValue;
    // The values 0 and 1 put d and b in front. Both a and c hold 2, and a stable sort keeps a
    // before c.
    EXPECT_TRUE(root.sort(&byValue, false));
    EXPECT_EQ(keywords(root), "d b a c ");
    EXPECT_TRUE(treeIsConsistent(root));

    Throwing throwing;
    // A completed sort would have given "a b c d ", so finding the former order shows that the
    // exception left the children alone.
    EXPECT_THROW(root.sort(&throwing, false), std::runtime_error);
    EXPECT_EQ(keywords(root), "d b a c ");
    EXPECT_TRUE(treeIsConsistent(root));
}

TEST(DataTree, PropertiesSetGetAndDefaults) {
    Data node;
    node.setValue("i", 7).setValue("r", 2.5).setValue("b", true).setValue("s", "text");
    // The false forbids creating a property. There is no "missing" yet, so nothing is added and
    // the count stays at 4.
    node.setValue("missing", 1, false);
    EXPECT_EQ(node.propertyCount(), 4);
    EXPECT_FALSE(node.getValue("missing").isValid());

    EXPECT_EQ(node.getInt("i", 0), 7);
    EXPECT_EQ(node.getReal("r", 0), 2.5);
    EXPECT_TRUE(node.getBool("b", false));
    EXPECT_EQ(node.getString("s", "dflt"), "text");
    // getString does not convert: the integer 7 yields the default. The getValue form with an
    // output variable does convert, cutting 2.5 down to 2.
    EXPECT_EQ(node.getString("i", "dflt"), "dflt");
    EXPECT_EQ(node.getInt("absent", -3), -3);
    EXPECT_TRUE(node.getBool("s", true));  // "text" is no boolean: the default

    long long i = 0;
    EXPECT_TRUE(node.getValue("r", i));
    EXPECT_EQ(i, 2);
    std::string s;
    EXPECT_FALSE(node.getValue("absent", s));

    node.setValue("i", "now text");
    EXPECT_EQ(node.getValue("i").type(), kx::DT_STRING);
    node.setCode("script", "return 1");
    EXPECT_EQ(node.getValue("script").type(), kx::DT_CODE);
    // A null text creates no property at all, which is why "nothing" is absent from the list of
    // names at the end.
    node.setValue("nothing", static_cast<const char*>(nullptr));
    EXPECT_FALSE(node.getValue("nothing").isValid());

    EXPECT_TRUE(node.removeProperty("s"));
    EXPECT_FALSE(node.removeProperty("s"));
    std::string names;
    for (auto it = node.const_property_begin(); it != node.const_property_end(); ++it)
        names += it->first + " ";
    EXPECT_EQ(names, "b i r script ");
}

// Failed lookups share this one node, so a change that stuck to it would show up in unrelated
// code.
TEST(DataTree, NilNodeIgnoresEveryChange) {
    Data& nil = Data::none();
    EXPECT_FALSE(nil.isValid());
    EXPECT_FALSE(nil.push("x").isValid());
    EXPECT_TRUE(nil.setValue("p", 1).is(nil));
    EXPECT_FALSE(nil("p", true).isValid());
    nil.setKeyword("renamed");
    EXPECT_FALSE(nil.readFromString("a{ b=1 }"));
    EXPECT_FALSE(nil.load(L"/nonexistent"));
    EXPECT_FALSE(nil.atPath("a.b", true).isValid());
    EXPECT_FALSE(nil.get("x").isValid());
    int pos = 0;
    // The explicit length keeps the zero bytes in the string; built from the literal alone it
    // would end at the first of them.
    EXPECT_FALSE(nil.readFromBuffer(std::string("\x01\x00\x01\x00"
                                                "a\x00\x00\x00",
                                                8),
                                    pos));
    Data other;
    EXPECT_FALSE(nil.copyFrom(other));
    EXPECT_EQ(nil.count(), 0);
    EXPECT_EQ(nil.propertyCount(), 0);
    EXPECT_EQ(nil.keyword(), "");
    EXPECT_TRUE(nil.clone() == &nil);
    // As clone of nil answers nil itself, a caller may well pass it on to release, which must then
    // do nothing.
    Data::release(&nil);
    EXPECT_FALSE(nil.parent().isValid());
}

TEST(DataTree, ReferenceAnswersNilOnceNodeIsGone) {
    Data root;
    Data& child = root.push("child");
    DataRef first(child);
    DataRef second = first;
    EXPECT_TRUE(first.data().is(child));
    EXPECT_EQ(first["missing"].isValid(), false);
    // This destroys the child, so the plain reference to it is dangling from here on and only the
    // DataRef objects may be asked.
    root.remove(0);
    EXPECT_FALSE(first.data().isValid());
    EXPECT_FALSE(second->isValid());

    DataRef third;
    third = second;  // the node is gone: the copy stays null
    EXPECT_FALSE(third.data().isValid());
    first.reset();
    second.reset();  // the record is freed with the last reference (checked by the sanitizer)
}

TEST(DataTree, ReferenceRecordIsReleasedWhileNodeLives) {
    Data node("n");
    {
        DataRef a(node);
        DataRef b(node);
        // Both sides already refer to the same node, so the assignment must not drop the shared
        // record while it is still in use.
        a = b;
        b = a;
        a = node;
        EXPECT_TRUE(a.data().is(node));
        // The true creates the property when it is absent. The value is written into the node
        // itself and is still there after both references are gone.
        a("value", true).set(3LL);
    }
    EXPECT_EQ(node.getInt("value", 0), 3);
    DataRef again(node);  // a fresh record after the last one was freed
    EXPECT_TRUE(again.data().is(node));
}

TEST(DataTree, ReleasingALinkedChildUnlinksIt) {
    Data root;
    root.push("a");
    Data& b = root.push("b");
    b.push("inner");
    root.push("c");
    // The child is still linked, so release has to take it out of root first; otherwise root would
    // keep a pointer to a freed node. Its own child goes with it.
    Data::release(&b);
    EXPECT_EQ(keywords(root), "a c ");
    EXPECT_FALSE(root.at("b").isValid());
    EXPECT_TRUE(treeIsConsistent(root));
}
