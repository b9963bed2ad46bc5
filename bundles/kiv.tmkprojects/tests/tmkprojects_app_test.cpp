// The second edition's application project in the real workbench and desktop, offscreen: the
// extension plugged into "kiv.tmk2.TMKApplication" registers the type, a project made of it
// shows in the navigator, a folder and a file added to it are made on disk, the file opens in
// an editor from the navigator, and the project closed and opened again from its file shows
// what was saved.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QTabWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "kiv.gui/container/ifocus.h"
#include "kiv.tmk2/idefaultproject.h"
#include "kiv.tmk2/iprojectmanager.h"
#include "kiv.tmk2/iprojectview.h"
#include "kiv.workbench/isharedregistry.h"
#include "kiv.workbench/iworkbench.h"
#include "kiv/component/feature.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kivtest/bundlecomponenttest.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "tmkprojects_testkit.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_OK;
using kiv::data::Record;
using tmkprojectstest::contentOf;
using tmkprojectstest::wide;

// Runs the event pump until done holds, with a limit of 5 where within2s of the test kit gives 2,
// as the whole desktop has to start here.
bool settles(const std::function<bool()>& done) {
    return projecttooltest::pumpUntil(done, 5);
}

// Reads the direct children only, in their order. The title is declared inside the loop, so a
// child without "_title" can't take over the one before it.
std::vector<std::wstring> titlesBelow(const Record& node) {
    std::vector<std::wstring> titles;
    for (unsigned int i = 0; i < node.count(); ++i) {
        std::wstring title;
        node.at(i).getValueByName("_title", title);
        titles.push_back(title);
    }
    return titles;
}

using tmkprojectstest::editorTabs;
using tmkprojectstest::HomeFor;

class AppProjectTest : public kivtest::BundleComponentTest {
protected:
    void prepareBundles() override {
        tmkprojectstest::useBundles();
        kivtest::useRunTreeLibrary();
    }
    void SetUp() override {
        kivtest::BundleComponentTest::SetUp();
        // The canonical path has its symbolic links resolved, so the paths the test builds from it
        // name the real folder.
        w_ = std::filesystem::canonical(temp_.path()).string();
    }

    // The workbench with its desktop and the second edition's application, the extension
    // plugged; the manager, or null.
    kiv::tmk2::IProjectManager* startTool(bool withExtension) {
        workbenchComponent_ = make("kiv.workbench.Workbench");
        workbench_ = kiv::workbench::IWorkbench::cast(workbenchComponent_);
        if (workbench_ == nullptr) return nullptr;
        desktop_ =
            kiv::createComponent(std::string("kiv.workbench.DesktopUi"), workbenchComponent_);
        // Every failed step returns null at once. What was made so far stays in the members, where
        // stopTool finds it.
        if (desktop_ == nullptr || !workbench_->installUi(desktop_)) return nullptr;
        application_ =
            kiv::createComponent(std::string("kiv.tmk2.TMKApplication"), workbenchComponent_);
        if (application_ == nullptr || !workbench_->installApplication(application_)) {
            return nullptr;
        }
        if (withExtension) {
            IComponent* extension = make("kiv.tmkprojects.AppProjectType");
            // Plugging runs the extension's attachApplication, which registers the type with this
            // application's manager. That is why the application has to exist first.
            if (!application_->installPlugToSlot("TmkApplicationExtend", extension)) return nullptr;
        }
        IComponent* managerComponent = nullptr;
        kiv::callProcedure(application_, "projectManager", managerComponent);
        auto* manager = kiv::tmk2::IProjectManager::cast(managerComponent);
        if (manager == nullptr) return nullptr;
        // The test's createProject data holds a name but no folder, so this location decides where
        // the project lands: the name 泵站 gives w_/泵站/泵站.prj.
        manager->setWorkingLocation(wide(w_));
        auto* registry = kiv::workbench::ISharedRegistry::cast(workbench_->sharedRegistry());
        if (registry == nullptr) return nullptr;
        // Ties txt files to the test editor; the later step that activates 说明.txt counts on it for
        // its new tab.
        registry->registerDocumentType(L"txt", "kiv.workbenchtest.DesktopEditor", application_);
        workbench_->run();
        // The project view isn't expected right after run(), so the events are pumped until the
        // manager has one. Null here can therefore also mean that the view did not come in time.
        return settles([&] { return manager->projectView() != nullptr; }) ? manager : nullptr;
    }
    void stopTool() {
        // The desktop is uninstalled from the workbench before it is released. Both pointers are
        // checked because startTool may have stopped before setting them.
        if (workbench_ != nullptr) workbench_->uninstallUi();
        if (desktop_ != nullptr) desktop_->release();
        desktop_ = nullptr;
    }
    void TearDown() override {
        stopTool();
        kivtest::BundleComponentTest::TearDown();
    }

