// The first edition's project side end to end, offscreen: the project view with the view grid's
// explorer shows a folder project's local-folder part; files written, renamed and deleted on
// disk show in the tree without a refresh; the root menu's close action ends the project.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "kiv.grid/itreenodeview.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv.tmk/interfaces.h"
#include "kiv/component/action.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/tasks/runlater.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "projecttool_optionsuite.h"
#include "projecttool_pump.h"

namespace {

using kiv::IComponent;
using projecttooltest::makeOwned;

// Runs the run-later queue and Qt's events until `done` holds, 2 s at most.
bool within2s(const std::function<bool()>& done) {
    return projecttooltest::pumpUntil(done, 2);
}

TEST(ProjectToolEndToEnd, AWatchedFolderProjectFollowsTheDiskUntilItIsClosed) {
    projecttooltest::useProjectToolBundles();
    kivtest::RunLaterHost host;
    kivtest::TempDir temp;
    // canonical() resolves symbolic links, so the folder has one spelling even where the temporary
    // directory is reached through a link.
    const std::string watched = std::filesystem::canonical(temp.path()).string() + "/watched";
    std::filesystem::create_directory(watched);
    // The unnamed stream is destroyed at the end of the statement, so the file is closed and its
    // byte written before the project opens.
    std::ofstream(watched + "/a.txt") << "a";

    kivtest::OwnedComponent manager = makeOwned("kiv.tmk.ProjectManager");
    kivtest::OwnedComponent viewComponent = makeOwned("kiv.tmk.ProjectView");
    auto* projects = kiv::tmk::IProjectManager::cast(manager.get());
    auto* view = kiv::tmk::IProjectView::cast(viewComponent.get());
    ASSERT_NE(projects, nullptr);
    ASSERT_NE(view, nullptr);
    // The two are linked in both directions, and before the file is opened.
    ASSERT_TRUE(projects->setProjectView(viewComponent.get()));
    ASSERT_TRUE(view->setProjectManager(manager.get()));
    ASSERT_EQ(view->createView(), kiv::RESULT_OK);
    view->show();
    IComponent* explorer = nullptr;
    // The explorer is fetched by procedure name; the pointer starts null, so a call that sets
    // nothing is caught by the assertion.
    kiv::callProcedure(viewComponent.get(), "explorer", explorer);
    ASSERT_NE(explorer, nullptr);
    auto* tree = kiv::grid::ITreeNodeView::cast(explorer->getPlug("treeNodeView"));
    ASSERT_NE(tree, nullptr);

    projects->registerProjectType(kiv::tmk::ProjectTypeInfo{
        "folder", "", "kiv.tmktest.FolderProject", L"工程", "", L"文件夹", L"", L""});
    kiv::data::Record file;
    // The id becomes the path of the project's top-level branch: "proj" here, the prefix of each
    // node path below.
    file.setValueByName("id", std::string("proj"));
    file.setValueByName("label", std::wstring(L"工程"));
    // This has to match the type registered above, through which the manager finds the component
    // class to make.
    file.setValueByName("projecttype", std::string("folder"));
    file.setValueByName("extendtype", std::wstring(L"localfolder"));
    file.setValueByName("path", std::filesystem::path(watched).wstring());
    // The project file lies beside the watched folder and not in it, so writing it adds no entry
    // to the tree.
    const std::wstring path = std::filesystem::path(temp.file("proj.prj")).wstring();
    ASSERT_TRUE(file.writeToRecordFile(path));
    bool opened = false;
    std::wstring error;
    ASSERT_EQ(projects->openProjectFile(path, opened, error), kiv::RESULT_OK) << error.size();

    // A node path is the project id, a dot and the entry's keyword. A dot in a file name is
    // written %2E: a.txt is looked up as "proj.a%2Etxt".
    const auto shown = [&](const char* keyword) {
        int index = -1;
        return tree->nodeIndex(std::string("proj.") + keyword, index) == kiv::RESULT_OK;
    };
    int count = -1;
    // The tree asks the part about the branch it opened.
    ASSERT_TRUE(within2s([&] {
        tree->childNodeCount("proj", count);
        return shown("a%2Etxt");
    }));

    std::ofstream(watched + "/b.txt") << "b";
    EXPECT_TRUE(within2s([&] { return shown("b%2Etxt"); })) << "a new file shows";
    std::filesystem::rename(watched + "/b.txt", watched + "/c.txt");
    // Both halves must hold in the same round, so a tree that shows the new name beside the old
    // one is not accepted.
    EXPECT_TRUE(within2s([&] { return shown("c%2Etxt") && !shown("b%2Etxt"); })) << "renamed";
    std::filesystem::remove(watched + "/c.txt");
    // The step before saw this node, so its absence now can only come from the removal.
    EXPECT_TRUE(within2s([&] { return !shown("c%2Etxt"); })) << "deleted";
    EXPECT_TRUE(shown("a%2Etxt"));

    // The root menu's close action removes the branch and ends the project.
    IComponent* project = nullptr;
    // openProjectFile hands back a flag and a message but no project, so the pointer comes from
    // the probe.
    kiv::callProcedure(kiv::createComponent(std::string("kiv.tmktest.ProjectProbe"), nullptr),
                       "lastProject", project);
    ASSERT_NE(project, nullptr);
    IComponent* part = nullptr;
    kiv::tmk::IProject::cast(project)->explorerPart(part);
    // Taken before the close: the raw pointer must not be used after it, while the weak handle
    // turns null when the project is destroyed.
    kiv::ComponentWeakHandle held(project);
    kivtest::OwnedComponent menu = makeOwned("kiv.gui.UiDefine");
    // The empty path asks for the menu of the part's root node.
    kiv::tmk::IProjectExplorerPart::cast(part)->assembleMenu("", menu.get());
    kiv::Action* close = nullptr;
    kiv::gui::IUiDefine::cast(menu.get())->findAction("kiv.tmk.projectview.closeproject", close);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->runAction(), kiv::RESULT_OK);
    // Nothing pumps events in between, so the project has to be gone by the time runAction
    // returns.
    EXPECT_EQ(held.get(), nullptr);
    int branches = -1;
    tree->childNodeCount("", branches);
    EXPECT_EQ(branches, 0);
    view->hide();
}

}  // namespace
