// kiv.tmk's project explorer part and project view, with the folder project, the explorer
// doubles and the workbench double of kiv.tmktest.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kiv.grid/itreenodeview.h"
#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv.tmk/interfaces.h"
#include "kiv/component/action.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kivtest/classroute.h"
#include "kivtest/tempdir.h"
#include "projecttool_optionsuite.h"

namespace {

using kiv::IComponent;
using kiv::tmk::IProject;
using kiv::tmk::IProjectExplorerPart;
using projecttooltest::Journal;
using projecttooltest::makeOwned;
using projecttooltest::takeOptionJournal;

std::string utf8Path(const std::string& path) {
    return std::filesystem::path(path).string();
}

class ProjectPartTest : public ::testing::Test {
protected:
    void SetUp() override {
        projecttooltest::useProjectToolBundles();
        project_ = makeOwned("kiv.tmktest.FolderProject");
        ASSERT_NE(project(), nullptr);
        kiv::data::Record file;
        file.setValueByName("label", std::wstring(L"工程甲"));
        file.setValueByName("path", std::filesystem::path(temp_.path()).wstring());
        ASSERT_EQ(project()->open("甲", file, partComponent_), kiv::RESULT_OK);
        ASSERT_NE(part(), nullptr);
        handler_ = makeOwned("kiv.tmktest.ExplorerNodeHandler");
        part()->setNodeHandler(handler_.get());
        render_ = makeOwned("kiv.tmktest.TreeNodeRenderRecorder");
        takeOptionJournal();
    }
    void TearDown() override {
        project_.reset();
        handler_.reset();
        render_.reset();
        takeOptionJournal();
    }
    IProject* project() const { return IProject::cast(project_.get()); }
    IProjectExplorerPart* part() const { return IProjectExplorerPart::cast(partComponent_); }

    kivtest::TempDir temp_;
    kivtest::OwnedComponent project_;
    kivtest::OwnedComponent handler_;
    kivtest::OwnedComponent render_;
    IComponent* partComponent_ = nullptr;
};

TEST_F(ProjectPartTest, RendersTheImageOfEachKnownKindAndNothingElse) {
    struct Case {
        const char* path;
        Journal drawn;
    };
    const Case cases[] = {
        {"", {"image kiv.tmk.image.project", "text 工程甲"}},
        {"docs", {"image kiv.tmk.image.folder", "text docs"}},
        {"docs.a", {"image kiv.tmk.image.file", "text docs.a"}},
        {"odd", {}},    // kind 2
        {"unset", {}},  // the project writes no kind
    };
    for (const Case& each : cases) {
        EXPECT_EQ(part()->fillRender(each.path, "", render_.get()), kiv::RESULT_OK) << each.path;
        EXPECT_EQ(takeOptionJournal(), each.drawn) << each.path;
    }
    // A render of another kind gets nothing.
    kivtest::OwnedComponent stranger = makeOwned("kiv.tmktest.Stranger");
    EXPECT_EQ(part()->fillRender("", "", stranger.get()), kiv::RESULT_OK);
    EXPECT_EQ(takeOptionJournal(), Journal{});
}

TEST_F(ProjectPartTest, CountsChildrenAndAFailingProjectGivesNone) {
    int count = -1;
    EXPECT_EQ(part()->childCount("", count), kiv::RESULT_OK);
    EXPECT_EQ(count, 3);
    count = 7;
    EXPECT_EQ(part()->childCount("fail", count), kiv::RESULT_OK);
    EXPECT_EQ(count, 0);
}

TEST_F(ProjectPartTest, WithoutAProjectEveryNodeQuestionAnswersNothing) {
    kivtest::OwnedComponent bare = makeOwned("kiv.tmk.ProjectExplorerPart");
    auto* empty = IProjectExplorerPart::cast(bare.get());
    ASSERT_NE(empty, nullptr);
    int count = -1;
    EXPECT_EQ(empty->childCount("", count), kiv::RESULT_NONE);
    EXPECT_EQ(count, -1);
    EXPECT_EQ(empty->fillRender("", "", render_.get()), kiv::RESULT_NONE);
    EXPECT_EQ(empty->activateCell("docs.a", "", 0), kiv::RESULT_NONE);
    kivtest::OwnedComponent menu = makeOwned("kiv.gui.UiDefine");
    EXPECT_EQ(empty->assembleMenu("", menu.get()), kiv::RESULT_NONE);
    EXPECT_EQ(takeOptionJournal(), Journal{});
}

TEST_F(ProjectPartTest, ActivationOpensTheDocumentInsideTheProjectFolderOnly) {
    kivtest::ClassRoute workbench("kiv.workbench.Workbench", "kiv.tmktest.Desk", "kiv.IComponent");
    EXPECT_EQ(part()->activateCell("docs.a", "", 0), kiv::RESULT_OK);
    EXPECT_EQ(takeOptionJournal(),
              Journal{"openDocument txt " + utf8Path(temp_.path()) + "/docs/a.txt title docs.a"});
    // "../x" leaves the folder; "docs" stands for no document.
    EXPECT_EQ(part()->activateCell("bad", "", 0), kiv::RESULT_NONE);
    EXPECT_EQ(part()->activateCell("docs", "", 0), kiv::RESULT_NONE);
    EXPECT_EQ(takeOptionJournal(), Journal{});
}

TEST_F(ProjectPartTest, TheRootMenuOffersClosingEvenWithoutADocument) {
    kivtest::OwnedComponent menu = makeOwned("kiv.gui.UiDefine");
    auto* define = kiv::gui::IUiDefine::cast(menu.get());
    ASSERT_NE(define, nullptr);
    // Answered 3, so the tree shows the menu; its entry list "" names the action.
    EXPECT_EQ(part()->assembleMenu("", menu.get()), kiv::RESULT_OK);
    kiv::Action* close = nullptr;
    define->findAction("kiv.tmk.projectview.closeproject", close);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->label(), L"关闭工程");
    IComponent* entries = nullptr;
    ASSERT_EQ(kiv::gui::IResource::cast(define->resource())->menuDefine("", entries),
              kiv::RESULT_OK);
    EXPECT_EQ(
        kiv::gui::IMenuDefine::cast(entries)->contains("", "kiv.tmk.projectview.closeproject"),
        kiv::RESULT_OK);
    EXPECT_EQ(takeOptionJournal(), Journal{});

