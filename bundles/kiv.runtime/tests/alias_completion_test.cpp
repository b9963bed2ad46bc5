/*
 * Runs path completion of an alias table against a real temporary folder tree, and the wildcard
 * matcher on plain texts. A completion appends its suggestions to a record as children, whose
 * keywords are the completed paths. Beside them it sets two named values that do not count as
 * children: "condition", the folder that was listed, and "same", whether the caller had handed in
 * that very condition. A caller that passes the condition back can thus tell that the folder has
 * not changed between two keystrokes. When there is nothing to list, the call answers false and
 * the record stays as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "alias_testtree.h"
#include "kiv/base/codepage.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/resources/resourcealias.h"
#include "kiv/resources/resourcealiaswildcard.h"

namespace {

// The keywords of the children, sorted (the file system gives no order).
std::vector<std::string> sortedChildren(const kiv::data::Record& list) {
    std::vector<std::string> names;
    for (unsigned i = 0; i < list.count(); ++i) names.push_back(list.at(i).keyword());
    std::sort(names.begin(), names.end());
    return names;
}

std::string narrowOf(const std::wstring& text) {
    std::string out;
    kiv::unicodeToAnsi(text, out);
    return out;
}

// prog/scripts/{main.lua, tool.jm}, lib/sub/{pump.lua, valve.b.lua, noext, nodot/, 泵.jm}
class AliasCompletion : public ::testing::Test {
protected:
    // The folder secret lies beside lib, so the climbing paths tested below lead to a folder that
    // exists. They fail because climbing is refused, not because nothing is there.
    void SetUp() override {
        for (const char* f :
             {"prog/scripts/main.lua", "prog/scripts/tool.jm", "lib/sub/pump.lua",
              "lib/sub/valve.b.lua", "lib/sub/noext", "lib/sub/泵.jm", "secret/key.txt"}) {
            tree_.file(f);
        }
        tree_.folder("lib/sub/nodot");
        table_.setBaseFolder(tree_.at("prog/"));
        table_.addAlias(L"lib", tree_.at("lib"), true);
        // No cfg folder is created and /nowhere is not expected to exist. Registering such aliases
        // works, and they are offered after a colon, but listing below them fails.
        table_.addAlias(L"cfg", tree_.at("cfg"), true);
        table_.addAlias(L"app", L"/nowhere", true);
    }

    aliastest::TestTree tree_;
    kiv::ResourceAliasTable table_;
};

// Without a separator the text after the colon does not narrow the list: ":zzz" begins no alias
// and still gets all three.
TEST_F(AliasCompletion, AColonOffersEveryAliasInTableOrder) {
    for (const wchar_t* typed : {L":", L":li", L":zzz"}) {
        kiv::data::Record list("list");
        list.push("kept");
        ASSERT_TRUE(table_.completePath(typed, L"*.*", list));
        ASSERT_EQ(list.count(), 4u);
        EXPECT_EQ(list.at(0u).keyword(), "kept");  // never cleared
        EXPECT_EQ(list.at(1u).keyword(), ":app");
        EXPECT_EQ(list.at(2u).keyword(), ":cfg");
        EXPECT_EQ(list.at(3u).keyword(), ":lib");
        EXPECT_EQ(list("condition").toString(), ":");
        EXPECT_FALSE(list("same").toBool());
    }
}

TEST_F(AliasCompletion, AliasFolderIsListedAndSameTellsWhetherItChanged) {
    const std::string folder = narrowOf(tree_.at("lib/sub"));
    kiv::data::Record first("list");
    // The text after the last separator is dropped, not used as a filter, so "pu" still lists
    // valve.b.lua. The file noext is absent since "*.*" demands a dot, while the folder nodot
    // needs no match.
    ASSERT_TRUE(table_.completePath(L":lib/sub/pu", L"*.*", first));
    const std::vector<std::string> expected = {":lib/sub/nodot", ":lib/sub/pump.lua",
                                               ":lib/sub/valve.b.lua", ":lib/sub/泵.jm"};
    EXPECT_EQ(sortedChildren(first), expected);
    EXPECT_EQ(first("condition").toString(), folder);
    EXPECT_FALSE(first("same").toBool());

    // The caller hands the condition back: same folder, same entries, "same" true.
    kiv::data::Record again("list");
    again.setValueByName("condition", first("condition").toString());
    // Backslashes are accepted as typed, but the entries come back with slashes, equal to those of
    // the first call.
    ASSERT_TRUE(table_.completePath(L":lib\\sub\\valve", L"*.*", again));
    EXPECT_EQ(sortedChildren(again), expected);
    EXPECT_TRUE(again("same").toBool());

    // Another folder: "same" is false again and the condition moves on.
    kiv::data::Record moved("list");
    moved.setValueByName("condition", first("condition").toString());
    ASSERT_TRUE(table_.completePath(L":lib/x", L"*.*", moved));
    EXPECT_EQ(sortedChildren(moved), (std::vector<std::string>{":lib/sub"}));
    EXPECT_FALSE(moved("same").toBool());
    EXPECT_EQ(moved("condition").toString(), narrowOf(tree_.at("lib")));

    // A condition of another kind never counts as the same.
    kiv::data::Record wide("list");
    // The text names the same folder as the one listed, but it is stored as a wide string where
    // completion stores a narrow one, so the two do not compare as equal.
    wide.setValueByName("condition", tree_.at("lib/sub"));
    ASSERT_TRUE(table_.completePath(L":lib/sub/", L"*.*", wide));
    EXPECT_FALSE(wide("same").toBool());
}

TEST_F(AliasCompletion, FiltersAdmitFilesWhileFoldersAlwaysCount) {
    struct Case {
        std::wstring filter;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {L"*.*", {"nodot", "pump.lua", "valve.b.lua", "泵.jm"}},
        {L"", {"noext", "nodot", "pump.lua", "valve.b.lua", "泵.jm"}},
        {L"*.lua", {"nodot", "pump.lua", "valve.b.lua"}},
        {L"*.lua;*.jm", {"nodot", "pump.lua", "valve.b.lua", "泵.jm"}},
        {L"p???.lua", {"nodot", "pump.lua"}},
        {L";", {"nodot"}},
    };
    for (const Case& c : cases) {
        kiv::data::Record list("list");
        ASSERT_TRUE(table_.completePath(L":lib/sub/", c.filter, list));
        std::vector<std::string> expected;
        for (const std::string& name : c.names) expected.push_back(":lib/sub/" + name);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sortedChildren(list), expected) << narrowOf(c.filter);
    }
}

TEST_F(AliasCompletion, PlainPathsListTheFolderOrTheOneBelowTheBaseFolder) {
    kiv::data::Record absolute("list");
    ASSERT_TRUE(table_.completePath(tree_.at("lib/sub/") + L"p", L"*.lua", absolute));
    const std::string prefix = narrowOf(tree_.at("lib/sub"));
    EXPECT_EQ(sortedChildren(absolute),
              (std::vector<std::string>{prefix + "/nodot", prefix + "/pump.lua",
                                        prefix + "/valve.b.lua"}));
    EXPECT_EQ(absolute("condition").toString(), prefix);

    // A relative path names a folder of the current one first: work where there is none.
    const std::filesystem::path before = std::filesystem::current_path();
    // The current folder belongs to the whole process. It is put back before the first assertion,
    // because a failing ASSERT leaves the function at once and later tests would run in the wrong
    // folder.
    std::filesystem::current_path(tree_.native("lib"));
    kiv::data::Record relative("list");
    const bool completed = table_.completePath(L"scripts/x", L"*.*", relative);
    std::filesystem::current_path(before);
    ASSERT_TRUE(completed);
    // The entries keep the relative prefix as it was typed, while the condition holds the full
    // path of the folder found below prog.
    EXPECT_EQ(sortedChildren(relative),
              (std::vector<std::string>{"scripts/main.lua", "scripts/tool.jm"}));
    EXPECT_EQ(relative("condition").toString(), narrowOf(tree_.at("prog/scripts")));
}

TEST_F(AliasCompletion, LinksAreListedByWhatTheyPointAt) {
    // A link to a folder is listed like a folder, without matching "*.lua". The dangling link is
    // left out although its name matches the filter.
    tree_.link("lib/sub/linked", tree_.native("prog/scripts"));
    tree_.link("lib/sub/file.lua", tree_.native("prog/scripts/main.lua"));
    tree_.link("lib/sub/dangling.lua", tree_.native("nothing"));
    kiv::data::Record list("list");
    ASSERT_TRUE(table_.completePath(L":lib/sub/", L"*.lua", list));
    EXPECT_EQ(sortedChildren(list),
              (std::vector<std::string>{":lib/sub/file.lua", ":lib/sub/linked", ":lib/sub/nodot",
                                        ":lib/sub/pump.lua", ":lib/sub/valve.b.lua"}));
}

TEST_F(AliasCompletion, NothingToListLeavesTheRecordUntouched) {
    const wchar_t* typed[] = {
        L"",         // nothing typed
        L"noslash",  // no folder part
        L":none/x",  // no such alias
        L":app/x",   // the alias folder does not exist
        L":cfg/x",
        L":lib/missing/x",    // no such folder
        L":lib/../secret/k",  // climbing out of the alias folder
        L":lib/sub/../../secret/k",
        L":lib/..\\secret\\k",
        L"nowhere/at/all/x",
    };
    for (const wchar_t* path : typed) {
        kiv::data::Record list("list");
        // A condition set beforehand shows whether a failing call writes to the record: it must
        // still read "before", and no "same" value may appear.
        list.setValueByName("condition", std::string("before"));
        EXPECT_FALSE(table_.completePath(path, L"*.*", list)) << narrowOf(path);
        EXPECT_EQ(list.count(), 0u);
        EXPECT_EQ(list("condition").toString(), "before");
        EXPECT_FALSE(static_cast<const kiv::data::Record&>(list)("same").isValid());
    }
}

TEST(AliasWildcard, MatchesLikeAGlob) {
    struct Case {
        const wchar_t* name;
        const wchar_t* pattern;
        bool matches;
    };
    // A pattern has to cover the whole name, and case counts. A star must be able to take more
    // after a failed attempt: for "abcabd" and "*abd" the first "ab" leads nowhere, so the star
    // grows to "abc". In "a.b.c.d" it takes "a.b.c" so that ".?" can match ".d". The last case can
    // never match, as the name has no 'c', and a matcher that retried every split of the long run
    // of 'a' among its stars would take extremely long to say so.
    const Case cases[] = {
        {L"main.lua", L"*.lua", true},
        {L"a.b.lua", L"*.lua", true},
        {L"a.lua.txt", L"*.lua", false},
        {L"Main.LUA", L"*.lua", false},
        {L"a.b", L"*.*", true},
        {L"noext", L"*.*", false},
        {L".hidden", L"*.*", true},
        {L"abc", L"a?c", true},
        {L"ac", L"a?c", false},
        {L"abbc", L"a?c", false},
        {L"abcabd", L"*abd", true},
        {L"aXbXc", L"a*b*c", true},
        {L"ab", L"a*b*c", false},
        {L"abc", L"***", true},
        {L"abc", L"a**", true},
        {L"", L"*", true},
        {L"", L"", true},
        {L"a", L"", false},
        {L"", L"?", false},
        {L"x", L"?*", true},
        {L"a.b.c.d", L"*.?", true},
        {L"泵站.jm", L"??.jm", true},
        {L"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", L"*a*a*a*a*a*a*a*a*a*c", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kiv::matchWildcard(c.name, c.pattern), c.matches)
            << narrowOf(c.name) << " ~ " << narrowOf(c.pattern);
    }
}

}  // namespace
