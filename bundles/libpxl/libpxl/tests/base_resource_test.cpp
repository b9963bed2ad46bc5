/*
 * Tests how resource URLs become file paths and how paths turn back into alias URLs. Each test
 * registers aliases, and in some cases a resource root, then calls getResourceUrl or getPathAlias
 * and checks both the result and the output string. A failed call must leave that string as it
 * was, which the "unchanged" value makes visible. Aliases and root live in the shared
 * kx::appInfo(), so the fixture puts them back after each test. Files are created for real because
 * resolving depends on what exists on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "kivtest/tempdir.h"
#include "kx/base/appinfo.h"
#include "kx/base/encoding.h"
#include "kx/base/resource.h"

namespace {

namespace fs = std::filesystem;

// Registers aliases on a temporary folder and removes them (and any resource root) afterwards.
class BaseResource : public ::testing::Test {
protected:
    // Runs even when an ASSERT ended the test early, so no alias or root leaks into the next test.
    // The temporary folder still exists here, as members are destroyed later.
    void TearDown() override {
        for (const std::wstring& name : added_) kx::appInfo().resourceAliases.erase(name);
        kx::appInfo().resourceRoot = savedRoot_;
    }

    void alias(const std::wstring& name, const std::wstring& folder) {
        // Recorded before registering, so TearDown knows each name. The same name may be recorded
        // several times.
        added_.push_back(name);
        kx::appendResourceAlias(name, folder);
    }
    std::wstring wide(const std::string& path) const { return kx::toWString(path); }
    void touch(const std::string& relative) {
        fs::create_directories(fs::path(dir_.file(relative)).parent_path());
        std::ofstream(dir_.file(relative)) << "x";
    }

    kivtest::TempDir dir_;
    std::vector<std::wstring> added_;
    // Read when the fixture is built, before the test body can change the root.
    std::wstring savedRoot_ = kx::appInfo().resourceRoot;
};

TEST_F(BaseResource, FoldersAreStoredWithSlashesAndWithoutTrailingSeparators) {
    struct Case {
        std::wstring given, stored;
    };
    // Trailing colons and spaces are stripped along with slashes: "D:/screens/lib /" loses the
    // slash, then the space. A value made up entirely of such characters, such as "/" or " :/", is
    // kept instead of shrinking to nothing.
    const Case cases[] = {
        {L"D:\\screens\\lib", L"D:/screens/lib"},
        {L"D:/screens/lib/", L"D:/screens/lib"},
        {L"D:/screens/lib//", L"D:/screens/lib"},
        {L"D:/screens/lib /", L"D:/screens/lib"},
        {L"/srv/x:", L"/srv/x"},
        {L"/", L"/"},
        {L" :/", L" :/"},
    };
    for (const Case& c : cases) {
        // The same name is registered in each round, so the newer folder has to replace the older
        // one.
        alias(L"t_trim", c.given);
        std::wstring out;
        ASSERT_TRUE(kx::getResourceUrl(L":t_trim", out));
        EXPECT_EQ(out, c.stored) << c.given;
    }
}

TEST_F(BaseResource, ResolvesAliasUrlsToExistingFiles) {
    touch("lib/a/b.pxl");
    // A backslash is an ordinary file name character on POSIX systems, so this creates one file
    // named a\b.pxl inside lib.
    touch("lib/a\\b.pxl");
    const std::wstring folder = wide(dir_.file("lib"));
    alias(L"t_lib", folder + L"//");

    std::wstring out;
    EXPECT_TRUE(kx::getResourceUrl(L":t_lib/a/b.pxl", out));
    EXPECT_EQ(out, folder + L"/a/b.pxl");
    // A backslash ends the alias name just as a slash does and is written as a slash. The rest is
    // taken over untouched, which is why the result names the file with the backslash in it.
    EXPECT_TRUE(kx::getResourceUrl(L":t_lib\\a\\b.pxl", out));
    EXPECT_EQ(out, folder + L"/a\\b.pxl");
    EXPECT_TRUE(kx::getResourceUrl(L":t_lib", out));
    EXPECT_EQ(out, folder);

    out = L"unchanged";
    // A missing file, an alias in the wrong case and an unknown alias all fail.
    EXPECT_FALSE(kx::getResourceUrl(L":t_lib/missing.pxl", out));
    EXPECT_FALSE(kx::getResourceUrl(L":T_LIB/a/b.pxl", out));
    EXPECT_FALSE(kx::getResourceUrl(L":t_nothing", out));
    EXPECT_EQ(out, L"unchanged");

    // With an empty alias name the URL is handed back as it is, although this test creates no such
    // file.
    EXPECT_TRUE(kx::getResourceUrl(L":/images/logo.png", out));
    EXPECT_EQ(out, L":/images/logo.png");
}

TEST_F(BaseResource, AliasUrlsCannotClimbOutOfTheirFolder) {
    touch("secret.txt");
    touch("lib/sub/inner.pxl");
    alias(L"t_jail", wide(dir_.file("lib")));
    std::wstring out = L"unchanged";
    for (const std::wstring url :
         {L":t_jail/../secret.txt", L":t_jail/sub/../../secret.txt", L":t_jail/./../secret.txt"})
        EXPECT_FALSE(kx::getResourceUrl(url, out)) << url;
    EXPECT_EQ(out, L"unchanged");
    // A ".." is accepted as long as the path ends up inside the folder.
    EXPECT_TRUE(kx::getResourceUrl(L":t_jail/sub/../sub/inner.pxl", out));
}

TEST_F(BaseResource, ResourceRootComesFirst) {
    touch("root/x.pxl");
    touch("elsewhere/y.pxl");
    // The root carries its trailing slash, because results are expected to be root and name simply
    // joined.
    const std::wstring root = wide(dir_.file("root/"));
    kx::appInfo().resourceRoot = root;

    std::wstring out;
    EXPECT_TRUE(kx::getResourceUrl(L"x.pxl", out));
    EXPECT_EQ(out, root + L"x.pxl");
    EXPECT_TRUE(kx::getResourceUrl(L"", out));
    EXPECT_EQ(out, root);
    const std::wstring inside = wide(dir_.file("root/x.pxl"));
    EXPECT_TRUE(kx::getResourceUrl(inside, out));
    EXPECT_EQ(out, inside);
    // The file exists, but in a folder that is neither root nor alias.
    EXPECT_FALSE(kx::getResourceUrl(L"y.pxl", out));

    kx::appInfo().resourceRoot.clear();
    // An empty path stands for the root, so it fails once there is none.
    EXPECT_FALSE(kx::getResourceUrl(L"", out));
}

TEST_F(BaseResource, PlainPathsResolveInsideTheResourceFoldersOnly) {
    touch("root/x.pxl");
    touch("lib/a.png");
    touch("elsewhere/secret.png");
    kx::appInfo().resourceRoot = wide(dir_.file("root/"));
    alias(L"t_lib", wide(dir_.file("lib")));
    // The link's own path lies inside lib while its target does not, so the path has to be
    // resolved before it is compared. The assertion matters: without the link, the cases using it
    // would be rejected merely as missing files.
    ASSERT_EQ(::symlink(dir_.file("elsewhere").c_str(), dir_.file("lib/link").c_str()), 0);

    struct Case {
        std::wstring path;
        bool accepted;
    };
    const Case cases[] = {
        {wide(dir_.file("root/x.pxl")), true},
        {wide(dir_.file("lib/a.png")), true},
        {wide(dir_.file("elsewhere/secret.png")), false},
        {wide(dir_.file("lib/../elsewhere/secret.png")), false},
        {wide(dir_.file("lib/link/secret.png")), false},  // a link out of the folder
        {L"../elsewhere/secret.png", false},              // relative to the root
        {L":t_lib/link/secret.png", false},
    };
    for (const Case& c : cases) {
        std::wstring out = L"unchanged";
        EXPECT_EQ(kx::getResourceUrl(c.path, out), c.accepted) << c.path;
        if (!c.accepted) {
            EXPECT_EQ(out, L"unchanged") << c.path;
        }
    }
    kx::appInfo().resourceRoot.clear();
}

TEST_F(BaseResource, AliasOfAMissingFolderLetsNoOtherPathThrough) {
    touch("root/x.pxl");
    touch("elsewhere/secret.png");
    kx::appInfo().resourceRoot = wide(dir_.file("root/"));
    // This folder is never created. An alias that cannot be resolved must match nothing rather
    // than act as an empty prefix that fits every path, and the root must keep working beside it.
    alias(L"t_gone", wide(dir_.file("gone")));
    std::wstring out = L"unchanged";
    EXPECT_FALSE(kx::getResourceUrl(wide(dir_.file("elsewhere/secret.png")), out));
    EXPECT_EQ(out, L"unchanged");
    EXPECT_TRUE(kx::getResourceUrl(wide(dir_.file("root/x.pxl")), out));
    kx::appInfo().resourceRoot.clear();
}

TEST_F(BaseResource, PathAliasMatchesFoldersIgnoringAsciiCase) {
    alias(L"t_lib", L"/data/Screens/lib");
    std::wstring out;
    EXPECT_TRUE(kx::getPathAlias(L"/DATA/SCREENS/Lib/x/y.pxl", out));
    EXPECT_EQ(out, L":t_lib/x/y.pxl");
    // The folder is compared as a text prefix: after "/data/screens/lib" the remaining
    // "rary/a.pxl" is joined to ":t_lib". The remainder keeps its own spelling and case.
    EXPECT_TRUE(kx::getPathAlias(L"/data/screens/library/a.pxl", out));
    EXPECT_EQ(out, L":t_library/a.pxl");
    out = L"unchanged";
    // A path shorter than the folder has no match, and backslashes are not treated as slashes
    // here.
    EXPECT_FALSE(kx::getPathAlias(L"/data/screens", out));
    EXPECT_FALSE(kx::getPathAlias(L"\\data\\screens\\lib\\x.pxl", out));
    EXPECT_EQ(out, L"unchanged");
}

TEST_F(BaseResource, FirstAliasInNameOrderWins) {
    alias(L"t_lib", L"/data/screens/lib");
    alias(L"t_a", L"/data/screens");
    std::wstring out;
    // Both folders fit. t_a sorts before t_lib, so it wins although it was registered later and
    // its folder is the shorter match.
    EXPECT_TRUE(kx::getPathAlias(L"/data/screens/lib/x.pxl", out));
    EXPECT_EQ(out, L":t_a/lib/x.pxl");
}

}  // namespace
