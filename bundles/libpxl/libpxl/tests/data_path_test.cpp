#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kx/data/data.h"

using kx::Data;
using kx::Path;

namespace {

std::vector<std::string> components(const Path& path) {
    std::vector<std::string> out;
    for (int i = 0; i < path.count(); ++i) out.push_back(path.at(i));
    return out;
}

// root { a { b { c } } grid { size=3; item{} item{ v=1 } item{ v=2 } } }
class DataPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.setValue("own", 9);
        a = &root.push("a");
        b = &a->push("b");
        c = &b->push("c");
        grid = &root.push("grid");
        grid->setValue("size", 3);
        grid->push("item");
        grid->push("item").setValue("v", 1);
        grid->push("item").setValue("v", 2);
    }

    Data root{"root"};
    Data* a = nullptr;
    Data* b = nullptr;
    Data* c = nullptr;
    Data* grid = nullptr;
};

}  // namespace

TEST(DataPathSplit, SeparatorsAndEmptySteps) {
    struct Case {
        const char* text;
        std::vector<std::string> expected;
    } cases[] = {
        {"a.b/c", {"a", "b", "c"}},
        {"/x", {".", "x"}},
        {"a..b", {"a", ".", "b"}},
        {"a/", {"a"}},
        {"", {}},
        {"item[2]@size", {"item[2]@size"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(components(Path(c.text)), c.expected) << c.text;
    }
    Path path("a.b");
    path.push_front("r");
    path.push_back("z");
    path.remove(1);
    EXPECT_EQ(path.makeString(), "r/b/z/");
    EXPECT_EQ(path.at(7), "");
    EXPECT_EQ(Path().makeString(), "");
}

TEST(DataPathSplit, ComponentGrammar) {
    struct Case {
        const char* item;
        int flags;
        const char* name;
        int index;
        const char* member;
    } cases[] = {
        {"grid", 1, "grid", -1, ""},
        {"item[2]", 2, "item", 2, ""},
        {"item[2]@size", 6, "item", 2, "size"},
        {"item[2]size", 6, "item", 2, "size"},
        {"@color", 4, "", -1, "color"},
        {"a@b", 5, "a", -1, "b"},
        {"a[1][5]", 2, "a", 1, ""},
        {"[3]", 0, "", 3, ""},
        {"a@b[7]", 5, "a", -1, "b"},
    };
    for (const Case& c : cases) {
        std::string name = "junk", member = "junk";
        int index = 99;
        EXPECT_EQ(Path::parse(c.item, name, index, member), c.flags) << c.item;
        EXPECT_EQ(name, c.name) << c.item;
        EXPECT_EQ(index, c.index) << c.item;
        EXPECT_EQ(member, c.member) << c.item;
    }
}

TEST_F(DataPathTest, WalksByKeywordIndexAndSpecialSteps) {
    EXPECT_TRUE(root.atPath("a.b").is(*b));
    EXPECT_TRUE(root.atPath("a/b").is(*b));
    EXPECT_TRUE(root.atPath("a//b").is(*b));
    EXPECT_TRUE(b->atPath("/a").isValid() == false);  // "/a" starts at b itself
    EXPECT_TRUE(a->atPath("/b").is(*b));
    Path up;
    up.push_back("..");  // only a built path holds ".."; "a..b" splits into a, ".", b
    EXPECT_TRUE(c->atPath(up).is(*b));
    EXPECT_TRUE(up.empty());  // the walk consumed it
    up.push_back("..");
    up.push_back("..");
    EXPECT_FALSE(a->atPath(up).isValid());  // above the root
    EXPECT_TRUE(root.atPath("a..b").is(*b));
    EXPECT_TRUE(root.atPath("grid[2]").is(grid->at(2)));
    EXPECT_FALSE(root.atPath("grid[5]").isValid());
    EXPECT_FALSE(root.atPath("a.x").isValid());

    Path consumed("a.b.c");
    EXPECT_TRUE(root.atPath(consumed).is(*c));
    EXPECT_TRUE(consumed.empty());

    Path fromRoot;
    fromRoot.push_back("");
    fromRoot.push_back("grid");
    EXPECT_TRUE(c->atPath(fromRoot).is(*grid));
}

TEST_F(DataPathTest, CreatingWalks) {
    Data& x = root.atPath("a.x", true);
    ASSERT_TRUE(x.isValid());
    EXPECT_TRUE(x.const_parent().is(*a));

    EXPECT_FALSE(root.createPath("a.y.z", false).isValid());
    EXPECT_FALSE(a->at("y").isValid());
    Data& y = root.createPath("a.y", false);
    EXPECT_TRUE(y.const_parent().is(*a));
    Data& deep = root.createPath("p.q.r", true);
    EXPECT_EQ(deep.path('/'), "root/p/q/r");
}

TEST_F(DataPathTest, ValuesByMember) {
    EXPECT_EQ(root.value("grid@size").toInt(), 3);
    EXPECT_EQ(root.value("@own").toInt(), 9);
    EXPECT_EQ(root.value("grid.@size").toInt(), 3);
    EXPECT_EQ(root.value("grid[2]@v").toInt(), 2);
    EXPECT_FALSE(root.value("grid").isValid());
    EXPECT_FALSE(root.value("grid@missing").isValid());
    EXPECT_FALSE(root.value("nowhere@size").isValid());
    EXPECT_EQ(root.const_value("grid[1]@v").toInt(), 1);
}

TEST_F(DataPathTest, IndexPathsAndSeparatorPaths) {
    EXPECT_TRUE(root.atIndexPath("1.2").is(grid->at(2)));
    EXPECT_TRUE(root.atIndexPath("0.0x").is(*b));  // text after a number is ignored
    EXPECT_FALSE(root.atIndexPath("0.x").isValid());
    EXPECT_TRUE(root.const_atIndexPath("0.x").is(*b));  // a non-number counts as 0
    EXPECT_FALSE(root.atIndexPath("7").isValid());
    EXPECT_TRUE(root.atIndexPath("").is(root));

    EXPECT_TRUE(root.atPathBy("a|b|c", '|').is(*c));
    EXPECT_FALSE(root.atPathBy("a|b|", '|').isValid());
    EXPECT_FALSE(root.atPathBy("|a", '|').isValid());  // a leading separator is part of "|a"
    EXPECT_TRUE(root.atPathBy("", '|').is(root));
    EXPECT_FALSE(c->atPathBy("x", '|').isValid());
}

TEST_F(DataPathTest, PathStrings) {
    EXPECT_EQ(c->path('/'), "root/a/b/c");
    root.setKeyword("");
    EXPECT_EQ(c->path('.'), "a.b.c");
    EXPECT_EQ(root.path('/'), "");

    std::string out = "unchanged";
    EXPECT_TRUE(root.pathTo(*c, out));
    EXPECT_EQ(out, "a.b.c");
    EXPECT_TRUE(c->pathTo(*c, out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(c->pathTo(*a, out));

    EXPECT_EQ(grid->at(2).indexPath(), "1.2");
    EXPECT_EQ(root.indexPath(), "");

    std::unique_ptr<Path> made(c->makePath());
    EXPECT_EQ(made->makeString(), "/a/b/c/");
    EXPECT_TRUE(root.atPath(*made).is(*c));  // the empty root step goes to the root
}
