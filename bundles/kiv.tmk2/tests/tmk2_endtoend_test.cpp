// The second edition end to end, offscreen, in the real workbench and desktop with
// "kiv.tmk2.TMKApplication" plugged: the project navigator and the log view docked, a wizard run
// that creates a project on disk and in the navigator, a folder made through the project's popup
// menu, a file activated in the navigator opening in an editor, and the close action closing
// that editor and taking the project out of the navigator.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QTabWidget>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kiv.gui/container/ifocus.h"
#include "kiv.tmk2/idefaultproject.h"
#include "kiv.tmk2/iprojectmanager.h"
#include "kiv.tmk2/iprojectview.h"
#include "kiv.tmk2/iwizards.h"
#include "kiv.workbench/isharedregistry.h"
#include "kiv.workbench/iworkbench.h"
#include "kiv/component/feature.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/tasks/runlater.h"
#include "kivtest/bundlecomponenttest.h"
#include "kivtest/bundletesting.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "projecttool_bundlesuite.h"
#include "projecttool_pump.h"
#include "tmk2_testkit.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_OK;
using kiv::data::Record;

// Runs the run-later queue and Qt's events until `done` holds, 5 s at most.
bool settles(const std::function<bool()>& done) {
    return projecttooltest::pumpUntil(done, 5);
}

// The titles of the docks the desktop's main window shows.
std::vector<std::wstring> dockTitles() {
    std::vector<std::wstring> titles;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<QMainWindow*>(widget);
        if (window == nullptr) continue;
        for (QDockWidget* dock : window->findChildren<QDockWidget*>()) {
            titles.push_back(dock->windowTitle().toStdWString());
        }
    }
    return titles;
}

// The editor tabs of the desktop's main window.
int editorTabs() {
    int tabs = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget) == nullptr) continue;
        for (QTabWidget* tab : widget->findChildren<QTabWidget*>()) tabs += tab->count();
    }
    return tabs;
}

bool has(const std::vector<std::wstring>& titles, const std::wstring& title) {
    for (const std::wstring& each : titles) {
        if (each == title) return true;
    }
    return false;
}

// Settings of the desktop stay in a temporary home for the test.
class HomeFor {
public:
    explicit HomeFor(const std::string& folder) {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value != nullptr ? value : "");
        }
        setenv("HOME", folder.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder + "/.config").c_str(), 1);
    }
    ~HomeFor() {
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    }

private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

class Tmk2EndToEnd : public kivtest::BundleComponentTest {
protected:
    void prepareBundles() override {
        projecttooltest::useProjectToolBundles();
        kivtest::useRunTreeLibrary();
    }

    // The navigator's module (the scene of the view's focus unit holds it) and what it shows.
    static IComponent* navigator(IComponent* view) {
        auto* shown = kiv::tmk2::IProjectView::cast(view);
        auto* unit = kiv::gui::IFocusUnit::cast(shown != nullptr ? shown->focusUnit() : nullptr);
        IComponent* scene = unit != nullptr ? unit->widget() : nullptr;
        std::vector<IComponent*> plugged;
        if (scene != nullptr) scene->getPlugs("module", plugged);
        return plugged.empty() ? nullptr : plugged.front();
    }
    static std::vector<std::wstring> titlesBelow(const Record& node) {
        std::vector<std::wstring> titles;
        for (unsigned int i = 0; i < node.count(); ++i) {
            std::wstring title;
            node.at(i).getValueByName("_title", title);
            titles.push_back(title);
        }
        return titles;
    }
    std::vector<std::wstring> projectsShown(IComponent* view) {
        shown_.clear();
        kiv::callProcedure(navigator(view), "shownTree", shown_);
        return titlesBelow(shown_);
    }
    std::vector<std::wstring> foldersShown(IComponent* view) {
        projectsShown(view);
        return shown_.count() > 0 ? titlesBelow(shown_.at(0)) : std::vector<std::wstring>{};
    }

    kivtest::RunLaterHost host_;
    Record shown_;
};

