#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alias_testtree.h"
#include "kiv/base/bytearray.h"
#include "kiv/resources/resourcepath.h"

namespace {

// A program folder, two search folders, an alias folder and a jask folder (alias "lib" has
// both, alias "solo" the same folder alone):
//   base/{shared, onlyBase, sub/inner, jask/lib/{a.png, jonly.png}}
//   s1/{shared, both, :nosuch/x}   s2/{both, onlyS2}   lib/{a.png, sub/pu.lua}
class AliasResolve : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* f :
             {"base/shared", "base/onlyBase", "base/sub/inner", "base/jask/lib/a.png",
              "base/jask/lib/jonly.png", "s1/shared", "s1/both", "s1/:nosuch/x", "s2/both",
              "s2/onlyS2", "lib/a.png", "lib/sub/pu.lua"}) {
            tree_.file(f);
        }
        set_.setBaseFolder(tree_.at("base"));
        ASSERT_TRUE(set_.appendPath(tree_.at("s1"), L"first"));
        ASSERT_TRUE(set_.appendPath(tree_.at("s2") + L"/", L"second"));
        set_.aliases().addAlias(L"lib", tree_.at("lib"), true);
        set_.aliases().addAlias(L"lib", L"lib", false);
        set_.aliases().addAlias(L"solo", tree_.at("lib"), true);
    }

    aliastest::TestTree tree_;
    kiv::ResourcePathSet set_;
};

TEST_F(AliasResolve, ResolutionOrderOfNames) {
    struct Case {
        std::wstring name;
        bool check;
        std::string expected;  // relative to the tree; "-" for not found
    };
    const std::string no = "-";
    const Case cases[] = {
        {L"", true, "base/"},              // the base folder itself
        {L"shared", true, "base/shared"},  // base folder before search folders
        {L"sub/inner", true, "base/sub/inner"},
        {L"both", true, "s1/both"},  // first search folder wins
        {L"onlyS2", true, "s2/onlyS2"},
        {L"missing", true, no},
        {L":lib/a.png", true, "lib/a.png"},  // alias folder before jask folder
        {L":lib/jonly.png", true, "base/jask/lib/jonly.png"},
        {L":lib\\sub\\pu.lua", true, "lib/sub/pu.lua"},    // backslashes separate too
        {L":lib/sub/../a.png", true, "lib/sub/../a.png"},  // climbs, but stays inside
        {L":lib/missing.png", true, no},
        {L":lib/missing.png", false, "lib/missing.png"},  // mapped for writing
        {L":lib", true, "lib"},
        {L":LIB/a.png", true, no},  // alias names are case-sensitive
        {L":nosuch/x", true, no},   // search folders are not tried
        {L":nosuch/x", false, no},
        {L"../base/shared", true, no},     // never joined to a folder
        {L":lib/../s1/shared", true, no},  // never leaves the alias folder
        {L":lib/../s1/shared", false, no},
        {L":lib/sub/../../s1/both", false, no},
    };
    for (const Case& c : cases) {
        std::wstring out = L"untouched";
        const bool found = set_.resolve(c.name, out, c.check);
        if (c.expected == no) {
            EXPECT_FALSE(found) << c.name.size() << " chars, check " << c.check;
            EXPECT_EQ(out, L"untouched");
        } else {
            EXPECT_TRUE(found) << std::string(c.name.begin(), c.name.end());
            EXPECT_EQ(out, tree_.at(c.expected)) << std::string(c.name.begin(), c.name.end());
        }
    }
}

TEST_F(AliasResolve, ProgramResourceUrlsComeBackUnchanged) {
    std::wstring out;
    ASSERT_TRUE(set_.resolve(L":/images/logo.png", out, true));
    EXPECT_EQ(out, L":/images/logo.png");
}

TEST_F(AliasResolve, NamesGivenAsThemselvesAreFoundLast) {
    const std::wstring absolute = tree_.at("s2/onlyS2");
    std::wstring out;
    ASSERT_TRUE(set_.resolve(absolute, out, true));
    EXPECT_EQ(out, absolute);
    ASSERT_TRUE(set_.resolveAbsolute(absolute, out));
    EXPECT_EQ(out, absolute);
}

