/*
 * Runs resolveDrawingFile against a real folder tree, since existence and links can only be judged
 * on disk. The fixture builds that tree anew for each test. An empty string is the answer both for
 * a refused path and for a missing file, so the cases have to keep the two apart.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kiv/base/textutils.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/tempdir.h"
#include "ksui_runner/screenrunner.h"

namespace {

using kiv::runner::resolveDrawingFile;

// A project root with the project "plant" holding 画面/a.pxl, a project "other" beside it, and
// a link inside "plant" that leads to "other".
class DrawingFileTest : public ::testing::Test {
protected:
    DrawingFileTest() {
        // The folders come first: std::ofstream creates no directory, and a failed open would pass
        // here without a word.
        std::filesystem::create_directories(root_.file("plant/画面"));
        std::filesystem::create_directories(root_.file("other"));
        std::ofstream(root_.file("plant/画面/a.pxl")) << "r{ }";
        std::ofstream(root_.file("other/b.pxl")) << "r{ }";
        std::filesystem::create_directory_symlink(root_.file("other"), root_.file("plant/out"));
        kiv::appendResourceAlias(L"prj", rootPath());
    }

    std::wstring rootPath() const { return kiv::toWString(root_.path()); }

    kivtest::TempDir root_;
};

TEST_F(DrawingFileTest, FilesInsideTheProjectResolveWithOrWithoutALeadingSeparator) {
    const std::wstring expected = kiv::toWString(root_.file("plant/画面/a.pxl"));
    EXPECT_EQ(resolveDrawingFile(rootPath(), L"plant", L"画面/a.pxl"), expected);
    EXPECT_EQ(resolveDrawingFile(rootPath(), L"plant", L"/画面/a.pxl"), expected);
    EXPECT_EQ(resolveDrawingFile(rootPath(), L"plant", L"\\画面/a.pxl"), expected);
    // This path stays inside the project, so its empty answer comes from the missing file alone.
    EXPECT_EQ(resolveDrawingFile(rootPath(), L"plant", L"画面/missing.pxl"), L"");
}

TEST_F(DrawingFileTest, FilesLeadingOutOfTheProjectAreRefused) {
    struct Case {
        const wchar_t* project;
        const wchar_t* file;
    };
    // Apart from the project ".." and the empty file name, each case leads to the existing
    // other/b.pxl, so emptiness means refusal: 画面/../../other/b.pxl climbs from 画面 to plant, then
    // to the root, and enters other.
    const Case cases[] = {
        {L"plant", L"../other/b.pxl"},  {L"plant", L"画面/../../other/b.pxl"},
        {L"plant", L"/../other/b.pxl"}, {L"plant", L"out/b.pxl"},  // through a link
        {L"plant/../other", L"b.pxl"},  {L"..", L"tmp/b.pxl"},
        {L"", L"other/b.pxl"},          {L"plant", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resolveDrawingFile(rootPath(), c.project, c.file), L"")
            << kiv::toString(c.project) << " " << kiv::toString(c.file);
    }
}

}  // namespace