    kivtest::OwnedComponent other = makeOwned("kiv.gui.UiDefine");
    EXPECT_EQ(part()->assembleMenu("docs.a", other.get()), kiv::RESULT_OK);
    kiv::Action* none = nullptr;
    kiv::gui::IUiDefine::cast(other.get())->findAction("kiv.tmk.projectview.closeproject", none);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(takeOptionJournal(),
              Journal{"nodeMenu docs.a txt " + utf8Path(temp_.path()) + "/docs/a.txt"});
    EXPECT_EQ(part()->assembleMenu("docs", other.get()), kiv::RESULT_NONE);
    EXPECT_EQ(part()->assembleMenu("bad", other.get()), kiv::RESULT_NONE);
}

TEST_F(ProjectPartTest, RevealingANodeExpandsItThroughTheHandler) {
    EXPECT_EQ(part()->revealNode("docs.a"), kiv::RESULT_OK);
    EXPECT_EQ(takeOptionJournal(), Journal{"expandPath docs.a"});
    EXPECT_EQ(partComponent_->getPlug("explorerNodeHandler"), handler_.get());
    EXPECT_EQ(partComponent_->getPlug("project"), project_.get());
}

TEST(ProjectPartClose, TheCloseActionReachesTheManager) {
    projecttooltest::useProjectToolBundles();
    kivtest::TempDir temp;
    kivtest::OwnedComponent manager = makeOwned("kiv.tmk.ProjectManager");
    auto* projects = kiv::tmk::IProjectManager::cast(manager.get());
    ASSERT_NE(projects, nullptr);
    projects->registerProjectType(kiv::tmk::ProjectTypeInfo{
        "folder", "", "kiv.tmktest.FolderProject", L"c", "", L"n", L"", L""});
    kiv::data::Record file;
    file.setValueByName("id", std::string("p"));
    file.setValueByName("projecttype", std::string("folder"));
    const std::wstring path = std::filesystem::path(temp.file("p.prj")).wstring();
    ASSERT_TRUE(file.writeToRecordFile(path));
    bool opened = false;
    std::wstring error;
    ASSERT_EQ(projects->openProjectFile(path, opened, error), kiv::RESULT_OK);
    IComponent* project = nullptr;
    kiv::callProcedure(kiv::createComponent(std::string("kiv.tmktest.ProjectProbe"), nullptr),
                       "lastProject", project);
    IComponent* partComponent = nullptr;
    ASSERT_EQ(IProject::cast(project)->explorerPart(partComponent), kiv::RESULT_OK);
    kiv::ComponentWeakHandle held(project);
    kivtest::OwnedComponent menu = makeOwned("kiv.gui.UiDefine");
    IProjectExplorerPart::cast(partComponent)->assembleMenu("", menu.get());
    kiv::Action* close = nullptr;
    kiv::gui::IUiDefine::cast(menu.get())->findAction("kiv.tmk.projectview.closeproject", close);
    ASSERT_NE(close, nullptr);
    takeOptionJournal();
    EXPECT_EQ(close->runAction(), kiv::RESULT_OK);
    EXPECT_EQ(held.get(), nullptr) << "closed and released";
    EXPECT_EQ(takeOptionJournal(), (Journal{"close p", "project released p"}));
}