    // What the navigator shows: its module is the scene of the view's focus unit.
    const Record& shown(kiv::tmk2::IProjectManager* manager) {
        // Goes from the manager's view to its focus unit, to that unit's widget and to the first
        // component in the widget's "module" slot. As a side effect navigator_ is set anew, and
        // the test later calls it directly.
        auto* view = kiv::tmk2::IProjectView::cast(manager->projectView());
        auto* unit = kiv::gui::IFocusUnit::cast(view != nullptr ? view->focusUnit() : nullptr);
        IComponent* scene = unit != nullptr ? unit->widget() : nullptr;
        std::vector<IComponent*> plugged;
        if (scene != nullptr) scene->getPlugs("module", plugged);
        navigator_ = plugged.empty() ? nullptr : plugged.front();
        // Cleared first, so nodes of an earlier call can't pass for the current tree. Callers get
        // a reference to this one member, which the next call overwrites.
        shown_.clear();
        kiv::callProcedure(navigator_, "shownTree", shown_);
        return shown_;
    }

    kivtest::RunLaterHost host_;
    kivtest::TempDir home_;
    // Needs home_ declared above it, since members are built in that order. Being a member, it
    // redirects the home before SetUp runs, and it restores the variables before home_ is
    // destroyed.
    HomeFor settings_{home_.path()};
    kivtest::TempDir temp_;
    std::string w_;
    IComponent* workbenchComponent_ = nullptr;
    kiv::workbench::IWorkbench* workbench_ = nullptr;
    IComponent* desktop_ = nullptr;
    IComponent* application_ = nullptr;
    IComponent* navigator_ = nullptr;
    Record shown_;
};