TEST_F(AliasResolve, SearchFoldersAreListedOnceInOrderOfAddition) {
    kiv::ResourcePathSet set;
    EXPECT_FALSE(set.appendPath(L"", L"info"));
    EXPECT_TRUE(set.appendPath(L"C:/a", L"one"));
    EXPECT_TRUE(set.appendPath(L"C:/a/", L"two"));  // the '/' is added before comparing
    EXPECT_TRUE(set.appendPath(L"C:/a", L"three"));
    EXPECT_TRUE(set.appendPath(L"C:/A/", L""));  // compared exactly
    EXPECT_TRUE(set.appendPath(L"D:\\b\\", L""));
    EXPECT_EQ(set.searchFolders(), (std::vector<std::wstring>{L"C:/a/", L"C:/A/", L"D:\\b\\"}));
}

TEST_F(AliasResolve, WritesNeverFollowALinkOutOfTheFolder) {
    tree_.file("outside/target.txt");
    tree_.link("lib/escape", tree_.native("outside"));
    tree_.link("lib/target.txt", tree_.native("outside/target.txt"));
    tree_.link("s1/away", tree_.native("outside"));

    std::wstring out = L"untouched";
    EXPECT_FALSE(set_.resolveAbsolute(L":solo/escape/new.txt", out));
    EXPECT_FALSE(set_.resolveAbsolute(L":solo/target.txt", out));
    EXPECT_FALSE(set_.resolveAbsolute(L"away/target.txt", out));
    EXPECT_EQ(out, L"untouched");

    // Reading through the same links is allowed.
    EXPECT_TRUE(set_.resolve(L":solo/target.txt", out, true));
    EXPECT_TRUE(set_.resolve(L"away/target.txt", out, true));

    // A new file below a real subfolder is fine.
    ASSERT_TRUE(set_.resolveAbsolute(L":solo/sub/new.txt", out));
    EXPECT_EQ(out, tree_.at("lib/sub/new.txt"));
}

TEST_F(AliasResolve, FindsBundleFoldersWithTheirRoot) {
    tree_.folder("base/kiv.gui");
    tree_.folder("s2/kiv.net");
    struct Case {
        std::string name, path, root;
    };
    const std::string b = tree_.native("base/"), s2 = tree_.native("s2/");
    const Case cases[] = {
        {"kiv.gui", b + "kiv.gui", b},
        {"kiv.net", s2 + "kiv.net", s2},
        {":lib/sub", tree_.native("lib/sub"), tree_.native("lib/")},
        {tree_.native("s2/kiv.net"), tree_.native("s2/kiv.net"), ""},
    };
    for (const Case& c : cases) {
        std::string path, root;
        ASSERT_TRUE(set_.findBundleFolder(c.name, path, root)) << c.name;
        EXPECT_EQ(path, c.path);
        EXPECT_EQ(root, c.root);
    }
    std::string path = "p", root = "r";
    EXPECT_FALSE(set_.findBundleFolder("kiv.none", path, root));
    EXPECT_FALSE(set_.findBundleFolder("../s2/kiv.net", path, root));
    EXPECT_EQ(path + root, "pr");
}

// The process-wide set, as the byte array's file functions reach it. Alias names are unique to
// this test since aliases are never removed.
TEST_F(AliasResolve, ByteArrayFilesGoThroughTheProcessWideAliases) {
    tree_.link("lib/escape", tree_.native("s1"));
    ASSERT_TRUE(kiv::appendResourceAlias(L"alias_test_bytes", tree_.at("lib") + L"/"));

    kiv::ByteArray bytes;
    ASSERT_TRUE(bytes.loadFromFile(L":alias_test_bytes/a.png"));
    EXPECT_EQ(bytes.size(), 1u);

    EXPECT_TRUE(bytes.writeToFile(L":alias_test_bytes/sub/written.bin"));
    EXPECT_TRUE(tree_.exists("lib/sub/written.bin"));
    EXPECT_FALSE(bytes.writeToFile(L":alias_test_bytes/../s2/written.bin"));
    EXPECT_FALSE(bytes.writeToFile(L":alias_test_bytes/escape/written.bin"));
    EXPECT_FALSE(tree_.exists("s2/written.bin"));
    EXPECT_FALSE(tree_.exists("s1/written.bin"));

    std::wstring out;
    EXPECT_TRUE(kiv::getAbsUrl(L":alias_test_bytes/none.rec", out));
    EXPECT_EQ(out, tree_.at("lib/none.rec"));
    EXPECT_FALSE(kiv::getResourceUrl(L":alias_test_bytes/none.rec", out, true));
}

}  // namespace