// The project view with the view grid's real explorer.
class ProjectViewTest : public ProjectPartTest {
protected:
    void SetUp() override {
        ProjectPartTest::SetUp();
        view_ = makeOwned("kiv.tmk.ProjectView");
        ASSERT_NE(view(), nullptr);
    }
    void TearDown() override {
        view_.reset();
        ProjectPartTest::TearDown();
    }
    kiv::tmk::IProjectView* view() const { return kiv::tmk::IProjectView::cast(view_.get()); }
    kiv::grid::ITreeNodeView* tree() const {
        IComponent* explorer = nullptr;
        kiv::callProcedure(view_.get(), "explorer", explorer);
        return kiv::grid::ITreeNodeView::cast(
            explorer != nullptr ? explorer->getPlug("treeNodeView") : nullptr);
    }
    int branches() const {
        int count = -1;
        if (tree() != nullptr) tree()->childNodeCount("", count);
        return count;
    }

    kivtest::OwnedComponent view_;
};

TEST_F(ProjectViewTest, StartsWithItsSettingsAndKeepsWhatIsSet) {
    std::wstring title;
    int area = 0;
    bool moveable = false;
    bool closeable = true;
    view()->title(title);
    view()->dockArea(area);
    view()->isMoveable(moveable);
    view()->isCloseable(closeable);
    EXPECT_EQ(title, L"项目导航");
    EXPECT_EQ(area, 3);
    EXPECT_TRUE(moveable);
    EXPECT_FALSE(closeable);
    view()->setMoveable(false);
    view()->isMoveable(moveable);
    EXPECT_FALSE(moveable) << "the stored flag";
    EXPECT_FALSE(view_->isReady()) << "no application";
}

TEST_F(ProjectViewTest, APartWithoutProjectIsRefused) {
    kivtest::OwnedComponent bare = makeOwned("kiv.tmk.ProjectExplorerPart");
    EXPECT_EQ(view()->openProject(nullptr), kiv::RESULT_NONE);
    EXPECT_EQ(view()->openProject(bare.get()), kiv::RESULT_NONE);
    EXPECT_EQ(view()->closeProject(bare.get()), kiv::RESULT_NONE);
    EXPECT_EQ(branches(), 0);
}

TEST_F(ProjectViewTest, APartIsABranchUnderItsProjectsIdUntilItCloses) {
    ASSERT_NE(tree(), nullptr);
    EXPECT_EQ(view()->openProject(partComponent_), kiv::RESULT_OK);
    EXPECT_EQ(branches(), 1);
    int count = -1;
    EXPECT_EQ(tree()->childNodeCount("甲", count), kiv::RESULT_OK);
    // The same id again: the explorer keeps the first.
    kivtest::OwnedComponent twin = makeOwned("kiv.tmktest.FolderProject");
    kiv::data::Record file;
    IComponent* twinPart = nullptr;
    ASSERT_EQ(IProject::cast(twin.get())->open("甲", file, twinPart), kiv::RESULT_OK);
    view()->openProject(twinPart);
    EXPECT_EQ(branches(), 1);
    EXPECT_EQ(view()->closeProject(partComponent_), kiv::RESULT_OK);
    EXPECT_EQ(branches(), 0);
}

TEST_F(ProjectViewTest, ShowingTwiceRegistersTheAnimationsOnce) {
    ASSERT_EQ(view()->createView(), kiv::RESULT_OK);
    EXPECT_NE(view()->focusUnit(), nullptr);
    EXPECT_EQ(view()->show(), kiv::RESULT_OK);
    // A second registration would be refused by name; removing once leaves none behind.
    EXPECT_EQ(tree()->removeAnimation("wait"), kiv::RESULT_OK);
    EXPECT_EQ(view()->show(), kiv::RESULT_OK);
    EXPECT_NE(tree()->removeAnimation("wait"), kiv::RESULT_OK) << "not registered again";
    EXPECT_EQ(view()->hide(), kiv::RESULT_OK);
}

}  // namespace
