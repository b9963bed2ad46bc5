/*
 * Checks isTransferPath against a table of names, then at its length limit: 4096 characters pass,
 * 4097 do not.
 */
#include <gtest/gtest.h>

#include <string>

#include "kiv.pxldeploy/transferpath.h"

namespace {

struct PathCase {
    const wchar_t* path;
    bool allowed;
};

TEST(TransferPath, OnlyPlainRelativeNamesJoinedBySlashesPass) {
    // Dots count only as whole segments: "a..b/c" passes, while "a/.." fails although it climbs no
    // higher than its start.
    const PathCase cases[] = {
        {L"demo/画面/总览.pxl", true},
        {L"a", true},
        {L".hidden/file", true},
        {L"a..b/c", true},
        {L"", false},
        {L"/etc/passwd", false},
        {L"..", false},
        {L"../x", false},
        {L"a/../../x", false},
        {L"a/..", false},
        {L"a/./b", false},
        {L"./a", false},
        {L"a//b", false},
        {L"a/", false},
        {L"a\\..\\b", false},
        {L"a\nb", false},
        {L"a\tb", false},
    };
    // EXPECT lets the loop go on, and the printed path tells which row failed.
    for (const PathCase& c : cases) {
        EXPECT_EQ(kiv::pxldeploy::isTransferPath(c.path), c.allowed)
            << ::testing::PrintToString(std::wstring(c.path));
    }
    EXPECT_FALSE(kiv::pxldeploy::isTransferPath(std::wstring(4097, L'a')));
    EXPECT_TRUE(kiv::pxldeploy::isTransferPath(std::wstring(4096, L'a')));
}

}  // namespace
