/*
 * Checks how a resource name becomes a path, using real folders in a temporary directory. The
 * fixture makes two folders that share one file name and differ in the others, so the resolved
 * path shows which folder answered. The fixture's tests work on a set of their own, except the
 * last, which goes through the process-wide functions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kiv/resources/resourcepath.h"
#include "platform/fileio.h"
#include "tempdir.h"

namespace {

std::wstring widePath(const std::string& s) {
    return std::filesystem::path(s).wstring();
}

// Two folders, each holding some of the files "shared", "onlyA", "onlyB".
class BaseResourcePath : public ::testing::Test {
protected:
    void SetUp() override {
        // Creates a_ on the way to its subfolder, so files can be written into both right after.
        std::filesystem::create_directories(a_ + "/sub");
        std::filesystem::create_directories(b_);
        write(a_ + "/shared");
        write(a_ + "/sub/onlyA");
        write(b_ + "/shared");
        write(b_ + "/onlyB");
    }
    // A failed ASSERT leaves only this helper: the caller goes on, with the test already marked as
    // failed.
    static void write(const std::string& path) {
        ASSERT_TRUE(kiv::platform::writeFileAtomic(path, "x", 1));
    }

    // Must stay declared before a_ and b_, whose initialisers call it; members are built in
    // declaration order.
    kivtest::TempDir dir_;
    std::string a_ = dir_.file("a");
    std::string b_ = dir_.file("b");
    kiv::ResourcePathSet set_;
};

TEST_F(BaseResourcePath, ResolvesBaseFolderThenSearchFoldersThenTheNameItself) {
    set_.setBaseFolder(widePath(a_));
    // A closing slash is added where the given folder has none.
    EXPECT_EQ(set_.baseFolder(), widePath(a_) + L"/");
    ASSERT_TRUE(set_.appendSearchFolder(widePath(b_), L""));

    std::wstring out;
    EXPECT_TRUE(set_.resolve(L"shared", out, true));
    EXPECT_EQ(out, widePath(a_) + L"/shared");
    EXPECT_TRUE(set_.resolve(L"sub/onlyA", out, true));
    EXPECT_EQ(out, widePath(a_) + L"/sub/onlyA");
    EXPECT_TRUE(set_.resolve(L"onlyB", out, true));
    EXPECT_EQ(out, widePath(b_) + L"/onlyB");
    // This name lies below neither folder when joined to it, so it is found as it stands and comes
    // back unchanged.
    const std::wstring absolute = widePath(b_) + L"/onlyB";
    EXPECT_TRUE(set_.resolve(absolute, out, true));
    EXPECT_EQ(out, absolute);

    // A failed lookup leaves the output as it was, so a caller may keep a default in it.
    out = L"untouched";
    EXPECT_FALSE(set_.resolve(L"missing", out, true));
    EXPECT_EQ(out, L"untouched");
}

TEST_F(BaseResourcePath, BaseFolderBackslashesBecomeSlashes) {
    set_.setBaseFolder(L"C:\\prog\\bin");
    EXPECT_EQ(set_.baseFolder(), L"C:/prog/bin/");
}

TEST_F(BaseResourcePath, SearchFoldersAreKeptOnceInOrder) {
    EXPECT_FALSE(set_.appendSearchFolder(L"", L""));
    EXPECT_TRUE(set_.appendSearchFolder(L"/x", L""));
    EXPECT_TRUE(set_.appendSearchFolder(L"/y/", L""));
    // "/x" was stored as "/x/", so this is a repeat: the call still succeeds, but the folder is
    // neither entered twice nor moved behind "/y/".
    EXPECT_TRUE(set_.appendSearchFolder(L"/x/", L"again"));
    // A closing backslash is accepted as it is, and the backslashes stay, unlike those of the base
    // folder.
    EXPECT_TRUE(set_.appendSearchFolder(L"C:\\z\\", L""));
    EXPECT_EQ(set_.searchFolders(), (std::vector<std::wstring>{L"/x/", L"/y/", L"C:\\z\\"}));
}

TEST_F(BaseResourcePath, NamesThatClimbOutAreNotJoinedToFolders) {
    set_.setBaseFolder(widePath(a_ + "/sub"));
    std::wstring out;
    EXPECT_TRUE(set_.resolve(L"onlyA", out, true));
    // The joined path would name an existing file, so only the refusal to climb can make this
    // fail.
    EXPECT_FALSE(set_.resolve(L"../sub/onlyA", out, true));
}

TEST_F(BaseResourcePath, AliasNamesResolveToNothingWithoutAnAliasTable) {
    ASSERT_TRUE(set_.appendSearchFolder(widePath(dir_.path()), L""));
    // The file really exists under the search folder, so a plain join would find it; the leading
    // colon has to prevent that join.
    std::filesystem::create_directories(dir_.file(":lib"));
    write(dir_.file(":lib/f"));
    std::wstring out;
    EXPECT_FALSE(set_.resolve(L":lib/f", out, true));
    EXPECT_FALSE(set_.resolveAbsolute(L":lib/new", out));
}

TEST_F(BaseResourcePath, ProcessWideFunctionsUseTheSharedSet) {
    // Nothing here takes the folder out of the shared set again, so it stays for whatever runs
    // later in this process.
    ASSERT_TRUE(kiv::appendResourcePath(widePath(b_), L""));
    std::wstring out;
    EXPECT_TRUE(kiv::getResourceUrl(L"onlyB", out));
    EXPECT_EQ(out, widePath(b_) + L"/onlyB");
    EXPECT_TRUE(kiv::getAbsUrl(L"onlyB", out));
    EXPECT_FALSE(kiv::getResourceUrl(L":kiv/none", out));
}

}  // namespace
