/*
 * Exercises the alias table itself: how folders are normalised when registered, how names are
 * ordered, and how an alias url becomes a path. An alias can carry two folders, a plain one and
 * one below the jask folder of the base folder, and each registration sets one of them according
 * to its last argument. Resolution prefers the plain folder and, when asked to check existence,
 * falls back to the jask one. The first group of tests needs no files, the second uses a temporary
 * tree, and the last runs registrations, lookups and completions in parallel.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "alias_testtree.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcealias.h"

namespace {

// Cuts each character down to a char, which garbles anything outside ASCII. That is enough here,
// as the result only labels failed checks and is never compared.
std::string narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

class AliasTable : public ::testing::Test {
protected:
    void SetUp() override { table_.setBaseFolder(L"/prog/"); }

    // ASSERT_TRUE cannot be used in a function that returns a value, so an unknown alias is
    // reported by EXPECT_TRUE and the folder of the untouched entry is returned.
    std::wstring folderOf(const std::wstring& alias) const {
        kiv::ResourceAlias entry;
        EXPECT_TRUE(table_.findAlias(alias, entry)) << narrow(alias);
        return entry.folder;
    }

    kiv::ResourceAliasTable table_;
};

TEST_F(AliasTable, RegisteredFoldersUseSlashesWithoutTrailingSeparators) {
    struct Case {
        std::wstring given, stored;
    };
    // Slashes, colons and spaces are cut from the end as one run, so "/srv/x: /" loses three
    // characters and "D:/" even its colon. The colon inside "C:/data/lib" is not at the end and
    // stays.
    const Case cases[] = {
        {L"C:\\data\\lib\\", L"C:/data/lib"},
        {L"C:/work/lib/", L"C:/work/lib"},
        {L"D:/", L"D"},
        {L"/srv/x: /", L"/srv/x"},
        {L"/", L"/"},  // only separators: kept whole
        {L" :/", L" :/"},
        {L"", L""},
    };
    // The same alias is registered again for each case, so each round also replaces the folder
    // left by the round before.
    for (const Case& c : cases) {
        EXPECT_TRUE(table_.addAlias(L"t", c.given, true));
        EXPECT_EQ(folderOf(L"t"), c.stored) << narrow(c.given);
    }
}

TEST_F(AliasTable, EachRegistrationReplacesOnlyItsOwnFolder) {
    table_.addAlias(L"lib", L"/data/lib", true);
    // With false the folder is taken relative to the base folder: "/prog/", then "jask/", then
    // "symbols" without its trailing backslash.
    table_.addAlias(L"lib", L"symbols\\", false);
    kiv::ResourceAlias entry;
    ASSERT_TRUE(table_.findAlias(L"lib", entry));
    EXPECT_EQ(entry.folder, L"/data/lib");
    EXPECT_EQ(entry.jaskFolder, L"/prog/jask/symbols");

    table_.addAlias(L"lib", L"/other", true);
    ASSERT_TRUE(table_.findAlias(L"lib", entry));
    EXPECT_EQ(entry.folder, L"/other");
    EXPECT_EQ(entry.jaskFolder, L"/prog/jask/symbols");

    // An alias registered with a jask folder alone is still found, with an empty plain folder.
    table_.addAlias(L"jonly", L"j", false);
    ASSERT_TRUE(table_.findAlias(L"jonly", entry));
    EXPECT_EQ(entry.folder, L"");
    EXPECT_FALSE(table_.findAlias(L"LIB", entry));
}

TEST_F(AliasTable, NamesAreOrderedByUtf16Units) {
    // U+1F600 is a surrogate pair in UTF-16, so it sorts before U+FF21.
    for (const wchar_t* name : {L"b", L"\uFF21", L"\U0001F600", L"a", L"B"}) {
        table_.addAlias(name, L"/x", true);
    }
    // U+1F600 begins with the unit 0xD83D, which is below 0xFF21, although its code point is the
    // larger one. Comparing 32-bit wide characters directly would swap the last two names.
    EXPECT_EQ(table_.aliasNames(),
              (std::vector<std::wstring>{L"B", L"a", L"b", L"\U0001F600", L"\uFF21"}));
}

// The order of UTF-16 units on the wide texts themselves: the first character that differs
// decides, a text before the longer ones it begins.
TEST(Utf16Order, TheFirstDifferingUnitDecides) {
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        bool less;
    };
    // Beyond U+10FFFF, weighing as U+E000: the next character decides.
    const std::wstring beyond{static_cast<wchar_t>(0x11E000), L'a'};
    // The cases keep bare pointers, so the text behind c_str() must outlive the array. U+1F600 and
    // U+1F601 share the lead 0xD83D and differ in the trails 0xDE00 and 0xDE01. The out-of-range
    // character ties with U+E000, so 'a' against 'b' decides: true one way round, false the other.
    const Case cases[] = {
        {L"", L"", false},
        {L"", L"a", true},
        {L"a", L"", false},
        {L"f1.jm", L"f1.jm", false},
        {L"f1.jm", L"f10.jm", true},  // '.' before '0'
        {L"f10", L"f1", false},
        {L"ab", L"b", true},
        {L"B", L"a", true},
        {L"\uD7FF", L"\U00010000", true},        // below the surrogates
        {L"\U0001F600", L"\uE000", true},        // a lead surrogate before U+E000
        {L"\uFFFF", L"\U00010000", false},       // U+FFFF after every surrogate pair
        {L"x\U0001F600", L"x\U0001F601", true},  // the same lead: the trail decides
        {L"\uE000a", L"\uE000b", true},
        {beyond.c_str(), L"\uE000b", true},
        {L"\uE000b", beyond.c_str(), false},
    };
    const kiv::Utf16Less less;
    for (const Case& c : cases) {
        EXPECT_EQ(less(c.a, c.b), c.less) << narrow(c.a) << " / " << narrow(c.b);
    }
}

TEST_F(AliasTable, ResolvesWithoutCheckingExistence) {
    table_.addAlias(L"lib", L"C:\\data\\lib\\", true);
    table_.addAlias(L"j", L"pics", false);
    table_.addAlias(L"empty", L"", true);
    struct Case {
        std::wstring url;
        bool found;
        std::wstring out;
    };
    // With no existence check the answer is pure text work. An alias with an empty folder still
    // resolves, to an empty text, and what follows ":/" or ":\" comes back unchanged, backslash
    // included. A path that climbs above its alias folder is refused whichever separator it uses,
    // and a refused url leaves the output alone.
    const Case cases[] = {
        {L":lib/a.png", true, L"C:/data/lib/a.png"},
        {L":lib\\sub\\a.png", true, L"C:/data/lib/sub/a.png"},
        {L":lib", true, L"C:/data/lib"},
        {L":j/a.png", true, L"/prog/jask/pics/a.png"},
        {L":j", true, L"/prog/jask/pics"},
        {L":empty", true, L""},
        {L":/x/y", true, L":/x/y"},
        {L":\\x", true, L":\\x"},
        {L"lib/a.png", false, L""},
        {L"", false, L""},
        {L":", false, L""},
        {L":none/a.png", false, L""},
        {L":lib/../a.png", false, L""},
        {L":lib/sub/../../a.png", false, L""},
        {L":lib/..\\..\\a.png", false, L""},
        {L":lib\\..", false, L""},
    };
    for (const Case& c : cases) {
        std::wstring out = L"untouched";
        EXPECT_EQ(table_.resolveUrl(c.url, out, false), c.found) << narrow(c.url);
        EXPECT_EQ(out, c.found ? c.out : L"untouched") << narrow(c.url);
    }
}

// An alias "lib" with both folders on disk: lib/{a.png}, prog/jask/lib/{a.png, j.png}.
class AliasTableOnDisk : public ::testing::Test {
protected:
    // The file a.png exists in both folders of "lib", so the path returned shows which one was
    // tried first, while j.png exists only below jask and shows the fallback.
    void SetUp() override {
        for (const char* f : {"lib/a.png", "prog/jask/lib/a.png", "prog/jask/lib/j.png"}) {
            tree_.file(f);
        }
        table_.setBaseFolder(tree_.at("prog/"));
        table_.addAlias(L"lib", tree_.at("lib"), true);
        table_.addAlias(L"lib", L"lib", false);
        table_.addAlias(L"jonly", L"lib", false);
        table_.addAlias(L"gone", tree_.at("missing"), true);
    }

    aliastest::TestTree tree_;
    kiv::ResourceAliasTable table_;
};

TEST_F(AliasTableOnDisk, ChecksExistenceFolderFirst) {
    struct Case {
        std::wstring url;
        std::string expected;  // relative to the tree; "-" for not found
    };
    // The last url would end at an existing file, but it leaves the alias folder on the way and is
    // refused for that.
    const Case cases[] = {
        {L":lib/a.png", "lib/a.png"},
        {L":lib/j.png", "prog/jask/lib/j.png"},
        {L":lib/none.png", "-"},
        {L":lib", "lib"},
        {L":jonly", "prog/jask/lib"},
        {L":gone", "-"},
        {L":gone/x", "-"},
        {L":lib/../lib/a.png", "-"},
    };
    for (const Case& c : cases) {
        std::wstring out = L"untouched";
        const bool found = table_.resolveUrl(c.url, out, true);
        EXPECT_EQ(found, c.expected != "-") << narrow(c.url);
        EXPECT_EQ(out, found ? tree_.at(c.expected) : L"untouched") << narrow(c.url);
    }
}

TEST_F(AliasTableOnDisk, JaskResolutionNeverUsesTheFolder) {
    struct Case {
        std::wstring url;
        std::string expected;
    };
    // Three steps up from prog/jask/lib reach the root of the tree, where lib/a.png exists, so the
    // last case fails for climbing and not for a missing file.
    const Case cases[] = {
        {L":lib/a.png", "prog/jask/lib/a.png"},
        {L":lib/j.png", "prog/jask/lib/j.png"},
        {L":lib", "prog/jask/lib"},
        {L":lib/none.png", "-"},
        {L":none", "-"},
        {L":lib/../../../lib/a.png", "-"},
    };
    for (const Case& c : cases) {
        std::wstring out = L"untouched";
        const bool found = kiv::resolveJaskResourceUrl(table_, c.url, out);
        EXPECT_EQ(found, c.expected != "-") << narrow(c.url);
        EXPECT_EQ(out, found ? tree_.at(c.expected) : L"untouched") << narrow(c.url);
    }
    std::wstring out;
    ASSERT_TRUE(kiv::resolveJaskResourceUrl(table_, L":/res/x", out));
    EXPECT_EQ(out, L":/res/x");
    // An alias with no jask folder resolves, alone, to nothing but still answers true.
    table_.addAlias(L"plain", tree_.at("lib"), true);
    out = L"untouched";
    ASSERT_TRUE(kiv::resolveJaskResourceUrl(table_, L":plain", out));
    EXPECT_EQ(out, L"");
    // With a path below the alias there has to be a jask folder to look in, so the same alias now
    // answers false.
    EXPECT_FALSE(kiv::resolveJaskResourceUrl(table_, L":plain/a.png", out));
}

// Registrations, resolutions and completions from several threads at once.
TEST(AliasTableThreads, RegistrationsAndLookupsMayOverlap) {
    kiv::ResourceAliasTable table;
    constexpr int kWriters = 4;
    constexpr int kPerWriter = 100;
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w) {
        // The writer's number is captured by value, as the loop variable changes and is gone while
        // the threads still run. The table is shared by reference and outlives them because they
        // are joined below.
        threads.emplace_back([&table, w] {
            for (int i = 0; i < kPerWriter; ++i) {
                // The writer's number is part of the name, so no two writers register the same
                // alias. The reader started alongside builds the same names and looks them up
                // while they are being added.
                const std::wstring name = L"t" + std::to_wstring(w) + L"_" + std::to_wstring(i);
                table.addAlias(name, L"/f/" + name, true);
                table.addAlias(name, name, false);
            }
        });
        threads.emplace_back([&table, w] {
            for (int i = 0; i < kPerWriter; ++i) {
                const std::wstring name = L"t" + std::to_wstring(w) + L"_" + std::to_wstring(i);
                std::wstring out;
                // A lookup may come before the registration and find nothing, which is no error.
                // Once it succeeds the path must be whole. No base folder is set in this test, so
                // a jask folder starts with plain "jask/".
                if (table.resolveUrl(L":" + name + L"/x", out, false)) {
                    EXPECT_TRUE(out == L"/f/" + name + L"/x" || out == L"jask/" + name + L"/x");
                }
                // Every tenth round, ten times per reader, lists all aliases while the writers are
                // still adding to the table. It has to answer true however few are registered so
                // far.
                if (i % 10 == 0) {
                    kiv::data::Record list("list");
                    EXPECT_TRUE(table.completePath(L":", L"*.*", list));
                }
            }
        });
    }
    // Joining comes before the final checks, which rely on all writers being done. A thread object
    // destroyed while still joinable would end the program.
    for (std::thread& t : threads) t.join();

    // Each name was registered twice, once for each folder, but counts once: 4 writers times 100
    // names gives 400.
    EXPECT_EQ(table.aliasNames().size(), static_cast<std::size_t>(kWriters * kPerWriter));
    std::wstring out;
    ASSERT_TRUE(table.resolveUrl(L":t3_99/x", out, false));
    EXPECT_EQ(out, L"/f/t3_99/x");
}

}  // namespace
