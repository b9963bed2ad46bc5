/*
 * Checks how path text is cut into steps, and how such steps, child positions, plain keywords or a
 * search lead from one record of a tree to another. The grammar tests use Path and WPath alone;
 * the tree tests share a fixture whose pointers name the records a walk should reach. A walk that
 * is given a Path object uses up its steps, so a test that needs the path afterwards copies it
 * first. A look-up that fails yields a record that is not valid, or the nil variant when a value
 * was asked for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kiv/data/path.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

using kiv::data::Path;
using kiv::data::Record;
using kiv::data::WPath;

namespace {

std::vector<std::string> steps(const Path& p) {
    std::vector<std::string> out;
    for (unsigned i = 0; i < p.count(); ++i) out.push_back(p.at(i));
    return out;
}

std::vector<std::wstring> steps(const WPath& p) {
    std::vector<std::wstring> out;
    for (unsigned i = 0; i < p.count(); ++i) out.push_back(p.at(i));
    return out;
}

TEST(RecordPathGrammar, SplitsNarrowText) {
    struct Case {
        const char* text;
        std::vector<std::string> steps;
    };
    // Both '.' and '/' end a step, and an empty step is stored as ".". In ".." each dot closes an
    // empty step, which gives two, and nothing is left for a third; the same rule drops the
    // trailing separator of "a/". A dot behind '@' still splits.
    const Case cases[] = {
        {"a.b/c", {"a", "b", "c"}},
        {"/a", {".", "a"}},
        {"a//b", {"a", ".", "b"}},
        {"a/", {"a"}},
        {"..", {".", "."}},
        {"", {}},
        {"items[2]@visible", {"items[2]@visible"}},
        {"w/t[1]@v.x", {"w", "t[1]@v", "x"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(steps(Path(c.text)), c.steps) << c.text;
    }
}

TEST(RecordPathGrammar, SplitsWideTextKeepingEmptySteps) {
    struct Case {
        const wchar_t* text;
        std::vector<std::wstring> steps;
    };
    // Wide text leaves an empty step empty where narrow text stores ".", so the two classes give
    // different steps for "/a".
    const Case cases[] = {
        {L"/a", {L"", L"a"}},
        {L"a//b", {L"a", L"", L"b"}},
        {L"a/", {L"a"}},
        {L"a.b", {L"a", L"b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(steps(WPath(c.text)), c.steps);
    }
}

TEST(RecordPathGrammar, ParsesSteps) {
    struct Case {
        const char* step;
        unsigned flags;
        const char* keyword;
        int index;
        const char* name;
    };
    // The flags are 1 for a keyword without a usable index, 2 for a keyword with an index of zero
    // or more, and 4 for a name, so "item[2]@name" gives 2 + 4 = 6. "a[-3]" reports -3 but keeps
    // flag 1, "[2]" reports 2 but has no keyword and so no flag, and "a[1]b" has a name even
    // without '@'. Numbers too large for an int stop at its limits.
    const Case cases[] = {
        {"item[2]@name", 6, "item", 2, "name"},
        {"item", 1, "item", -1, ""},
        {"@x", 4, "", -1, "x"},
        {"a[]", 2, "a", 0, ""},
        {"a[-3]", 1, "a", -3, ""},
        {"a[1]b", 6, "a", 1, "b"},
        {"a[1][2]", 2, "a", 1, ""},
        {"a[ +7x]", 2, "a", 7, ""},
        {"a[99999999999]", 2, "a", 2147483647, ""},
        {"a[-99999999999]", 1, "a", -2147483647 - 1, ""},
        {"@n[3]", 4, "", -1, "n"},
        {"a[1", 1, "a", -1, ""},
        {"[2]", 0, "", 2, ""},
        {"", 0, "", -1, ""},
    };
    for (const Case& c : cases) {
        // The outputs start with junk to show that parse() resets the parts a step lacks and
        // leaves no old value behind.
        std::string keyword = "junk", name = "junk";
        int index = 42;
        EXPECT_EQ(Path::parse(c.step, keyword, index, name), c.flags) << c.step;
        EXPECT_EQ(keyword, c.keyword) << c.step;
        EXPECT_EQ(index, c.index) << c.step;
        EXPECT_EQ(name, c.name) << c.step;
    }
    std::wstring keyword, name;
    int index = 0;
    EXPECT_EQ(WPath::parse(L"项[2]@名", keyword, index, name), 6u);
    EXPECT_EQ(keyword, L"项");
    EXPECT_EQ(index, 2);
    EXPECT_EQ(name, L"名");
}

TEST(RecordPathGrammar, StepListOperations) {
    Path p("a/b");
    EXPECT_EQ(p.makeString(), "a/b/");
    EXPECT_EQ(Path().makeString(), "");
    p.push_front("r");
    p.push_back("c");
    EXPECT_EQ(steps(p), (std::vector<std::string>{"r", "a", "b", "c"}));
    p.remove(9);
    p.remove(1);
    EXPECT_EQ(steps(p), (std::vector<std::string>{"r", "b", "c"}));
    // The two-argument at() reports a bad position by its result and leaves the output alone; the
    // one-argument form gives an empty string, which looks the same as an empty step.
    std::string out = "kept";
    EXPECT_FALSE(p.at(3, out));
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(p.at(3), "");
    EXPECT_TRUE(p.at(2, out));
    EXPECT_EQ(out, "c");
    Path copy = p;
    p.clear();
    EXPECT_TRUE(p.empty());
    EXPECT_EQ(copy.count(), 3u);
}

// root("") holds a (holding b with v=1, and c), list (holding x0, x1, x2) and d (holding b).
class RecordPathTree : public ::testing::Test {
protected:
    // The addresses are taken while the tree is still growing, so the tests depend on push() not
    // moving records that already exist.
    void SetUp() override {
        a = &root.push("a");
        b = &a->push("b");
        b->setValueByName("v", 1);
        c = &a->push("c");
        list = &root.push("list");
        for (const char* k : {"x0", "x1", "x2"}) list->push(k);
        d = &root.push("d");
        db = &d->push("b");
        root.setValueByName("top", 7);
    }

    Record root;
    Record* a = nullptr;
    Record* b = nullptr;
    Record* c = nullptr;
    Record* list = nullptr;
    Record* d = nullptr;
    Record* db = nullptr;
};

TEST_F(RecordPathTree, ReadOnlyWalks) {
    struct Case {
        Record* from;
        const char* path;
        const Record* expected;  // null: the nil record
    };
    // Text steps only go down: from b, "c" finds nothing although c is its sibling. A property
    // part is passed over, so "a@ignored/c" walks like "a/c", and an index without a keyword, as
    // in "[0]", matches nothing.
    const Case cases[] = {
        {&root, "a/b", b},
        {&root, "a.b", b},
        {&root, "/a/b", b},  // a leading separator is "stay", not the root
        {&root, "a//b", b},
        {&root, "a/x", nullptr},
        {&root, "list[1]", &list->at(1)},
        {&root, "list[9]", nullptr},
        {&root, "list[-1]", list},  // a negative index is no index
        {&root, "a@ignored/c", c},
        {&root, "[0]", nullptr},
        {&root, "", &root},
        {b, "c", nullptr},
        {a, "b", b},
    };
    for (const Case& k : cases) {
        const Record& expected = k.expected ? *k.expected : Record::nil();
        EXPECT_TRUE(k.from->atPath(k.path).is(expected)) << k.path;
        EXPECT_TRUE(k.from->const_atPath(k.path).is(expected)) << k.path;
    }
    // The failed walks must not have added any children.
    EXPECT_EQ(root.count(), 3u);
    EXPECT_EQ(a->count(), 2u);
}

TEST_F(RecordPathTree, PushedStepsReachRootAndParent) {
    Path toRoot;
    // An empty step leads to the root and ".." to the parent. Narrow text can express neither,
    // since it stores an empty step as "." and splits ".." at its dots, so they have to be pushed.
    toRoot.push_back("");
    toRoot.push_back("d");
    toRoot.push_back("b");
    EXPECT_TRUE(b->atPath(toRoot).is(*db));
    EXPECT_TRUE(toRoot.empty());

    Path up;
    up.push_back("..");
    up.push_back("c");
    EXPECT_TRUE(b->atPath(up).is(*c));

    Path aboveRoot;
    aboveRoot.push_back("..");
    EXPECT_FALSE(root.atPath(aboveRoot).isValid());
}

TEST_F(RecordPathTree, FailedWalkKeepsTheStepsAfterTheFailingOne) {
    Path p("a/x/y/z");
    EXPECT_FALSE(root.atPath(p).isValid());
    // The walk takes off a, which is found, and x, which fails; y and z are not reached.
    EXPECT_EQ(steps(p), (std::vector<std::string>{"y", "z"}));
}

TEST_F(RecordPathTree, CreatingWalks) {
    Record& x = root.atPath("a/x", true);
    ASSERT_TRUE(x.isValid());
    EXPECT_TRUE(x.const_parent().is(*a));
    EXPECT_EQ(x.keyword(), "x");

    // A missing keyword with an index is created without the index; an existing keyword
    // whose index is missing is never created.
    Record& fresh = root.atPath("new[3]/leaf", true);
    EXPECT_EQ(fresh.keyword(), "leaf");
    EXPECT_EQ(root.at("new").count(), 1u);
    EXPECT_FALSE(root.atPath("list[9]", true).isValid());
    EXPECT_EQ(list->count(), 3u);

    const unsigned before = a->count();
    // With false only the last step may be missing. For "a/m/n" m is missing too, so nothing is
    // made, not even m; "a/m" then adds exactly one child.
    EXPECT_FALSE(root.createPath("a/m/n", false).isValid());
    EXPECT_EQ(a->count(), before);
    EXPECT_EQ(root.createPath("a/m", false).keyword(), "m");
    EXPECT_EQ(a->count(), before + 1);
    Record& deep = root.createPath("a/p/q/r", true);
    EXPECT_TRUE(deep.is(root.atPath("a/p/q/r")));
    // An existing last step is found, not duplicated.
    EXPECT_TRUE(root.createPath("a/b", false).is(*b));
    EXPECT_EQ(a->countForKeyword("b"), 1u);
}

TEST_F(RecordPathTree, Values) {
    EXPECT_EQ(root.value("a/b@v").toInt32(), 1);
    EXPECT_EQ(root.const_value("a.b@v").toInt32(), 1);
    EXPECT_EQ(root.value("@top").toInt32(), 7);
    EXPECT_EQ(b->value("@v").toInt32(), 1);
    EXPECT_EQ(root.value("a/@skipped/b@v").toInt32(), 1);  // property-only steps pass over
    // The nil variant is one shared object, which is why addresses are compared here.
    EXPECT_TRUE(&root.value("a/b") == &kiv::data::Variant::nil());
    EXPECT_TRUE(&root.value("a/b@missing") == &kiv::data::Variant::nil());
    EXPECT_TRUE(&root.value("a/x@v") == &kiv::data::Variant::nil());
    EXPECT_TRUE(&root.value("") == &kiv::data::Variant::nil());
    Path up;
    up.push_back("..");
    up.push_back("@top");
    EXPECT_EQ(a->value(up).toInt32(), 7);
    // The found value is the property itself.
    root.value("a/b@v").set(5);
    int v = 0;
    EXPECT_TRUE(b->getValueByName("v", v));
    EXPECT_EQ(v, 5);
}

TEST_F(RecordPathTree, MadePathsResolveBack) {
    for (Record* r : {a, b, c, &list->at(2), db, &root}) {
        // makePath() hands over ownership, hence the unique_ptr. The path starts with the root's
        // empty keyword, so it can be walked from db, in another branch. The copy keeps the steps
        // for the failure message.
        std::unique_ptr<Path> p(r->makePath());
        Path again = *p;
        EXPECT_TRUE(db->atPath(*p).is(*r)) << again.makeString();
        EXPECT_TRUE(p->empty());
    }
    std::unique_ptr<Path> p(b->makePath());
    EXPECT_EQ(p->makeString(), "/a/b/");

    // With a keyword on the root, the first step is a child keyword of the walking record.
    Record cfg("cfg");
    Record& inner = cfg.push("a").push("b");
    std::unique_ptr<Path> q(inner.makePath());
    // The steps are cfg, a and b, and cfg has no child named cfg yet, so the first one fails; once
    // holder is pushed, the same path goes through it.
    EXPECT_FALSE(cfg.atPath(*q).isValid());
    Record& holder = cfg.push("cfg");
    holder.push("a").push("b");
    std::unique_ptr<Path> r(inner.makePath());
    EXPECT_EQ(cfg.atPath(*r).const_parent().const_parent().keyword(), "cfg");
}

TEST_F(RecordPathTree, WalksWithAChosenSeparator) {
    Record& odd = root.push(":a");
    struct Case {
        const char* text;
        const Record* expected;
    };
    // Only the given character separates here. A leading one stays in the keyword, so ":a" finds
    // the child of that name, and a trailing one matters, so "a:" is not the same as "a".
    const Case cases[] = {
        {"a:b", b},
        {":a", &odd},
        {"a:", nullptr},
        {"", &root},
        {"a:b:x", nullptr},  // b has no children
        {"a/b", nullptr},    // '/' is part of the keyword here
        {"list:x2", &list->at(2)},
    };
    for (const Case& k : cases) {
        const Record& expected = k.expected ? *k.expected : Record::nil();
        EXPECT_TRUE(root.atPathBy(k.text, ':').is(expected)) << k.text;
        EXPECT_TRUE(root.const_atPathBy(k.text, ':').is(expected)) << k.text;
    }
    // Two separators in a row enclose an empty keyword: "a::z" goes from a to this child and then
    // to z, where a Path would stay at a.
    Record& empty = a->push("");
    empty.push("z");
    EXPECT_EQ(root.atPathBy("a::z", ':').keyword(), "z");
    EXPECT_FALSE(Record::nil().atPathBy("", ':').isValid());
}

TEST_F(RecordPathTree, IndexPaths) {
    EXPECT_EQ(root.indexPath(), "");
    // An index path lists child positions from the root down: c is child 1 of child 0, which gives
    // "0.1".
    EXPECT_EQ(c->indexPath(), "0.1");
    EXPECT_EQ(list->at(2).indexPath(), "1.2");
    for (Record* r : {a, b, c, &list->at(2), db}) {
        EXPECT_TRUE(root.atIndexPath(r->indexPath()).is(*r));
    }
    EXPECT_TRUE(root.atIndexPath("").is(root));
    // An empty part is skipped, and a leading blank, a plus sign and trailing text are accepted,
    // so " 1.+2junk" means 1, then 2. A part without digits makes atIndexPath() fail, while
    // const_atIndexPath() takes it as 0 and lands on b.
    EXPECT_TRUE(root.atIndexPath("0..1").is(*c));
    EXPECT_FALSE(root.atIndexPath("0.x").isValid());
    EXPECT_TRUE(root.const_atIndexPath("0.x").is(*b));
    EXPECT_FALSE(root.atIndexPath("0.-1").isValid());
    EXPECT_FALSE(root.atIndexPath("0.99999999999").isValid());
    EXPECT_FALSE(root.const_atIndexPath("0.99999999999").isValid());
    EXPECT_TRUE(root.atIndexPath(" 1.+2junk").is(list->at(2)));
    EXPECT_FALSE(root.atIndexPath("5.0").isValid());
}

TEST_F(RecordPathTree, KeywordPaths) {
    EXPECT_EQ(b->path('.'), "a.b");
    EXPECT_EQ(b->path('/'), "a/b");
    EXPECT_EQ(root.path('.'), "");
    Record cfg("cfg");
    Record& inner = cfg.push("a").push("b");
    EXPECT_EQ(inner.path('.'), "cfg.a.b");
    // A keyword path reaches up only as far as the nearest record with an empty keyword, so the
    // path of k does not mention cfg.
    Record& unnamed = cfg.push("");
    EXPECT_EQ(unnamed.push("k").path('.'), "k");

    std::string out = "junk";
    EXPECT_TRUE(root.pathTo(*b, out));
    EXPECT_EQ(out, "a.b");
    EXPECT_TRUE(b->pathTo(*b, out));
    EXPECT_EQ(out, "");
    // On failure the output is overwritten all the same, so callers can't count on its old text.
    EXPECT_FALSE(c->pathTo(*b, out));
    EXPECT_EQ(out, ".a.b");  // from the root (keyword "") down
}

TEST_F(RecordPathTree, FindSearchesDepthFirst) {
    EXPECT_TRUE(root.find("b").is(*b));  // before d/b
    EXPECT_TRUE(root.find("").is(root));
    EXPECT_TRUE(d->find("b").is(*db));
    EXPECT_TRUE(root.find("x2").is(list->at(2)));
    EXPECT_FALSE(root.find("B").isValid());
    const Record& constRoot = root;
    EXPECT_TRUE(constRoot.find("c").is(*c));

    // The first descendant in list order wins over a shallower later one.
    Record tree;
    // Both targets have the same keyword, so the deep one carries a property that tells them
    // apart.
    tree.push("p").push("q").push("target").setValueByName("deep", true);
    tree.push("target");
    EXPECT_TRUE(tree.find("target").getValueByName("deep").toBool());
}

}  // namespace