// Follows one project through its whole life; each step builds on the one before, so the steps
// whose results are needed later use ASSERT.
TEST_F(AppProjectTest, AProjectMadeListedEditedClosedAndOpenedAgain) {
    kiv::tmk2::IProjectManager* manager = startTool(true);
    ASSERT_NE(manager, nullptr);
    kiv::tmk2::ProjectTypeInfo type;
    ASSERT_EQ(manager->findProjectType(L"kiv.tmkprojects.application", type), RESULT_OK);
    EXPECT_EQ(type.projectComponentInfo, L"kiv.tmkprojects.AppProject");

    Record data;
    data.setValueByName("projectName", std::wstring(L"泵站"));
    bool ok = false;
    std::wstring message;
    ASSERT_EQ(manager->createProject(type, data, ok, message), RESULT_OK);
    ASSERT_TRUE(ok) << message.size();
    const std::string prj = w_ + "/泵站/泵站.prj";
    ASSERT_TRUE(std::filesystem::exists(prj));
    ASSERT_EQ(titlesBelow(shown(manager)), std::vector<std::wstring>{L"泵站"});

    // A folder and a file in it: both on disk, both in the navigator.
    std::wstring id;
    // Reads the tree that the shown() call above left in shown_; the id is needed for getProject
    // here and closeProject below.
    shown_.at(0).getValueByName("projectid", id);
    kiv::Feature feature("kiv.tmk2.feature.Project", nullptr);
    ASSERT_EQ(manager->getProject(id, feature), RESULT_OK);
    auto* project = kiv::tmk2::IDefaultProject::cast(feature.component());
    ASSERT_NE(project, nullptr);
    Record root;
    project->getProjectRecord(root);
    std::string rootId;
    root.getValueByName("nodeid", rootId);
    kiv::data::RecordRef rootNode;
    // The project record gives only the root's id. The node handed to createFolder is the one
    // findNode returns for that id, and the new folder is looked up the same way before
    // createFile.
    ASSERT_EQ(project->findNode(rootId, rootNode), RESULT_OK);
    std::string folderId;
    ASSERT_EQ(project->createFolder(rootNode.record(), L"画面", folderId), RESULT_OK);
    kiv::data::RecordRef folder;
    ASSERT_EQ(project->findNode(folderId, folder), RESULT_OK);
    std::string fileId;
    ASSERT_EQ(project->createFile(folder.record(), L"说明.txt", L"", fileId), RESULT_OK);
    const std::string file = w_ + "/泵站/画面/说明.txt";
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << "the file node's file";
    // The nodes were added through the project, not the navigator, so the view is updated before
    // the tree is read again.
    project->updateView();
    shown(manager);
    ASSERT_EQ(titlesBelow(shown_.at(0)), std::vector<std::wstring>{L"画面"});
    ASSERT_EQ(titlesBelow(shown_.at(0).at(0)), std::vector<std::wstring>{L"说明.txt"});

    // Activated in the navigator, the file opens in an editor; its text is saved.
    Record fileNode;
    // A copy of its own, because shown_ is cleared by the next shown() call. The indexes go from
    // project to folder to file.
    fileNode.copyFrom(shown_.at(0).at(0).at(0), true);
    // The navigator is given the node's place as the three keywords joined by dots, from the
    // project down.
    std::string path =
        shown_.at(0).keyword() + "." + shown_.at(0).at(0).keyword() + "." + fileNode.keyword();
    // Counted beforehand, so the checks hold whatever tabs the desktop already has.
    const int tabsBefore = editorTabs();
    IComponent* noView = nullptr;
    EXPECT_EQ(kiv::callProcedure(navigator_, "onTreeViewAction", noView, path, fileNode),
              RESULT_OK);
    EXPECT_EQ(editorTabs(), tabsBefore + 1);
    // Written straight to the disk, not through the editor. The temporary stream closes at the end
    // of the statement, so the text is in the file before the project closes.
    std::ofstream(file) << "进水泵 2 台";

    // Closed on the run-later turn, then opened again from its file.
    ASSERT_EQ(manager->closeProject(id), RESULT_OK);
    // Each poll fetches the tree afresh; an old copy would never become empty.
    ASSERT_TRUE(settles([&] { return shown(manager).count() == 0; }));
    // Closing the project has to take its file's editor along.
    EXPECT_EQ(editorTabs(), tabsBefore);
    ASSERT_EQ(manager->openProjectFile(wide(prj), ok, message), RESULT_OK);
    ASSERT_TRUE(ok) << message.size();
    shown(manager);
    ASSERT_EQ(titlesBelow(shown_), std::vector<std::wstring>{L"泵站"});
    ASSERT_EQ(titlesBelow(shown_.at(0)), std::vector<std::wstring>{L"画面"});
    EXPECT_EQ(titlesBelow(shown_.at(0).at(0)), std::vector<std::wstring>{L"说明.txt"});
    // The text written before closing must survive, so neither closing nor opening may write the
    // file anew.
    EXPECT_EQ(contentOf(file), "进水泵 2 台");
}

// The counterpart to the test above: the same start without the extension leaves the type list
// empty, which shows that the type comes from the extension and not from the application.
TEST_F(AppProjectTest, WithoutTheExtensionThereIsNoType) {
    kiv::tmk2::IProjectManager* manager = startTool(false);
    ASSERT_NE(manager, nullptr);
    kiv::tmk2::ProjectTypeList types;
    manager->projectTypes(types);
    EXPECT_TRUE(types.empty());
}

}  // namespace