TEST_F(Tmk2EndToEnd, AWizardRunShowsTheProjectItsFolderAndItsClose) {
    kivtest::TempDir home;
    HomeFor settings(home.path());
    kivtest::TempDir w;
    IComponent* workbenchComponent = make("kiv.workbench.Workbench");
    auto* workbench = kiv::workbench::IWorkbench::cast(workbenchComponent);
    ASSERT_NE(workbench, nullptr);
    IComponent* desktop =
        kiv::createComponent(std::string("kiv.workbench.DesktopUi"), workbenchComponent);
    ASSERT_NE(desktop, nullptr);
    ASSERT_TRUE(workbench->installUi(desktop));
    IComponent* application =
        kiv::createComponent(std::string("kiv.tmk2.TMKApplication"), workbenchComponent);
    ASSERT_NE(application, nullptr);
    ASSERT_TRUE(workbench->installApplication(application));
    IComponent* managerComponent = nullptr;
    kiv::callProcedure(application, "projectManager", managerComponent);
    auto* manager = kiv::tmk2::IProjectManager::cast(managerComponent);
    ASSERT_NE(manager, nullptr);
    manager->setWorkingLocation(std::filesystem::path(w.path()).wstring());
    manager->registerProjectType(L"demo", L"kiv.tmktest.AppProject2", L"类", L"", L"演示", L"",
                                 L"kiv.tmk2.ProjectWizard");
    auto* registry = kiv::workbench::ISharedRegistry::cast(workbench->sharedRegistry());
    ASSERT_NE(registry, nullptr);
    registry->registerDocumentType(L"b.jm", "kiv.workbenchtest.DesktopEditor", application);

    // Without a GUI application of its own the desktop does not enter the event loop: the
    // start's queued step runs as the queue is pumped.
    workbench->run();
    [&] {
        // The queued start step lays the perspective out and docks both views.
        ASSERT_TRUE(settles([&] { return manager->projectView() != nullptr; }));
        IComponent* view = manager->projectView();
        EXPECT_TRUE(settles([] { return has(dockTitles(), L"项目导航"); }));
        EXPECT_EQ(dockTitles().size(), 2u);
        ASSERT_NE(navigator(view), nullptr) << "the run tree's navigator module";
        EXPECT_TRUE(projectsShown(view).empty());

        // The wizard with the application designer's page (a double) creates "Demo".
        auto* wizard = kiv::tmk2::IProjectWizard::cast(make("kiv.tmk2.ProjectWizard"));
        EXPECT_TRUE(tmk2test::runProjectWizard(
            wizard, application, make("kiv.tmktest.DesignerPage"), manager, L"demo", L"Demo"));
        EXPECT_TRUE(std::filesystem::exists(w.file("Demo/Demo.prj")));
        ASSERT_EQ(projectsShown(view), std::vector<std::wstring>{L"Demo"});

        // A folder through the project node's popup menu.
        std::wstring id;
        std::string rootId;
        shown_.at(0).getValueByName("projectid", id);
        shown_.at(0).getValueByName("nodeid", rootId);
        Record menu;
        manager->getProjectPopupMenu(id, rootId, menu);
        ASSERT_GT(menu.count(), 0u);
        const auto actionOf = [&](const std::string& actionId) {
            kiv::Feature feature("kiv.common.feature.Action", nullptr);
            manager->getActionById(id, actionId, feature);
            return feature.component();
        };
        IComponent* newFolder = actionOf("kiv.tmk2.defaultproject.newfolder");
        ASSERT_NE(newFolder, nullptr);
        {
            tmk2test::TextAnswer answer(QStringLiteral("src"));
            kiv::callProcedure(newFolder, "runAction");
            EXPECT_EQ(answer.answered(), 1);
        }
        EXPECT_TRUE(std::filesystem::is_directory(w.file("Demo/src")));
        EXPECT_EQ(foldersShown(view), std::vector<std::wstring>{L"src"});

        // A file below it, activated in the navigator, opens in an editor.
        kiv::Feature projectFeature("kiv.tmk2.feature.Project", nullptr);
        ASSERT_EQ(manager->getProject(id, projectFeature), RESULT_OK);
        auto* project = kiv::tmk2::IDefaultProject::cast(projectFeature.component());
        ASSERT_NE(project, nullptr);
        projectsShown(view);
        const std::string srcKeyword = shown_.at(0).at(0).keyword();
        kiv::data::RecordRef src;
        ASSERT_EQ(project->findNode(srcKeyword.substr(1), src), RESULT_OK);
        std::string fileId;
        ASSERT_EQ(project->createFile(src.record(), L"main.b.jm", L"", fileId), RESULT_OK);
        project->updateView();
        projectsShown(view);
        ASSERT_EQ(titlesBelow(shown_.at(0).at(0)), std::vector<std::wstring>{L"main.b.jm"});
        Record file;
        file.copyFrom(shown_.at(0).at(0).at(0), true);
        std::string path = shown_.at(0).keyword() + "." + srcKeyword + "." + file.keyword();
        const int tabsBefore = editorTabs();
        IComponent* noView = nullptr;
        EXPECT_EQ(kiv::callProcedure(navigator(view), "onTreeViewAction", noView, path, file),
                  RESULT_OK);
        EXPECT_EQ(editorTabs(), tabsBefore + 1) << "the file's editor";

        // The close action ends the project on the run-later turn.
        manager->getProjectPopupMenu(id, rootId, menu);
        kiv::callProcedure(actionOf("kiv.tmk2.defaultproject.closeproject"), "runAction");
        EXPECT_TRUE(settles([&] { return projectsShown(view).empty(); }));
        EXPECT_EQ(editorTabs(), tabsBefore) << "closing the project closed its file's editor";
    }();
    workbench->uninstallUi();
    desktop->release();
}

}  // namespace
