// The scan of a workspace on temporary trees: the depth each kind reaches, the children and
// values it writes, the box about missing kind folders, links that are never followed, and
// names in a legacy code page that no wide path can name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "jasktesting.h"
#include "kiv.jask/solutionscan.h"
#include "kiv/base/nativepath.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kivtest/tempdir.h"
#include "scripteddialogs.h"

namespace {

namespace fs = std::filesystem;
using kiv::data::Record;

void touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

// The result starts as a copy of the template, as the manager makes it.
void fillTemplate(Record& result) {
    result.clear();
    result.setKeyword("ksolution");
    for (const char* kind : {"sln", "tulk", "ksln", "pxlprj"}) {
        result.push(kind).setValueByName("label", std::wstring(L"标签"), true);
    }
}

// The paths of a kind child's found files, relative to the workspace.
std::set<std::string> found(const Record& result, const char* kind, const fs::path& workspace) {
    std::set<std::string> paths;
    const Record& child = result.at(kind);
    for (unsigned int i = 0; i < child.count(); ++i) {
        std::wstring path;
        child.const_at(i).getValueByName("path", path);
        paths.insert(fs::path(kiv::toString(path)).lexically_relative(workspace).string());
    }
    return paths;
}

class SolutionScan : public ::testing::Test {
protected:
    void SetUp() override {
        workspace = fs::path(dir.path()) / "ws";
        for (const char* folder : {"kivcomponent/bundles", "tulkproject", "ksln", "pxlproject"}) {
            fs::create_directories(workspace / folder);
        }
    }
    std::wstring scan() {
        fillTemplate(result);
        return kiv::jask::scanWorkspace(jasktest::wide(workspace), L"ws", result);
    }

    kivtest::TempDir dir;
    fs::path workspace;
    Record result;
};

TEST_F(SolutionScan, EachKindReachesItsOwnDepth) {
    touch(workspace / "kivcomponent/bundles/a.sln");
    touch(workspace / "kivcomponent/bundles/x/y/two.sln");
    touch(workspace / "kivcomponent/bundles/x/y/z/three.sln");
    touch(workspace / "tulkproject/t.mprj");
    touch(workspace / "tulkproject/d/one.mprj");
    touch(workspace / "tulkproject/d/e/two.mprj");
    touch(workspace / "pxlproject/p/plant.QELPRJ");
    touch(workspace / "pxlproject/p/notes.txt");
    EXPECT_EQ(scan(), L"");
    EXPECT_EQ(
        found(result, "sln", workspace),
        (std::set<std::string>{"kivcomponent/bundles/a.sln", "kivcomponent/bundles/x/y/two.sln"}));
    EXPECT_EQ(found(result, "tulk", workspace),
              (std::set<std::string>{"tulkproject/t.mprj", "tulkproject/d/one.mprj"}));
    EXPECT_EQ(found(result, "pxlprj", workspace),
              std::set<std::string>{"pxlproject/p/plant.QELPRJ"});
    EXPECT_EQ(result.at("pxlprj").at(0u).keyword(), "plant");
}

TEST_F(SolutionScan, KindValuesAndTheTemplateAreKept) {
    scan();
    EXPECT_EQ(result.keyword(), "ksolution");
    std::wstring value;
    ASSERT_TRUE(result.getValueByName("label", value));
    EXPECT_EQ(value, L"ws");
    ASSERT_TRUE(result.at("sln").getValueByName("debugpath", value));
    EXPECT_EQ(value, jasktest::wide(workspace / "kivcomponent/bundles/windows/debug"));
    ASSERT_TRUE(result.at("tulk").getValueByName("generator", value));
    EXPECT_EQ(value, jasktest::wide(workspace / "kivcomponent/generator"));
    ASSERT_TRUE(result.at("ksln").getValueByName("label", value));
    EXPECT_EQ(value, L"标签");
}

TEST_F(SolutionScan, SolutionsOfOneNameInTwoFoldersGiveTwoChildren) {
    touch(workspace / "ksln/a/plant.ksln");
    touch(workspace / "ksln/b/plant.ksln");
    scan();
    ASSERT_EQ(result.at("ksln").countForKeyword("plant"), 2u);
}

TEST_F(SolutionScan, DotEntriesAndLinksAreSkipped) {
    touch(workspace / "ksln/.hidden.ksln");
    touch(workspace / "ksln/.cache/inside.ksln");
    touch(dir.file("outside/far.ksln"));
    fs::create_directory_symlink(dir.file("outside"), workspace / "ksln/link");
    fs::create_symlink(dir.file("outside/far.ksln"), workspace / "ksln/linked.ksln");
    // A loop: following it would never end.
    fs::create_directory_symlink(workspace / "tulkproject", workspace / "tulkproject/loop");
    EXPECT_EQ(scan(), L"");
    EXPECT_TRUE(found(result, "ksln", workspace).empty());
    EXPECT_TRUE(found(result, "tulk", workspace).empty());
}

TEST_F(SolutionScan, NamesThatAreNotUtf8AreSkippedAndTheRestIsFound) {
    touch(workspace / "ksln/caf\xE9.ksln");                   // Latin-1
    touch(workspace / "ksln/\xB9\xA4\xB3\xA7.ksln");          // GBK
    touch(workspace / "ksln/\xB9\xA4\xB3\xA7/inner.ksln");    // inside a GBK folder
    touch(workspace / "ksln/\xE5\xB7\xA5\xE5\x8E\x82.ksln");  // UTF-8
    touch(workspace / "ksln/good/after.ksln");
    EXPECT_EQ(scan(), L"") << "a folder with such a name is no failed scan";
    EXPECT_EQ(
        found(result, "ksln", workspace),
        (std::set<std::string>{"ksln/\xE5\xB7\xA5\xE5\x8E\x82.ksln", "ksln/good/after.ksln"}));
    const Record& child = result.at("ksln");
    for (unsigned int i = 0; i < child.count(); ++i) {
        std::wstring path;
        child.const_at(i).getValueByName("path", path);
        EXPECT_TRUE(fs::is_regular_file(kiv::nativePath(path))) << kiv::toString(path);
    }
}

TEST_F(SolutionScan, AMissingKindFolderIsReportedInOneBox) {
    fs::remove_all(workspace / "ksln");
    touch(workspace / "pxlproject/plant.qelprj");
    jasktest::ScriptedDialogs dialogs;
    fillTemplate(result);
    kiv::jask::scanAndReport(jasktest::wide(workspace), L"ws", result, dialogs);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0], L"错误|扫描应用空间\n\n扫描J+工业件解决方案失败，扫描路径：" +
                                    jasktest::wide(workspace / "ksln"));
    EXPECT_EQ(found(result, "pxlprj", workspace), std::set<std::string>{"pxlproject/plant.qelprj"});
}

TEST_F(SolutionScan, NoBoxWhenEveryFolderExists) {
    jasktest::ScriptedDialogs dialogs;
    fillTemplate(result);
    kiv::jask::scanAndReport(jasktest::wide(workspace), L"ws", result, dialogs);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST(PathDepth, CountsPartsWithEmptyOnesKept) {
    EXPECT_EQ(kiv::jask::pathDepth(L"/a/b"), 3);
    EXPECT_EQ(kiv::jask::pathDepth(L"/a/b/"), 4);
    EXPECT_EQ(kiv::jask::pathDepth(L"a\\b"), 1);
}

}  // namespace
