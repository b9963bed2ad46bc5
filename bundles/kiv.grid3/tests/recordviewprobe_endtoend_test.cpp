// The screen-project designer's project component with the record-view probe made by id in its
// "RecordView" slot, on a copy of the example project: opening hands the tree over by
// "setRecord" and folds to level 2; a new folder made by the tree's action is revealed by its
// index path through "setCurrentPath" (with notice) and "showPath".

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv/data/record.h"
#include "kivtest/dialoganswer.h"
#include "kivtest/kpccall.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"

namespace {

using kiv::IComponent;
using kiv::data::Record;

class RecordViewProbeEndToEndTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        kivtest::useRunTreeLibrary();
        projectFolder = folder.file("demo");
        std::filesystem::copy(std::filesystem::path(KIV_SOURCE_DIR) / "examples/demo",
                              projectFolder, std::filesystem::copy_options::recursive);
        probe = make("kiv.grid3test.RecordViewProbe");
        ASSERT_NE(probe, nullptr);
        project = make("kiv.pxl.Project");
        ASSERT_NE(project, nullptr);
        ASSERT_TRUE(project->installPlugToSlot("RecordView", probe));
    }

    kiv::RESULT open() {
        Record record(projectFolder);
        record.setValueByName("name", std::wstring(L"demo"));
        return kivtest::call(project, "openProject", record);
    }

    // The probe's journal from entry `from` on.
    std::vector<std::string> journalFrom(size_t from) {
        const std::vector<std::string> all = grid3test::entriesOf(probe);
        return std::vector<std::string>(all.begin() + std::min(from, all.size()), all.end());
    }

    kivtest::RunLaterHost host;
    kivtest::TempDir folder;
    std::string projectFolder;
    IComponent* probe = nullptr;
    IComponent* project = nullptr;
};

TEST_F(RecordViewProbeEndToEndTest, OpeningHandsTheTreeOverAndFoldsToLevelTwo) {
    ASSERT_EQ(open(), kiv::RESULT_OK);
    // The example's tree: one folder of three screens, then its dictionary, history storage and
    // devices, handed over without notice.
    EXPECT_EQ(grid3test::entriesOf(probe),
              (std::vector<std::string>{
                  "setRecord record(3){画面{总览 报警 趋势} 历史存储 数据词典 设备配置} false",
                  "collapseToLevel 2"}));
}

TEST_F(RecordViewProbeEndToEndTest, ANewFolderIsRevealedByItsIndexPath) {
    ASSERT_EQ(open(), kiv::RESULT_OK);
    const size_t opened = grid3test::entriesOf(probe).size();
    std::string name = "project.ui_createfolder";
    IComponent* action = nullptr;
    ASSERT_EQ(kivtest::call(project, "getAction", name, action), kiv::RESULT_OK);
    ASSERT_NE(action, nullptr);
    Record node;
    node.setValueByName("oid", std::string("0"));
    ASSERT_EQ(kivtest::call(action, "setRecord", node), kiv::RESULT_OK);
    {
        kivtest::DialogAnswer name({QString::fromUtf8("分类")}, QString::fromUtf8("确定"));
        ASSERT_EQ(kivtest::call(action, "runAction"), kiv::RESULT_OK);
        EXPECT_EQ(name.title(), QString::fromUtf8("新建文件夹"));
    }
    ASSERT_TRUE(std::filesystem::is_directory(std::filesystem::path(projectFolder) / "画面/分类"));
    // The folder sorts before the screens: "0.0". The path moves the cursor with notice
    // (setCursor), then silently (setCurrentKey) and scrolls to it.
    const std::vector<std::string> after = journalFrom(opened);
    ASSERT_GE(after.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(after.end() - 3, after.end()),
              (std::vector<std::string>{"setCursor \"0.0\" false", "setCurrentKey \"0.0\"",
                                        "scrollToCell \"\" \"0.0\""}));
    // Before them the tree comes again as it is after the change (the save leaves its layout
    // alone), the shown tree read before and after for its fold state.
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.end() - 3),
              (std::vector<std::string>{
                  "tree ?",
                  "setRecord record(3){画面{分类 总览 报警 趋势} 历史存储 数据词典 设备配置} false",
                  "tree ?"}));
}

}  // namespace
