// Where the options dialog shows, and the page tree its navigator is given.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kiv/base/codepage.h"
#include "kiv/data/record.h"
#include "projecttool/option/optiongeometry.h"
#include "projecttool/option/optionpagetree.h"
#include "projecttool/support/nodekeyword.h"

namespace {

using kiv::projecttool::DialogGeometry;
using kiv::projecttool::DialogSize;

// One showing of the dialog. An empty scene means no size is given for it, and an empty last means
// there has been no earlier showing to take a place from.
struct PlacementCase {
    const char* name;
    std::optional<DialogSize> scene;
    std::optional<DialogGeometry> last;
    DialogGeometry expected;
};

// The expected places below are worked out from this screen, so changing it invalidates them. A
// 400 by 300 scene is centred at ((1024 - 400) / 2, (768 - 300) / 2) = (312, 234).
constexpr DialogSize kScreen{1024, 768};

// Width and height are limited independently: 1500 by 300 becomes 1024 wide at x 0, while y stays
// centred at 234. With neither a scene nor a last place the size is 800 by 600, centred at (112,
// 84). When both are given the scene wins and the last place has no effect.
const PlacementCase kPlacements[] = {
    {"SceneCentred", DialogSize{400, 300}, std::nullopt, {312, 234, 400, 300}},
    {"SceneLargerThanTheScreen", DialogSize{1200, 900}, std::nullopt, {0, 0, 1024, 768}},
    {"SceneWiderOnly", DialogSize{1500, 300}, std::nullopt, {0, 234, 1024, 300}},
    {"FirstShowingWithoutScene", std::nullopt, std::nullopt, {112, 84, 800, 600}},
    {"NoSceneAfterAShowing", std::nullopt, DialogGeometry{5, 6, 700, 500}, {5, 6, 700, 500}},
    {"SceneReplacesTheLastPlace",
     DialogSize{400, 300},
     DialogGeometry{5, 6, 700, 500},
     {312, 234, 400, 300}},
};

class OptionDialogPlacement : public ::testing::TestWithParam<PlacementCase> {};

// The four fields are compared one by one, so a failure shows which coordinate or extent is off.
TEST_P(OptionDialogPlacement, StaysOnTheScreen) {
    const PlacementCase& c = GetParam();
    const DialogGeometry placed = kiv::projecttool::placeOptionDialog(c.scene, kScreen, c.last);
    EXPECT_EQ(placed.x, c.expected.x);
    EXPECT_EQ(placed.y, c.expected.y);
    EXPECT_EQ(placed.width, c.expected.width);
    EXPECT_EQ(placed.height, c.expected.height);
}

// The row's name becomes part of the test's name, so a new row needs a unique one made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, OptionDialogPlacement, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

// The first page lies at the third level, under two nodes that have no page of their own, so the
// search has to pass over those and go down before it looks at siblings.
TEST(OptionPageTree, FirstPageIsFoundDepthFirst) {
    kiv::data::Record tree;
    EXPECT_FALSE(kiv::projecttool::firstOptionPagePath(tree).has_value());
    EXPECT_TRUE(kiv::projecttool::addOptionPageNode(tree, L"组.深.页", L":lib/deep.jm"));
    EXPECT_TRUE(kiv::projecttool::addOptionPageNode(tree, L"组.浅", L":lib/shallow.jm"));
    EXPECT_TRUE(kiv::projecttool::addOptionPageNode(tree, L"x", L":lib/x.jm"));
    EXPECT_EQ(kiv::projecttool::firstOptionPagePath(tree), std::optional<std::string>("组.深.页"));
    // Three paths make two top nodes, because the second path reuses the group the first one
    // created.
    EXPECT_EQ(tree.count(), 2u);
    // A later URL for a path replaces the earlier one on the same node.
    EXPECT_TRUE(kiv::projecttool::addOptionPageNode(tree, L"x", L":lib/y.jm"));
    std::wstring url;
    EXPECT_TRUE(tree.const_at("x").getValueByName("optionPage", url));
    EXPECT_EQ(url, L":lib/y.jm");
    // The count is taken again to show that the repeated path did not append a second node.
    EXPECT_EQ(tree.count(), 2u);
}

TEST(OptionPageTree, EveryNodeIsLabelledFromItsKeyword) {
    kiv::data::Record tree;
    // A slash separates parts just as a dot does, so this path and the dotted one below meet in
    // the same group.
    ASSERT_TRUE(kiv::projecttool::addOptionPageNode(tree, L"组/深.页", L":lib/deep.jm"));
    ASSERT_TRUE(kiv::projecttool::addOptionPageNode(tree, L"组.浅", L":lib/shallow.jm"));
    const kiv::data::Record& group = tree.const_at("组");
    ASSERT_TRUE(group.isValid());
    EXPECT_EQ(group.count(), 2u);
    const kiv::data::Record& page = group.const_at("深").const_at("页");
    ASSERT_TRUE(page.isValid());
    // The pairs point at records inside the tree, so the tree must not be changed while they are
    // in use.
    const std::pair<const kiv::data::Record*, std::wstring> labels[] = {
        {&group, L"组"},
        {&group.const_at("深"), L"深"},
        {&page, L"页"},
        {&group.const_at("浅"), L"浅"}};
    for (const auto& [node, expected] : labels) {
        std::wstring title;
        // The starting value is one no node is expected to hold, so the check on the icon passes
        // only if the lookup wrote to it.
        std::string icon = "unset";
        EXPECT_TRUE(node->getValueByName("_title", title)) << node->keyword();
        EXPECT_EQ(title, expected) << node->keyword();
        EXPECT_TRUE(node->getValueByName("_icon", icon)) << node->keyword();
        EXPECT_EQ(icon, "") << node->keyword();
    }
    std::wstring url;
    EXPECT_TRUE(page.getValueByName("optionPage", url));
    EXPECT_EQ(url, L":lib/deep.jm");
    // The page URL belongs to the last node of a path; the group created on the way there has a
    // label and an icon but no page.
    EXPECT_FALSE(group.getValueByName("optionPage", url));
}

// A path is refused as a whole. For "a." the first part is usable, yet the count of 0 shows that
// no node is left behind for it. Each path gets a new tree, so one case can't hide what another
// added.
TEST(OptionPageTree, PathsWithEmptyPartsAddNothing) {
    for (const wchar_t* path : {L"", L".a", L"a.", L"a..b", L"a/"}) {
        kiv::data::Record tree;
        EXPECT_FALSE(kiv::projecttool::addOptionPageNode(tree, path, L":lib/p.jm"));
        EXPECT_EQ(tree.count(), 0u);
    }
}

}  // namespace

