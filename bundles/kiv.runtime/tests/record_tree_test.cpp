/*
 * Builds small trees of Record, edits them through the public calls and compares the outcome with
 * lists worked out beside them. A parent is seen in two orders: the list, which positions follow,
 * and a keyword index, which look-ups by keyword use. Edits have to keep both in step, so many
 * tests end in expectTreeConsistent, which walks a subtree and checks one order against the other.
 * keywordsOf and childrenOf take snapshots of the list, the first by name, the second by address.
 * Refused edits show as false or as an invalid record. Records that stay detached are released by
 * the test that made them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"

using kiv::data::IRecordCompare;
using kiv::data::Record;

namespace {

// Checks parent links, positions and the keyword index of the whole subtree.
void expectTreeConsistent(const Record& r) {
    // A failing ASSERT returns from this call alone, not from the test or from an outer level of
    // the recursion. The failure stays recorded, so a caller that must stop has to ask
    // HasFatalFailure, as the random edits test does.
    unsigned n = r.count();
    std::vector<const Record*> inIndexOrder;
    for (unsigned i = 0; i < n; ++i) {
        const Record& c = r.const_at(i);
        ASSERT_TRUE(c.isValid());
        ASSERT_TRUE(c.const_parent().is(r)) << "child " << i << " of '" << r.keyword() << "'";
        ASSERT_EQ(c.index(), static_cast<int>(i));
        ASSERT_EQ(r.pos(c), static_cast<int>(i));
        // The address is kept, not the keyword, because equal keywords could not show that an
        // entry is missing while another is held twice.
        inIndexOrder.push_back(&r.const_sortedAt(i));
    }
    // One past the last entry must answer an invalid record. For a childless record this asks for
    // place 0.
    EXPECT_FALSE(r.const_sortedAt(n).isValid());
    // The index holds exactly the children, in keyword order.
    std::vector<const Record*> children;
    // Both lists are sorted by address before the comparison, which takes keyword order out of it.
    // What is left is a comparison of contents: a child missing from the index, a stale entry or
    // one held twice makes the lists differ.
    for (unsigned i = 0; i < n; ++i) children.push_back(&r.const_at(i));
    std::vector<const Record*> a = children, b = inIndexOrder;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    ASSERT_EQ(a, b);
    // Starts at 1, so lists of no or one child have no pair to compare. Equal neighbours pass,
    // since a keyword may occur more than once.
    for (unsigned i = 1; i < n; ++i) {
        ASSERT_LE(inIndexOrder[i - 1]->keyword(), inIndexOrder[i]->keyword());
    }
    // Lookups by keyword agree with the index.
    std::map<std::string, unsigned> runLengths;
    // Counts how often a keyword occurs, taken from the list and not from the index: children a,
    // b, b give a run of 1 for "a" and of 2 for "b".
    for (const Record* c : children) ++runLengths[c->keyword()];
    for (const auto& [keyword, runLength] : runLengths) {
        ASSERT_EQ(r.countForKeyword(keyword), runLength);
        // Without a number the look-up may answer any entry of the run, so its keyword is checked
        // but not which child it is.
        ASSERT_EQ(r.const_at(keyword).keyword(), keyword);
        for (unsigned k = 0; k < runLength; ++k) {
            const Record& nth = r.const_at(keyword, k);
            ASSERT_EQ(nth.keyword(), keyword);
            // indexOf answers a position in the list, not a place in the index, so it has to agree
            // with the child's own index().
            ASSERT_EQ(r.indexOf(keyword, k), nth.index());
        }
        // One past the run must not slip into the entries of the next keyword. With "b" held
        // twice, number 2 has to be invalid even if a "c" follows in the index.
        ASSERT_FALSE(r.const_at(keyword, runLength).isValid());
    }
    for (const Record* c : children) expectTreeConsistent(*c);
}

// The keywords are copied out, so a list taken before an edit can still be compared after children
// have been destroyed.
std::vector<std::string> keywordsOf(const Record& r) {
    std::vector<std::string> out;
    for (unsigned i = 0; i < r.count(); ++i) out.push_back(r.const_at(i).keyword());
    return out;
}

// Addresses tell children with equal keywords apart and show that an edit moved a record instead
// of rebuilding it. The pointers do not own anything: after a child is destroyed its entry may be
// dropped or compared, but not followed.
std::vector<const Record*> childrenOf(const Record& r) {
    std::vector<const Record*> out;
    for (unsigned i = 0; i < r.count(); ++i) out.push_back(&r.const_at(i));
    return out;
}

// Collects every record of the subtree, the root included.
void collect(Record& r, std::vector<Record*>& out) {
    // Parents come before their children, so out[0] is the record the walk began at. The pointers
    // are good until the next edit that destroys records, and the random edits test therefore
    // collects afresh at each step.
    out.push_back(&r);
    for (unsigned i = 0; i < r.count(); ++i) collect(r.at(i), out);
}

}  // namespace

// With three equal entries a bisection of places 0 to 2 looks at place 1 first, so the plain
// look-up answers b. The numbered look-up counts from the start of the run instead: 0 is a, 2 is
// c, and 3 is past the run.
TEST(RecordTree, EqualKeywordsFollowTheIndexBisection) {
    Record root("root");
    Record& a = root.push("item");
    Record& b = root.push("item");
    Record& c = root.push("item");
    EXPECT_TRUE(root.at("item").is(b));
    EXPECT_TRUE(root.at("item", 0).is(a));
    EXPECT_TRUE(root.at("item", 2).is(c));
    EXPECT_FALSE(root.at("item", 3).isValid());
    EXPECT_EQ(root.countForKeyword("item"), 3u);
    EXPECT_EQ(root.indexOf("item", 2), 2);
    EXPECT_EQ(root.countForKeyword("none"), 0u);
    // A missing keyword gives -1 here, which cannot be mistaken for the position 0 of a first
    // child.
    EXPECT_EQ(root.indexOf("none"), -1);
}

// c is put at position 0 of the list but is filed behind its equals in the index. The list reads
// c, a, b and the index a, b, c, so indexOf("x") is 1: the first entry of the index is a, which
// stands second in the list.
TEST(RecordTree, IndexKeepsEntryOrderWhileListFollowsPositions) {
    Record root;
    Record& a = root.push("x");
    Record& b = root.push("x");
    Record& c = root.insert(0, "x");
    EXPECT_EQ(childrenOf(root), (std::vector<const Record*>{&c, &a, &b}));
    EXPECT_TRUE(root.at("x", 0).is(a));
    EXPECT_TRUE(root.at("x", 2).is(c));
    EXPECT_EQ(root.indexOf("x"), 1);
    EXPECT_TRUE(root.sortedAt(0).is(a));
    expectTreeConsistent(root);
}

// Bytes compare as unsigned values: "B" is 0x42 and comes before "a" at 0x61, while 0xc3 comes
// after "b" at 0x62. Compared as signed char, 0xc3 would be negative and sort first.
TEST(RecordTree, KeywordOrderIsBytewiseAndPrefixFirst) {
    Record root;
    for (const char* k : {"b", "ab", "a", "B", "\xc3\xa9", "a"}) root.push(k);
    std::vector<std::string> sorted;
    for (unsigned i = 0; i < root.count(); ++i) sorted.push_back(root.sortedAt(i).keyword());
    EXPECT_EQ(sorted, (std::vector<std::string>{"B", "a", "a", "ab", "b", "\xc3\xa9"}));
    EXPECT_EQ(root.at("\xc3\xa9").keyword(), "\xc3\xa9");
    // Look-ups keep case apart: "a" is there twice, yet "A" is not found.
    EXPECT_FALSE(root.at("A").isValid());
}

// The look-up bisects the keyword index: each keyword is found, and a keyword one byte off it
// (a prefix, one more byte, a high byte, an embedded NUL) is not.
TEST(RecordTree, LookUpFindsEveryKeywordAndNoNeighbour) {
    Record root;
    std::vector<std::string> keywords;
    // Pushed in number order, which is not byte order: "c10" sorts before "c2". The index
    // therefore has to differ from the list.
    for (int i = 0; i < 120; ++i) keywords.push_back("c" + std::to_string(i));
    for (const std::string& k :
         {std::string("\xc3\xa9"), std::string("\xff"), std::string("n\0a", 3), std::string("z")})
        keywords.push_back(k);
    for (const std::string& k : keywords) root.push(k);
    for (const std::string& k : keywords) {
        const Record& found = root.at(k);
        ASSERT_TRUE(found.isValid()) << k;
        EXPECT_EQ(found.keyword(), k);
    }
    // These fall in the gaps between the keywords held: "c00" belongs just after "c0", "c12 "
    // between "c12" and "c13", and the empty keyword before them all. "n" is the part of "n\0a"
    // before its NUL, so a comparison that stopped at the NUL would find it.
    std::vector<std::string> missing = {"",  "b", "c",    "c00",          "c1000", "c119a", "c12 ",
                                        "d", "n", "\xc3", "\xc3\xa9\x01", "\xfe",  "za"};
    // The length is passed because a plain literal would end at its NUL. The first is "n\0a"
    // without its last byte, the second differs from it in that byte.
    missing.emplace_back("n\0", 2);
    missing.emplace_back("n\0b", 3);
    for (const std::string& k : missing) EXPECT_FALSE(root.at(k).isValid()) << k;
    expectTreeConsistent(root);
}

// A keyword missed and asked for again answers from the place it was missed at: each change
// in between (the keyword added by any route, neighbours gone or added) must still be seen.
TEST(RecordTree, LookUpAfterAMissSeesEveryChangeSinceIt) {
    // Each change runs between a miss of "m" and the next look-up of it, and found says what that
    // look-up has to answer.
    const struct {
        const char* what;
        void (*change)(Record&);
        bool found;
    } cases[] = {
        {"nothing", [](Record&) {}, false},
        {"pushed", [](Record& r) { r.push("m"); }, true},
        {"inserted first", [](Record& r) { r.insert(0, "m"); }, true},
        {"a sibling renamed to it", [](Record& r) { r.at("c9").setKeyword("m"); }, true},
        {"adopted", [](Record& r) { r.pushWithoutClone(kiv::data::createRecord("m")); }, true},
        {"its neighbours removed",
         [](Record& r) {
             // In a, c9, k, o, z the missing "m" belongs at place 3. With "k" and "o" gone the
             // index is a, c9, z and its place is 2, so a place kept from the miss no longer fits.
             r.remove(r.at("k").index());
             r.remove(r.at("o").index());
         },
         false},
        {"a neighbour added before it", [](Record& r) { r.insert(0, "l"); }, false},
        {"all removed", [](Record& r) { r.clearChildren(); }, false},
    };
    // Every change runs on both shapes of the index, as a place kept from a miss has to hold in
    // either.
    for (const auto& c : cases) {
        for (bool keywordOrder : {true, false}) {
            Record root;
            // In keyword order the list is the index; out of it, the index is a list of its own.
            const std::vector<const char*> keywords =
                keywordOrder ? std::vector<const char*>{"a", "c9", "k", "o", "z"}
                             : std::vector<const char*>{"z", "k", "c9", "o", "a"};
            for (const char* k : keywords) root.push(k);
            // This is the miss that the change has to follow. Without it the look-ups below would
            // start with nothing kept from before.
            ASSERT_FALSE(root.at("m").isValid());
            c.change(root);
            EXPECT_EQ(root.at("m").isValid(), c.found)
                << c.what << (keywordOrder ? "" : ", unordered");
            EXPECT_EQ(root.at("m").isValid(), c.found) << c.what << " (asked twice)";
            expectTreeConsistent(root);
        }
    }
}

// A look-up starts from where the last one on the list missed or the last child went ("c1235"
// goes just after "c1234"): near that place or far from it, each keyword is found and no other.
TEST(RecordTree, LookUpsAroundTheLastAddFindEachKeywordAndNoOther) {
    // The set beside the tree is the model: a probe must be found exactly when its keyword has
    // been added.
    Record root;
    std::set<std::string> added;
    std::mt19937 random(7);
    for (int i = 0; i < 3000; ++i) {
        const std::string keyword = "c" + std::to_string(i);
        // Asked just before the push, so the push follows a miss at the very place where the child
        // has to go.
        ASSERT_FALSE(root.at(keyword).isValid()) << keyword;
        Record& child = root.push(keyword);
        added.insert(keyword);
        ASSERT_TRUE(root.at(keyword).is(child)) << keyword;
        // For i = 12 the probes are c13 (missing), c12a (missing), c11 and c1 (both held), a
        // random one, then b and d, which lie before and after all the others. c13 comes again at
        // the end, when the last miss was at the far end. Random numbers from 3000 up stay missing
        // to the last round.
        const std::string probes[] = {"c" + std::to_string(i + 1),
                                      keyword + "a",
                                      "c" + std::to_string(i - 1),
                                      "c" + std::to_string(i / 10),
                                      "c" + std::to_string(random() % 4000),
                                      "b",
                                      "d",
                                      "c" + std::to_string(i + 1)};
        for (const std::string& probe : probes) {
            const Record& found = root.at(probe);
            ASSERT_EQ(found.isValid(), added.count(probe) == 1) << probe << " after " << keyword;
            if (found.isValid()) {
                ASSERT_EQ(found.keyword(), probe);
            }
        }
    }
    expectTreeConsistent(root);
}

// Of equal keywords, a look-up from the place of the last miss or add answers the entry a
// look-up without one answers.
TEST(RecordTree, LookUpAroundTheLastAddAnswersTheSameOfEqualKeywords) {
    // Each case leaves a different starting place behind before "m" is asked for.
    const struct {
        const char* what;
        void (*before)(Record&);
    } cases[] = {
        {"a miss next to them", [](Record& r) { r.at("n"); }},
        {"a miss far from them", [](Record& r) { r.at("zz"); }},
        {"an add next to them", [](Record& r) { r.push("l"); }},
    };
    for (const auto& c : cases) {
        Record root;
        // Out of keyword order: the index is a list of its own.
        for (const char* k : {"z", "m", "a", "m", "b", "m", "y", "m"}) root.push(k);
        Record elsewhere;
        elsewhere.push("x");
        c.before(root);
        // "m" is held four times, so a different starting place could lead a bisection to a
        // different one of them. The test does not fix which entry is right, just that both
        // look-ups answer the same record.
        const Record& hinted = root.at("m");
        elsewhere.at("w");  // a miss on another list: no place to start from here
        EXPECT_TRUE(hinted.is(root.at("m"))) << c.what;
        expectTreeConsistent(root);
    }
}

// Positions outside the list are pulled to its ends: -5 becomes 0, and 99 becomes 4, since four
// children are there when "l" arrives. Children behind an insertion have to get new numbers, which
// the check at the end covers.
TEST(RecordTree, InsertClampsPositionAndRenumbers) {
    Record root;
    root.push("a");
    root.push("b");
    root.push("c");
    Record& first = root.insert(-5, "f");
    EXPECT_EQ(first.index(), 0);
    Record& last = root.insert(99, "l");
    EXPECT_EQ(last.index(), 4);
    EXPECT_EQ(keywordsOf(root), (std::vector<std::string>{"f", "a", "b", "c", "l"}));
    expectTreeConsistent(root);
}

// The target is clamped as for an insert, but to the last position: with three children 99 means
// 2. A move to the position the child already has returns false, so move(2) right after move(99)
// does nothing.
TEST(RecordTree, MoveClampsAndRefusesItsOwnPosition) {
    Record root;
    Record& a = root.push("a");
    root.push("b");
    root.push("c");
    EXPECT_TRUE(a.move(99));
    EXPECT_EQ(keywordsOf(root), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_FALSE(a.move(2));
    EXPECT_TRUE(a.move(-3));
    EXPECT_EQ(keywordsOf(root), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(root.at(1).move(2));
    EXPECT_EQ(keywordsOf(root), (std::vector<std::string>{"a", "c", "b"}));
    // A record without a parent has no list to move in, and nil is treated the same way.
    Record lone;
    EXPECT_FALSE(lone.move(1));
    EXPECT_FALSE(Record::nil().move(1));
    expectTreeConsistent(root);
}

// Renaming leaves the child at position 1 of the list while its index entry goes from place 1 to
// place 2, behind "c". The old keyword must stop answering.
TEST(RecordTree, SetKeywordKeepsPositionAndReindexes) {
    Record root;
    root.push("a");
    Record& mid = root.push("b");
    root.push("c");
    mid.setKeyword("z");
    EXPECT_EQ(mid.index(), 1);
    EXPECT_TRUE(root.at("z").is(mid));
    EXPECT_FALSE(root.at("b").isValid());
    EXPECT_TRUE(root.sortedAt(2).is(mid));
    expectTreeConsistent(root);

    // Failed look-ups hand out an invalid record that a caller may write to without asking first.
    // A write to nil has to leave it with an empty keyword.
    Record::nil().setKeyword("x");
    EXPECT_EQ(Record::nil().keyword(), "");
}

TEST(RecordTree, AdoptionMovesBetweenParentsAndRefusesOwnChildren) {
    Record one("one"), two("two");
    Record& r = one.push("r");
    one.push("s");
    // r is already a child of one, so this is refused and not taken as a move to the end: r stays
    // at position 0.
    EXPECT_FALSE(one.pushWithoutClone(r).isValid());
    EXPECT_EQ(r.index(), 0);
    // Adoption hands over the record itself, with no copy made: the address stays, the parent
    // changes, and the old parent closes the gap it leaves.
    EXPECT_TRUE(two.pushWithoutClone(r).is(r));
    EXPECT_TRUE(r.parent().is(two));
    EXPECT_EQ(keywordsOf(one), (std::vector<std::string>{"s"}));
    EXPECT_FALSE(one.pushWithoutClone(one).isValid());
    EXPECT_TRUE(one.pushWithoutClone(Record::nil()).is(Record::nil()));
    EXPECT_FALSE(one.insertWithoutClone(0, Record::nil()).isValid());
    EXPECT_FALSE(Record::nil().push("x").isValid());
    EXPECT_EQ(Record::nil().count(), 0u);
    expectTreeConsistent(one);
    expectTreeConsistent(two);
}

// Taking in an ancestor would close a ring: root would hang below its own grandchild, and walks up
// or down would not end. The same check has to hold for push, insert and setParent, and a refusal
// must leave both ends as they were.
TEST(RecordTree, AdoptingAnAncestorIsRefused) {
    Record root("root");
    Record& child = root.push("child");
    Record& grandchild = child.push("grandchild");
    EXPECT_FALSE(grandchild.pushWithoutClone(root).isValid());
    EXPECT_FALSE(grandchild.insertWithoutClone(0, child).isValid());
    EXPECT_FALSE(root.setParent(grandchild));
    EXPECT_TRUE(child.parent().is(root));
    EXPECT_EQ(grandchild.count(), 0u);
    // Swapping children with a descendant is refused for the same reason: child would receive the
    // list that holds child itself.
    EXPECT_FALSE(root.swap(child));
    expectTreeConsistent(root);
}

TEST(RecordTree, ReplaceTakesTheOldPlaceAndRefusesWhatAdoptionRefuses) {
    Record root("root");
    Record& a = root.push("a");
    Record& b = root.push("b");
    Record& grandchild = b.push("g");
    root.push("c");
    Record other("other");
    Record& stranger = other.push("s");
    other.push("t");

    // Refusals leave both trees as they were.
    EXPECT_FALSE(root.replace(0, Record::nil()).isValid());
    // Refused here are the record itself, one of its own children and, from further down, an
    // ancestor. Position 3 is refused too: it is one past the three children, and replace neither
    // clamps nor appends as insert does.
    EXPECT_FALSE(root.replace(0, root).isValid());
    EXPECT_FALSE(root.replace(0, b).isValid());
    EXPECT_FALSE(grandchild.replace(0, root).isValid());
    EXPECT_FALSE(b.replace(0, b).isValid());
    EXPECT_FALSE(root.replace(3, stranger).isValid());
    EXPECT_FALSE(Record::nil().replace(0, stranger).isValid());
    EXPECT_EQ(keywordsOf(root), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(keywordsOf(other), (std::vector<std::string>{"s", "t"}));

    // A record of another tree leaves it and takes the place; the old child is destroyed.
    kiv::data::RecordRef oldA(a);
    // The old child is destroyed by this call, so from here on a must not be used. The RecordRef
    // taken beforehand is the way to ask about it, and it answers an invalid record.
    EXPECT_TRUE(root.replace(0, stranger).is(stranger));
    EXPECT_FALSE(oldA.record().isValid());
    EXPECT_TRUE(stranger.parent().is(root));
    EXPECT_EQ(stranger.index(), 0);
    EXPECT_EQ(keywordsOf(root), (std::vector<std::string>{"s", "b", "c"}));
    EXPECT_EQ(keywordsOf(other), (std::vector<std::string>{"t"}));
    EXPECT_TRUE(root.at("s").is(stranger));
    EXPECT_FALSE(root.at("a").isValid());

    // A record under the replaced child survives it.
    kiv::data::RecordRef oldB(b);
    // grandchild hangs below b, the very record that is destroyed. It has to be taken out of b
    // first, or it would go down with its parent.
    EXPECT_TRUE(root.replace(1, grandchild).is(grandchild));
    EXPECT_FALSE(oldB.record().isValid());
    EXPECT_EQ(keywordsOf(root), (std::vector<std::string>{"s", "g", "c"}));
    EXPECT_TRUE(root.at("g").is(grandchild));

    // A detached record goes in as well.
    Record& loose = kiv::data::createRecord("c");
    // The new child has the keyword of the old one, so comparing keywords would not show the
    // exchange. The look-up is checked by address, to see that the index entry is the new record.
    // No release follows, as root owns it now.
    EXPECT_TRUE(root.replace(2, loose).is(loose));
    EXPECT_TRUE(root.at("c").is(loose));
    expectTreeConsistent(root);
    expectTreeConsistent(other);
}

TEST(RecordTree, RemovalAndDetaching) {
    Record root;
    Record& a = root.push("a");
    Record& b = root.push("b");
    root.push("c");
    Record& grandchild = b.push("g");
    EXPECT_FALSE(root.removeFromParent());
    // remove also accepts a record deeper in the subtree: grandchild is a child of b, not of root.
    // A sibling is outside the subtree and is refused, as a.remove(b) shows.
    EXPECT_TRUE(root.remove(grandchild));
    EXPECT_EQ(b.count(), 0u);
    EXPECT_FALSE(a.remove(b));

    // takeout detaches without destroying, so the caller has to release the record or give it a
    // new parent.
    Record& taken = root.takeout(1);
    EXPECT_TRUE(taken.is(b));
    EXPECT_FALSE(taken.parent().isValid());
    // A detached record keeps the number it had, while its follower "c" moves up to 1 as well.
    // index() therefore says nothing about being in a list; parent() does.
    EXPECT_EQ(taken.index(), 1);
    EXPECT_EQ(root.at(1).index(), 1);
    EXPECT_FALSE(root.takeout(7).isValid());
    EXPECT_FALSE(root.takeout(taken));
    Record::release(&taken);

    EXPECT_TRUE(root.pop());
    EXPECT_TRUE(a.removeFromParent());
    EXPECT_EQ(root.count(), 0u);
    // On an empty list pop and remove report false instead of reaching for a child that is not
    // there.
    EXPECT_FALSE(root.pop());
    EXPECT_FALSE(root.remove(0u));
}

TEST(RecordTree, NavigationAcrossLevels) {
    Record root("root");
    Record& child = root.push("child");
    Record& leaf = child.push("leaf");
    EXPECT_TRUE(leaf.root().is(root));
    EXPECT_TRUE(root.root().is(root));
    // from means strictly below: a record is not from itself. levelTo does count itself, as 0,
    // then one per step upwards, and gives -1 when the target is not on the way up.
    EXPECT_TRUE(leaf.from(root));
    EXPECT_FALSE(leaf.from(leaf));
    EXPECT_FALSE(leaf.from(Record::nil()));
    EXPECT_EQ(leaf.levelTo(leaf), 0);
    EXPECT_EQ(leaf.levelTo(root), 2);
    EXPECT_EQ(root.levelTo(leaf), -1);
    // pos knows direct children, so a grandchild gives -1.
    EXPECT_EQ(root.pos(leaf), -1);
    // get differs from at in what it does on a miss: it appends a child with that keyword, here at
    // position 1.
    EXPECT_TRUE(root.get("child").is(child));
    Record& made = root.get("new");
    EXPECT_EQ(made.index(), 1);
    EXPECT_TRUE(Record::nil().parent().is(Record::nil()));
    EXPECT_TRUE(Record::nil().root().is(Record::nil()));
    // The largest unsigned position is -1 when read as an int, so it must be turned down as past
    // the end and not clamped to the front.
    EXPECT_FALSE(root.at(0xFFFFFFFFu).isValid());
}

// The second part shows the folding: "Item" and "item" differ as bytes but tie once case is
// ignored. A tie makes sort return false and leave the list as it was.
TEST(RecordTree, SortWithoutComparatorFoldsCaseAndRefusesTies) {
    Record r;
    r.push("b");
    r.push("A");
    r.push("c");
    EXPECT_TRUE(r.sort(nullptr, false));
    EXPECT_EQ(keywordsOf(r), (std::vector<std::string>{"A", "b", "c"}));
    expectTreeConsistent(r);

    Record tie;
    tie.push("Item");
    tie.push("item");
    EXPECT_FALSE(tie.sort(nullptr, false));
    EXPECT_EQ(keywordsOf(tie), (std::vector<std::string>{"Item", "item"}));

    Record one;
    one.push("x");
    // The result depends on the number of children: a single child gives false, a childless record
    // true. false therefore does not by itself mean that something went wrong.
    EXPECT_FALSE(one.sort(nullptr, false));
    Record none;
    EXPECT_TRUE(none.sort(nullptr, false));
}

namespace {
// Orders by the int property "n" only, so equal keys show whether the sort is stable.
class ByNumber : public IRecordCompare {
public:
    // Has to be a strict "less": equal numbers must answer false in both directions, or the sort
    // gets contradictory answers. Both ints start at 0 so that neither is read unset.
    bool compare(const Record& a, const Record& b) override {
        int x = 0, y = 0;
        a.getValueByName("n", x);
        b.getValueByName("n", y);
        return x < y;
    }
};
}  // namespace

TEST(RecordTree, SortWithComparatorIsStableForLongLists) {
    // With at most 7 different numbers, 33 or 200 children must contain ties. The size also seeds
    // the generator, so a run can be repeated.
    for (int size : {5, 33, 200}) {
        Record r;
        std::mt19937 gen(size);
        for (int i = 0; i < size; ++i) {
            r.push(std::to_string(i)).setValueByName("n", static_cast<int>(gen() % 7));
        }
        ByNumber cmp;
        EXPECT_TRUE(r.sort(&cmp, false));
        for (int i = 1; i < size; ++i) {
            int prev = r.at(i - 1)("n").toInt32(), cur = r.at(i)("n").toInt32();
            ASSERT_LE(prev, cur);
            // The keyword is the number of the push. On a tie the earlier push has to stand first,
            // which is what stable means here; equal numbers alone could not show it.
            if (prev == cur) {
                ASSERT_LT(std::stoi(r.at(i - 1).keyword()), std::stoi(r.at(i).keyword()));
            }
        }
        expectTreeConsistent(r);
    }
}

// The top level is in order already, so the effect is seen one level down, where z, y becomes y,
// z.
TEST(RecordTree, RecursiveSortReachesEveryLevel) {
    Record r;
    Record& a = r.push("a");
    a.push("z");
    a.push("y");
    r.push("b");
    EXPECT_TRUE(r.sort(nullptr, true));
    EXPECT_EQ(keywordsOf(a), (std::vector<std::string>{"y", "z"}));
}

TEST(RecordTree, ReorderChildrenTakesOnlyAPermutation) {
    // order[i] is the old position of the child that comes to stand at i. For the children b, a,
    // c, a, b the order 3, 0, 1, 2, 4 gives a, b, a, c, b.
    struct Case {
        const char* name;
        std::vector<unsigned int> order;
        bool accepted;
    };
    const Case cases[] = {
        {"identity", {0, 1, 2, 3, 4}, true},
        {"reverse", {4, 3, 2, 1, 0}, true},
        {"one moved to the front", {3, 0, 1, 2, 4}, true},
        {"too short", {1, 0, 2, 3}, false},
        {"too long", {1, 0, 2, 3, 4, 5}, false},
        {"an index repeated", {0, 1, 1, 3, 4}, false},
        {"an index past the end", {0, 1, 2, 3, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record r;
        // Equal keywords, so that the keyword index has runs of its own.
        for (const char* keyword : {"b", "a", "c", "a", "b"}) {
            r.push(keyword).push("leaf");
        }
        // Taken before the call, so that a refused order can be checked against the untouched list
        // and an accepted one can be worked out from it.
        const std::vector<const Record*> before = childrenOf(r);
        std::vector<kiv::data::RecordRef> refs;
        for (const Record* child : before) refs.emplace_back(*child);
        // Remembers which "a" the index names first. After the reversal this one stands at
        // position 3 and the other at 1, yet the index still has to name it first.
        const Record* firstA = &r.const_at("a", 0);
        const Record* secondA = &r.const_at("a", 1);

        EXPECT_EQ(r.reorderChildren(c.order), c.accepted);

        std::vector<const Record*> expected = before;
        if (c.accepted) {
            for (std::size_t i = 0; i < c.order.size(); ++i) expected[i] = before[c.order[i]];
        }
        EXPECT_EQ(childrenOf(r), expected);
        expectTreeConsistent(r);
        // The references show that the records are the same ones as before, and the leaf below
        // each shows that their own children came along.
        for (std::size_t i = 0; i < refs.size(); ++i) {
            EXPECT_TRUE(refs[i].record().is(*before[i]));
            EXPECT_EQ(refs[i].record().count(), 1u);
        }
        // The keyword index keeps its runs in entry order, as after a sort.
        EXPECT_TRUE(r.const_at("a", 0).is(*firstA));
        EXPECT_TRUE(r.const_at("a", 1).is(*secondA));
        EXPECT_EQ(r.indexOf("a", 1), secondA->index());
    }
}

// No children have exactly one permutation, the empty one. An order with an entry names a child
// that does not exist.
TEST(RecordTree, ReorderChildrenOfAChildlessRecord) {
    Record none;
    EXPECT_TRUE(none.reorderChildren({}));
    EXPECT_FALSE(none.reorderChildren({0}));
    EXPECT_EQ(none.count(), 0u);
}

// The last argument of compare says whether children count; the keyword and the values count
// either way. With children the comparison goes all the way down, so a value set on one
// grandchild-level record, here on b's child, is enough for a difference.
TEST(RecordTree, CompareAndAsDifferInWhatTheyLookAt) {
    Record a("k"), b("other");
    a.setValueByName("x", 1);
    b.setValueByName("x", 1);
    EXPECT_FALSE(Record::compare(a, b, false));
    b.setKeyword("k");
    EXPECT_TRUE(Record::compare(a, b, false));
    a.push("child");
    EXPECT_TRUE(Record::compare(a, b, false));
    EXPECT_FALSE(Record::compare(a, b, true));
    b.push("child");
    EXPECT_TRUE(Record::compare(a, b, true));
    b.at(0).setValueByName("y", 2);
    EXPECT_FALSE(Record::compare(a, b, true));
    EXPECT_FALSE(a.as(b));

    // as is stricter: a record whose last property was removed is not as one that never had any,
    // although neither holds a value now.
    Record fresh, emptied;
    emptied.setValueByName("p", 1);
    emptied.removeProperty("p");
    EXPECT_FALSE(fresh.as(emptied));
    Record fresh2;
    EXPECT_TRUE(fresh.as(fresh2));
}

TEST(RecordTree, CopyFromReplacesContentAndMirrorsMaps) {
    Record src("src");
    src.setValueByName("v", 3);
    src.push("c1").push("g");
    src.push("c2");

    Record dst("dst");
    dst.setValueByName("old", 1);
    dst.push("gone");
    // The flag says whether the keyword is copied too: false keeps "dst" here, true takes "p"
    // further down. Values and children are replaced, not merged, so "old" and "gone" vanish.
    EXPECT_TRUE(dst.copyFrom(src, false));
    EXPECT_EQ(dst.keyword(), "dst");
    EXPECT_EQ(keywordsOf(dst), (std::vector<std::string>{"c1", "c2"}));
    EXPECT_EQ(dst.at("c1").at(0).keyword(), "g");
    EXPECT_EQ(dst("old").type(), kiv::type::TYPE_UNKNOW);
    EXPECT_FALSE(dst.copyFrom(dst, true));
    EXPECT_FALSE(Record::nil().copyFrom(src, true));
    expectTreeConsistent(dst);

    Record plain("p");
    // Nothing comes over in place of the children, but those that dst held are dropped as well.
    EXPECT_TRUE(dst.copyFromWithoutChild(plain, true));
    EXPECT_EQ(dst.keyword(), "p");
    EXPECT_EQ(dst.count(), 0u);
    EXPECT_EQ(dst.propertyCount(), 0u);
    // The emptied child list stays, which tells the two apart.
    EXPECT_FALSE(dst.as(plain));
}

TEST(RecordTree, CopyFromOwnDescendantOrAncestorIsSafe) {
    Record root("root");
    Record& child = root.push("child");
    child.setValueByName("v", 7);
    child.push("leaf");
    // The source lies inside the content that is being replaced. It has to be copied before root's
    // old children are destroyed, and child must not be used after this line.
    EXPECT_TRUE(root.copyFrom(child, true));
    EXPECT_EQ(root.keyword(), "child");
    EXPECT_EQ(root("v").toInt32(), 7);
    EXPECT_EQ(keywordsOf(root), (std::vector<std::string>{"leaf"}));

    // Fetched again from root, since the leaf pushed at the start went with the old children.
    Record& leaf = root.at(0);
    // Now the target lies inside the source. The copy must be made from root as it was before the
    // call: leaf gets one child "leaf" and the nesting ends there.
    EXPECT_TRUE(leaf.copyFrom(root, false));
    EXPECT_EQ(leaf("v").toInt32(), 7);
    EXPECT_EQ(keywordsOf(leaf), (std::vector<std::string>{"leaf"}));
    expectTreeConsistent(root);
}

TEST(RecordTree, CloneIsDeepAndDetached) {
    Record src("s");
    src.setValueByName("x", std::string("text"));
    // true creates the array when it is missing, which the direct use of the result depends on.
    src.getArrayByName("arr", true)->emplace_back(5);
    src.push("c").push("g");
    Record& copy = src.clone();
    EXPECT_FALSE(copy.parent().isValid());
    EXPECT_TRUE(copy.as(src));
    EXPECT_EQ(copy.const_getArrayByName("arr")->size(), 1u);
    // Changes the source after copying; the copy must keep "c", or the two would share children.
    src.at(0).setKeyword("changed");
    EXPECT_EQ(copy.at(0).keyword(), "c");
    // The copy's values grow past the room it was made with.
    for (int i = 0; i < 40; ++i) copy.setValueByName("v" + std::to_string(i), i);
    EXPECT_EQ(copy("x").toString(), "text");
    EXPECT_EQ(copy("v39").toInt32(), 39);
    EXPECT_TRUE(copy.removeProperty("x"));
    // x, arr and v0 to v39 make 42 properties; without x there are 41.
    EXPECT_EQ(copy.propertyCount(), 41u);  // with the array
    Record& bare = src.cloneWithoutChild();
    EXPECT_EQ(bare.count(), 0u);
    EXPECT_TRUE(Record::nil().clone().is(Record::nil()));
    // Clones have no parent that would destroy them, so they are released here. Releasing nil or a
    // null pointer must do nothing.
    Record::release(&copy);
    Record::release(&bare);
    Record::release(&Record::nil());
    Record::release(nullptr);
}

// A copy pushed under another keyword: whatever the source holds, the copy has all of it but
// its keyword, and is filed (and found) under the new one only.
TEST(RecordTree, PushUnderAnotherKeywordCopiesAllButTheKeyword) {
    struct Case {
        const char* what;
        void (*fill)(Record&);
    };
    const Case cases[] = {
        {"values",
         [](Record& r) { r.setValueByName("x", std::string("text")).setValueByName("n", 3); }},
        {"children only", [](Record& r) { r.push("c").push("g").setValueByName("v", 1); }},
        {"values, arrays and children",
         [](Record& r) {
             r.setValueByName("x", std::string("text"));
             r.getArrayByName("arr", true)->emplace_back(5);
             r.push("c").push("g");
         }},
        {"nothing", [](Record&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Record src("template");
        c.fill(src);
        Record parent("p");
        // A "template" of the parent's own is there beforehand. If the copy were first filed under
        // the source's keyword and not taken out again, the count of that keyword would be 2
        // instead of 1.
        for (const char* k : {"a", "z", "template"}) parent.push(k);
        Record& copy = parent.push(src, "m");
        ASSERT_TRUE(copy.isValid());
        EXPECT_EQ(src.keyword(), "template");
        EXPECT_EQ(copy.keyword(), "m");
        EXPECT_TRUE(copy.const_parent().is(parent));
        EXPECT_EQ(copy.index(), 3);
        EXPECT_TRUE(parent.at("m").is(copy));
        EXPECT_EQ(parent.countForKeyword("template"), 1u);
        // The index reads a, m, template, z, so "m" is at place 1 although the copy stands last in
        // the list, at position 3.
        EXPECT_EQ(parent.const_sortedAt(1).keyword(), "m");
        // All but the keyword is the source's, copied: a change to one leaves the other.
        copy.setKeyword(src.keyword());
        EXPECT_TRUE(copy.as(src));
        EXPECT_TRUE(Record::compare(copy, src, true));
        // In the cases without "x" this adds the value instead of changing it. Either way the
        // source must not see it.
        copy.setValueByName("x", std::string("changed"));
        EXPECT_NE(src.getValueByName("x").toString(), "changed");
        expectTreeConsistent(parent);
    }
    Record parent("p");
    // A nil source or a nil parent gives an invalid record, and the parent gains no empty child
    // from it.
    EXPECT_FALSE(parent.push(Record::nil(), "m").isValid());
    EXPECT_FALSE(Record::nil().push(parent, "m").isValid());
    EXPECT_EQ(parent.count(), 0u);
}

// Keyword, values and children change sides, while the two records keep their address and
// position. The index has to be refiled for both: at("a") now answers b.
TEST(RecordTree, SwapExchangesContentButKeepsPlaces) {
    Record p;
    Record& a = p.push("a");
    Record& b = p.push("b");
    a.setValueByName("va", 1);
    a.push("under-a");
    b.push("under-b1");
    b.push("under-b2");
    EXPECT_TRUE(a.swap(b));
    EXPECT_EQ(a.keyword(), "b");
    EXPECT_EQ(b.keyword(), "a");
    EXPECT_EQ(a.index(), 0);
    EXPECT_TRUE(p.at("a").is(b));
    EXPECT_EQ(a.count(), 2u);
    EXPECT_EQ(b("va").toInt32(), 1);
    expectTreeConsistent(p);

    // Keyword and values go back this time and the children stay where the first swap put them: a
    // has "va" again but keeps the two children that came from b.
    EXPECT_TRUE(a.swapWithoutChild(b));
    EXPECT_EQ(a.count(), 2u);
    EXPECT_EQ(a("va").toInt32(), 1);
    EXPECT_FALSE(a.swap(a));
    EXPECT_FALSE(a.swap(Record::nil()));
    expectTreeConsistent(p);
}

// memorySize adds to the total it is given instead of setting it: 5 plus 82 for a record without a
// keyword is 87. The second tree gives 2 + 82 for "ab" and 1 + 82 for its child, 167 together.
TEST(RecordTree, MemorySizeAddsFixedCosts) {
    unsigned long long total = 5;
    Record().memorySize(total);
    EXPECT_EQ(total, 87u);
    Record r("ab");
    r.push("c");
    total = 0;
    r.memorySize(total);
    EXPECT_EQ(total, (2u + 82u) + (1u + 82u));
}

TEST(RecordTree, ReleaseOfAChildLeavesTheParentConsistent) {
    Record root;
    root.push("a");
    Record& b = root.push("b");
    b.push("deep");
    // Releasing a child that still has a parent must also take it out of the parent's list and
    // index, or both would keep a pointer to a destroyed record.
    Record::release(&b);
    EXPECT_EQ(keywordsOf(root), (std::vector<std::string>{"a"}));
    expectTreeConsistent(root);
}

// Each step picks a record and an edit, repeats most edits on a plain vector and compares the two
// by address. The fixed seed makes a reported step number reproducible.
TEST(RecordTree, RandomEditsKeepInvariants) {
    std::mt19937 gen(20240611);
    // "b" stands twice so that equal keywords pile up, and the empty keyword and the pair "a",
    // "ab" bring in the edge cases of the ordering.
    const char* keywords[] = {"a", "b", "b", "c", "", "ab"};
    // An empty range gives 0, as a modulo by zero is undefined.
    auto pick = [&](unsigned n) { return n == 0 ? 0u : static_cast<unsigned>(gen() % n); };
    Record root("root");
    for (int step = 0; step < 3000; ++step) {
        std::vector<Record*> all;
        collect(root, all);
        Record& r = *all[pick(static_cast<unsigned>(all.size()))];
        std::string kw = keywords[pick(6)];
        std::vector<const Record*> before = childrenOf(r);
        switch (pick(10)) {
            case 0:
            case 1: {
                Record& c = r.push(kw);
                before.push_back(&c);
                ASSERT_EQ(childrenOf(r), before);
                break;
            }
            case 2: {
                // Ranges from -1 to one past the count, so both ends of the clamping are hit: with
                // 4 children p runs from -1 to 5 and lands between 0 and 4.
                int p = static_cast<int>(pick(r.count() + 3)) - 1;
                Record& c = r.insert(p, kw);
                size_t at = std::min<size_t>(std::max(p, 0), before.size());
                before.insert(before.begin() + at, &c);
                ASSERT_EQ(childrenOf(r), before);
                break;
            }
            case 3:
                if (r.count() > 0) {
                    unsigned i = pick(r.count());
                    ASSERT_TRUE(r.remove(i));
                    before.erase(before.begin() + i);
                    ASSERT_EQ(childrenOf(r), before);
                }
                break;
            case 4:
                if (r.isValid() && r.parent().isValid()) {
                    Record& p = r.parent();
                    std::vector<const Record*> siblings = childrenOf(p);
                    int target = static_cast<int>(pick(p.count() + 2)) - 1;
                    bool moved = r.move(target);
                    if (moved) {
                        // The target counts in the list without the moved child, hence erase first
                        // and insert second: a moved to 1 in a, b, c gives b, a, c. When the move
                        // is refused, the untouched list is what must be found.
                        siblings.erase(std::find(siblings.begin(), siblings.end(), &r));
                        size_t at = std::min<size_t>(std::max(target, 0), siblings.size());
                        siblings.insert(siblings.begin() + at, &r);
                    }
                    ASSERT_EQ(childrenOf(p), siblings);
                }
                break;
            case 5:
                if (r.parent().isValid()) {
                    Record& p = r.parent();
                    std::vector<const Record*> siblings = childrenOf(p);
                    r.setKeyword(kw);
                    // A rename may reorder the index but not the list.
                    ASSERT_EQ(childrenOf(p), siblings);
                }
                break;
            case 6: {
                // Move a random record under another one (refused for its own ancestors).
                Record& other = *all[pick(static_cast<unsigned>(all.size()))];
                // root is left out as a candidate: it is a local object, not a child that could be
                // handed to a new parent.
                if (&other != &root) {
                    // Worked out before the call, since an accepted adoption changes the parent
                    // links it reads. Besides ancestors, the record itself and a child r already
                    // has are refused.
                    bool expectRefusal = &other == &r || other.parent().is(r) || r.from(other);
                    EXPECT_EQ(!r.pushWithoutClone(other).isValid(), expectRefusal);
                }
                break;
            }
            case 7:
                if (r.count() > 0 && r.parent().isValid()) {
                    Record& taken = r.takeout(pick(r.count()));
                    ASSERT_FALSE(taken.parent().isValid());
                    // The child moves up to its grandparent, which is why r needs a parent;
                    // otherwise the detached record would be left without an owner. Positions up
                    // to 3 may lie past the end and are then clamped.
                    r.parent().insertWithoutClone(static_cast<int>(pick(4)), taken);
                }
                break;
            case 8:
                // Ties can make this sort refuse, so the result is not checked, just the state of
                // the tree afterwards.
                r.sort(nullptr, pick(2) == 1);
                break;
            case 9:
                // Pushes a copy of a whole subtree, which can multiply the tree's size. Copying
                // pauses from 150 records on, and the tree is emptied once a step began with more
                // than 200.
                if (r.count() > 0 && all.size() < 150) r.push(r.at(pick(r.count())));
                break;
        }
        expectTreeConsistent(root);
        // The ASSERTs in expectTreeConsistent return from that helper alone, so the loop has to
        // stop here, before it edits a broken tree further.
        if (HasFatalFailure()) FAIL() << "step " << step;
        if (all.size() > 200) root.clearChildren();
    }
}

namespace {

// Children in document order with equal keywords standing where inserts put them, so that the
// keyword index keeps equal keywords out of document order.
void fillOutOfOrder(Record& r) {
    // Together with the two inserts below, the list becomes b, l9, l10, l10, b, l2, b.
    for (const char* keyword : {"l9", "l10", "b", "l2", "b"})
        r.push(keyword).setValueByName("v", 1);
    // The "b" at position 0 is filed behind the two pushed before it, so the index names the "b"
    // children at positions 4, 6 and 0. It is also the one with a child, by which a test can
    // recognise it.
    r.insert(0, "b").push("g");
    r.insert(3, "l10");
}

// Leaves the record childless with a keyword index of its own, emptied.
void addAndRemoveOutOfOrder(Record& r) {
    r.push("b");
    r.insert(0, "a");
    // Called twice with 0, because the second child moves up once the first is gone.
    r.remove(0);
    r.remove(0);
}

// One way to set up source and target. before and prepare shape the target, fill the source.
struct KeywordsCase {
    const char* what;
    std::vector<std::string> before;  // children the record holds already
    void (*fill)(Record&);
    void (*prepare)(Record&) = nullptr;  // run on the record before its children are added
};

}  // namespace

TEST(RecordTree, PushKeywordsOfGivesEmptyChildrenIndexedInDocumentOrder) {
    const std::vector<KeywordsCase> cases = {
        {"in keyword order",
         {},
         [](Record& r) {
             for (const char* k : {"a", "b", "b", "c"}) r.push(k);
         }},
        {"out of keyword order", {}, fillOutOfOrder},
        {"after children of its own", {"z", "b"}, fillOutOfOrder},
        {"from nothing", {"a"}, [](Record&) {}},
        {"after its children were removed", {}, fillOutOfOrder, addAndRemoveOutOfOrder},
    };
    for (const KeywordsCase& c : cases) {
        Record source("source");
        c.fill(source);
        Record into("into");
        // Comes before the pushes, so that they meet a child list and an index that were used and
        // emptied.
        if (c.prepare != nullptr) c.prepare(into);
        for (const std::string& keyword : c.before) into.push(keyword);
        EXPECT_EQ(into.pushKeywordsOf(source), source.count()) << c.what;
        std::vector<std::string> expected = c.before;
        for (const std::string& keyword : keywordsOf(source)) expected.push_back(keyword);
        EXPECT_EQ(keywordsOf(into), expected) << c.what;
        expectTreeConsistent(into);
        // Starts behind the children the target had already. The source's children carry a value
        // and one of them a child, none of which may come over: just the keywords do.
        for (auto i = static_cast<unsigned>(c.before.size()); i < into.count(); ++i) {
            EXPECT_EQ(into.at(i).propertyCount(), 0u) << c.what;
            EXPECT_EQ(into.at(i).count(), 0u) << c.what;
        }
        // The n-th child of a keyword is the n-th in document order.
        for (const std::string& keyword : expected) {
            // Starts at -1 so that position 0 passes as the first. For "b" in the filled source
            // the new children have to answer as 0, 4, 6, although the source's own index names
            // them 4, 6, 0.
            int last = -1;
            for (unsigned n = 0; n < into.countForKeyword(keyword); ++n) {
                EXPECT_GT(into.at(keyword, n).index(), last) << c.what << " " << keyword;
                last = into.at(keyword, n).index();
            }
        }
        // Later edits find their places in the index taken over.
        into.insert(1, "l1");
        into.push("a");
        expectTreeConsistent(into);
    }
}

// Source and target are one list here. The number of children to take has to be settled before the
// first is added, or the loop would chase its own additions: 7 children become 14.
TEST(RecordTree, PushKeywordsOfItselfDoublesItsChildren) {
    Record r("r");
    fillOutOfOrder(r);
    const std::vector<std::string> once = keywordsOf(r);
    EXPECT_EQ(r.pushKeywordsOf(r), once.size());
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(keywordsOf(r), twice);
    expectTreeConsistent(r);
    // nil on either side adds nothing and answers 0, and nil itself must stay childless.
    EXPECT_EQ(Record::nil().pushKeywordsOf(r), 0u);
    EXPECT_EQ(r.pushKeywordsOf(Record::nil()), 0u);
    EXPECT_EQ(Record::nil().count(), 0u);
}

// A copy indexes equal keywords in document order whatever order its source's index holds.
TEST(RecordTree, CloneOfChildrenOutOfKeywordOrderIndexesInDocumentOrder) {
    Record source("source");
    fillOutOfOrder(source);
    // The clone may not take over the index as it stands, because the source names its "b"
    // children out of document order.
    Record& copy = source.clone();
    EXPECT_EQ(keywordsOf(copy), keywordsOf(source));
    expectTreeConsistent(copy);
    for (unsigned n = 0; n < copy.countForKeyword("b"); ++n) {
        // The "b" with a child is first in the list but last in the source's run, so finding it at
        // n = 0 shows that the copy's run follows the list.
        EXPECT_EQ(copy.at("b", n).count(), n == 0 ? 1u : 0u) << n;
        EXPECT_LT(n == 0 ? -1 : copy.at("b", n - 1).index(), copy.at("b", n).index()) << n;
    }
    Record::release(&copy);
}