namespace {

struct KeywordCase {
    const wchar_t* name;
    const char* keyword;
};

// The percent sign is escaped too, which keeps different names apart: "a.b" becomes "a%2Eb", while
// a name that already reads "a%2Eb" becomes "a%252Eb". The number sign and non-ASCII letters stay
// as they are.
const KeywordCase kKeywords[] = {
    {L"plain", "plain"},           {L"a.b", "a%2Eb"},
    {L"a%2Eb", "a%252Eb"},         {L"a#b", "a#b"},
    {L"x@y[1]", "x%40y%5B1%5D"},   {L"p/q\\r", "p%2Fq%5Cr"},
    {L"功能.模型", "功能%2E模型"}, {L"", ""},
};

// The wide and the UTF-8 entry points must agree, since a node filed through one has to be found
// through the other.
TEST(NodeKeyword, EscapesWhatPathsRead) {
    for (const KeywordCase& c : kKeywords) {
        EXPECT_EQ(kiv::projecttool::nodeKeyword(c.name), c.keyword);
        std::string utf8;
        kiv::unicodeToUtf8(c.name, utf8);
        EXPECT_EQ(kiv::projecttool::nodeKeywordOfUtf8(utf8), c.keyword) << c.keyword;
    }
}

// The first sibling keeps its keyword and the numbering starts at 2. No name can collide with a
// numbered one: a percent sign in a name is written as "%25", so the name "x%#2" turns into
// "x%25#2", which has no "%#" in it.
TEST(NodeKeyword, RepeatedSiblingsGetANumberTheEscapeNeverWrites) {
    EXPECT_EQ(kiv::projecttool::siblingKeyword("x", 1), "x");
    EXPECT_EQ(kiv::projecttool::siblingKeyword("x", 2), "x%#2");
    EXPECT_EQ(kiv::projecttool::siblingKeyword("x", 3), "x%#3");
    EXPECT_EQ(kiv::projecttool::nodeKeyword(L"x%#2").find("%#"), std::string::npos);
}

// A wizard key has exactly one unescaped "." (between category and name), so the tree files the
// wizard under its category whatever the two hold.
TEST(WizardKey, JoinsTheKeywordsOfCategoryAndNameWithOneDot) {
    const struct {
        const wchar_t* category;
        const wchar_t* name;
        const char* key;
    } cases[] = {{L"工业", L"水厂", "工业.水厂"},
                 {L"工业", L"v1.2", "工业.v1%2E2"},
                 {L"a.b", L"c", "a%2Eb.c"},
                 {L"", L"x", ".x"}};
    for (const auto& c : cases) {
        const std::string key = kiv::projecttool::wizardKey(c.category, c.name);
        EXPECT_EQ(key, c.key);
        // The last dot must sit right after the category's keyword, counted in UTF-8 bytes: at 5
        // for "a%2Eb.c" and at 0 when the category is empty. A dot left unescaped in the name
        // would move it further right.
        EXPECT_EQ(key.rfind('.'), kiv::projecttool::nodeKeyword(c.category).size()) << c.key;
    }
}

}  // namespace
