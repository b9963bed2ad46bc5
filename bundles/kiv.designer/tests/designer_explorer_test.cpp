// The solution explorer around the shipped module: its record view handed to the solution
// manager plugged into it and taken back when the manager leaves, the application passed on to
// the module, its dock settings, and the context menu of the manager's node commands.

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "designerapptesting.h"
#include "designermanagertesting.h"
#include "designerviewtesting.h"
#include "kiv.designer/iprojectmanager.h"
#include "kiv.designer/views/projectviewimpl.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/recordref.h"
#include "kiv/runtime/config.h"
#include "kiv/store/btree.h"
#include "kivtest/menuanswer.h"
#include "kivtest/runlaterhost.h"

namespace {

using designertest::ViewsTest;
using kiv::IComponent;
using kiv::RESULT_OK;
using kiv::designer::ProjectViewImpl;

class ExplorerTest : public ViewsTest {
protected:
    void prepareBundles() override {
        ViewsTest::prepareBundles();
        designertest::writeManagerClasses("kiv.designertest.Project");
    }
    static IComponent* plugged(IComponent* component, const char* slot) {
        std::vector<IComponent*> out;
        component->getPlugs(slot, out);
        return out.empty() ? nullptr : out.front();
    }
};

TEST_F(ExplorerTest, APluggedManagerShowsItsTreeInTheModulesRecordView) {
    auto* view = local<ProjectViewImpl>("kiv.designer.ProjectView");
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->moduleComponent(), nullptr);
    IComponent* recordView = nullptr;
    ASSERT_EQ(view->recordView(recordView), RESULT_OK);
    ASSERT_NE(recordView, nullptr);
    ASSERT_NE(view->focusUnit(), nullptr);
    EXPECT_NE(view->uiDefine(), nullptr);
    IComponent* manager = make("kiv.designer.ProjectManager");
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(view->installPlugToSlot("ProjectManager", manager));
    EXPECT_EQ(plugged(manager, "RecordView"), recordView);
    view->uninstallPlugFromSlot("ProjectManager", manager);
    EXPECT_EQ(plugged(manager, "RecordView"), nullptr);
    EXPECT_EQ(view->projectManager(), nullptr);
}

TEST_F(ExplorerTest, TheApplicationReachesTheModule) {
    auto* view = local<ProjectViewImpl>("kiv.designer.ProjectView");
    ASSERT_NE(view, nullptr);
    IComponent* application = make("kiv.workbenchtest.Application");
    ASSERT_NE(application, nullptr);
    // Anything but a workbench application is refused.
    EXPECT_FALSE(view->installPlugToSlot("Application", journal));
    ASSERT_TRUE(view->installPlugToSlot("Application", application));
    EXPECT_EQ(view->application(), application);
    EXPECT_EQ(plugged(view->moduleComponent(), "Application"), application);
    view->uninstallPlugFromSlot("Application", nullptr);
    EXPECT_EQ(view->application(), nullptr);
    EXPECT_EQ(plugged(view->moduleComponent(), "Application"), nullptr);
}

TEST_F(ExplorerTest, ANewViewReportsItsDockSettings) {
    auto* view = local<ProjectViewImpl>("kiv.designer.ProjectView");
    ASSERT_NE(view, nullptr);
    std::wstring title;
    bool closeable = false;
    bool moveable = false;
    int area = 0;
    std::string icon = "x";
    view->title(title);
    view->isCloseable(closeable);
    view->isMoveable(moveable);
    view->dockArea(area);
    view->iconId(icon);
    EXPECT_EQ(title, L"解决方案资源浏览器");
    EXPECT_TRUE(closeable);
    EXPECT_TRUE(moveable);
    EXPECT_EQ(area, 3);
    EXPECT_EQ(icon, "");
    EXPECT_EQ(view->createView(), RESULT_OK);
}

// The explorer of the real application over the test bundle's project double "P" (root, folder
// "src" holding "main.jm", file "model.mdf"): a right click on a row offers the manager's
// commands for its node, and the chosen one reaches the project with the node's path.
class ExplorerMenuTest : public designertest::ApplicationTest {
protected:
    void SetUp() override {
        ApplicationTest::SetUp();
        ASSERT_EQ(startWithNewSolution(L"demo"), RESULT_OK);
        designertest::useRunTreeLibrary();
        view.reset(kiv::createComponent(std::string("kiv.designer.ProjectView"), nullptr));
        auto* explorer = dynamic_cast<ProjectViewImpl*>(view.get());
        ASSERT_NE(explorer, nullptr);
        ASSERT_EQ(explorer->recordView(recordView), RESULT_OK);
        ASSERT_NE(recordView, nullptr);
        ASSERT_TRUE(view->installPlugToSlot("Application", app.get()));
        ASSERT_TRUE(view->installPlugToSlot("ProjectManager", app->getProjectManager()));
        auto* manager = kiv::designer::IProjectManager::cast(app->getProjectManager());
        ASSERT_NE(manager, nullptr);
        std::wstring message;
        ASSERT_EQ(manager->openProject(L":lib/P/P.kprj", message), RESULT_OK);
        journal.reset(kiv::createComponent(std::string("kiv.designertest.Journal"), nullptr));
        kiv::callProcedure(journal.get(), "clear");
    }
    void TearDown() override {
        journal.reset();
        view.reset();
        ApplicationTest::TearDown();
    }

    std::vector<std::string> heard() {
        std::vector<std::string> out;
        kiv::callProcedure(journal.get(), "entries", out);
        return out;
    }
    // The row key of the shown node named so (its index path), empty when none is.
    std::string rowOf(const std::wstring& name) {
        kiv::data::RecordRef shown;
        kiv::callProcedure(recordView, "record", shown);
        return shown.record().isValid() ? pathOf(shown.record(), name) : std::string();
    }
    static std::string pathOf(const kiv::data::Record& node, const std::wstring& name) {
        std::wstring own;
        if (node.getValueByName("name", own) && own == name) return node.indexPath();
        for (unsigned int i = 0; i < node.count(); ++i) {
            const std::string found = pathOf(node.const_at(i), name);
            if (!found.empty()) return found;
        }
        return std::string();
    }
    // Whether the record view shows the node of the key folded.
    bool folded(const std::string& key) {
        kiv::BTree tree;
        kiv::callProcedure(recordView, "getTree", tree);
        const kiv::BTree& node = tree.find(key);
        return node.isValid() && !node.isExpand();
    }
    // Right-clicks the row as the grid reports it and chooses the entry (none: the menu is
    // closed); the menu's entries.
    QStringList rightClick(const std::string& row, const std::wstring& choice = std::wstring()) {
        kivtest::MenuAnswer answer(QString::fromStdWString(choice));
        std::string key = row;
        std::wstring part;
        int x = 10, y = 10;
        void* args[] = {kiv::ProcArgs::countSlot(4), &key, &part, &x, &y};
        recordView->runtimeData().sendEvent(
            kiv::EventId("kiv.grid3.signal.grid.contextmenu", "#B #C !l !l"), args);
        return answer.entries();
    }
    // Runs the application's command on the row as a menu entry does.
    void runCommand(const std::string& id, const std::string& row) {
        IComponent* action = nullptr;
        ASSERT_EQ(app->getAction(id, action), RESULT_OK) << id;
        ASSERT_NE(action, nullptr) << id;
        kiv::data::Record target;
        target.setValueByName("oid", row);
        kiv::callProcedure(action, "setRecord", target);
        kiv::callProcedure(action, "runAction");
    }
    std::vector<std::string> selected() {
        std::vector<std::string> keys;
        kiv::callProcedure(recordView, "selectedKeys", keys);
        return keys;
    }
    static QStringList entriesOf(const std::wstring& joined) {
        return QString::fromStdWString(joined).split('|');
    }

    std::unique_ptr<IComponent, Releaser> view;
    std::unique_ptr<IComponent, Releaser> journal;
    IComponent* recordView = nullptr;
};

TEST_F(ExplorerMenuTest, EachKindOfNodeOffersItsCommands) {
    const std::wstring creating = L"创建J+模块|创建元模型|创建文件夹|-|导入文件|导入文件夹|-|";
    const struct {
        const wchar_t* node;
        std::wstring entries;
    } cases[] = {
        {L"P", creating + L"移除J+工程"},
        {L"src", creating + L"删除|移除"},
        {L"main.jm", L"运行J+模块|调试J+模块|-|删除|移除"},
        {L"model.mdf", L"删除|移除"},
    };
    for (const auto& c : cases) {
        const std::string row = rowOf(c.node);
        ASSERT_FALSE(row.empty()) << kiv::toString(c.node);
        EXPECT_EQ(rightClick(row), entriesOf(c.entries)) << kiv::toString(c.node);
    }
    EXPECT_EQ(rightClick(rowOf(L"demo")), entriesOf(L"新建J+工程|添加J+工程|-|配置解决方案"))
        << "the solution node offers the project commands";
    EXPECT_TRUE(rightClick("").isEmpty()) << "no row, no menu";
    EXPECT_TRUE(heard().empty()) << "a closed menu runs nothing";
}

TEST_F(ExplorerMenuTest, TheChosenCommandRunsOnTheNodeUnderTheMenu) {
    rightClick(rowOf(L"main.jm"), L"运行J+模块");
    rightClick(rowOf(L"src"), L"创建文件夹");
    rightClick(rowOf(L"model.mdf"), L"移除");
    EXPECT_EQ(heard(), (std::vector<std::string>{"runUIModule(0.0.0)", "createFolder(0.0)",
                                                 "removeFile(0.1)"}));
    EXPECT_FALSE(rowOf(L"folder").empty()) << "the tree shows the new folder";
    EXPECT_TRUE(rowOf(L"model.mdf").empty()) << "and no longer the removed file";
}

// A right click makes the row under the pointer the selected one before its menu opens, chosen
// or closed, and the command runs on that row, not on the row selected before.
TEST_F(ExplorerMenuTest, ARightClickSelectsTheRowItsMenuActsOn) {
    kivtest::RunLaterHost host;
    kiv_runlater_run();
    std::string src = rowOf(L"src");
    ASSERT_EQ(kiv::callProcedure(recordView, "expandNode", src), RESULT_OK);
    std::string model = rowOf(L"model.mdf");
    const std::string main = rowOf(L"main.jm");
    ASSERT_EQ(kiv::callProcedure(recordView, "setCurrentKey", model), RESULT_OK);
    kiv_runlater_run();
    kiv_runlater_run();
    ASSERT_EQ(selected(), std::vector<std::string>{model});

    rightClick(main);
    kiv_runlater_run();
    kiv_runlater_run();
    EXPECT_EQ(selected(), std::vector<std::string>{main})
        << "a closed menu leaves its row selected";

    ASSERT_EQ(kiv::callProcedure(recordView, "setCurrentKey", model), RESULT_OK);
    kiv_runlater_run();
    kiv_runlater_run();
    rightClick(main, L"运行J+模块");
    kiv_runlater_run();
    kiv_runlater_run();
    EXPECT_EQ(selected(), std::vector<std::string>{main});
    EXPECT_EQ(heard(), std::vector<std::string>{"runUIModule(0.0.0)"});
}

// A module or folder made from the explorer reaches its record view as one node: the record the
// view showed before stays the one it shows (no whole tree loaded again), an opened folder stays
// open and the selected row stays on its node, whose key moves when the new node comes before.
TEST_F(ExplorerMenuTest, ANewNodeJoinsTheShownTreeWithoutLoadingItAgain) {
    kivtest::RunLaterHost host;
    kiv_runlater_run();
    kiv::data::RecordRef before;
    ASSERT_EQ(kiv::callProcedure(recordView, "record", before), RESULT_OK);
    ASSERT_TRUE(before.record().isValid());
    std::string src = rowOf(L"src");
    std::string model = rowOf(L"model.mdf");
    // The project opens with its folders folded: this one is opened.
    ASSERT_TRUE(folded(src));
    ASSERT_EQ(kiv::callProcedure(recordView, "expandNode", src), RESULT_OK);
    ASSERT_EQ(kiv::callProcedure(recordView, "setCurrentKey", model), RESULT_OK);
    kiv_runlater_run();
    kiv_runlater_run();
    ASSERT_FALSE(folded(src));
    ASSERT_EQ(selected(), std::vector<std::string>{model});

    rightClick(rowOf(L"P"), L"创建J+模块");
    kiv_runlater_run();
    kiv_runlater_run();
    EXPECT_EQ(heard(), std::vector<std::string>{"createFile(jm,0)"});
    EXPECT_FALSE(rowOf(L"new.jm").empty()) << "the explorer shows the new module";
    EXPECT_TRUE(before.weakRef()->alive()) << "the shown record was not loaded again";
    EXPECT_FALSE(folded(src));
    EXPECT_EQ(selected(), std::vector<std::string>{rowOf(L"P")}) << "the right-clicked row";

    // The command run on the project while another row is selected, as its menu entry runs it.
    ASSERT_EQ(kiv::callProcedure(recordView, "setCurrentKey", model), RESULT_OK);
    kiv_runlater_run();
    kiv_runlater_run();
    ASSERT_EQ(selected(), std::vector<std::string>{model});
    runCommand("atelix.project.createfolder", rowOf(L"P"));
    kiv_runlater_run();
    kiv_runlater_run();
    ASSERT_FALSE(rowOf(L"folder").empty());
    EXPECT_TRUE(before.weakRef()->alive());
    EXPECT_NE(rowOf(L"src"), src) << "the folder comes before the others";
    EXPECT_FALSE(folded(rowOf(L"src")));
    EXPECT_FALSE(folded(rowOf(L"main.jm")));
    EXPECT_EQ(selected(), std::vector<std::string>{rowOf(L"model.mdf")});
}

// A solution opened again reaches the record view folded below the solution node; node
// commands under the folded project and folder land in their places, and opened, the project
// and the folder show them, the fold state of the rest as a whole load folded after.
TEST_F(ExplorerMenuTest, AReopenedSolutionIsShownFoldedAndCommandsBelowFoldedNodesShowWhenOpened) {
    kivtest::RunLaterHost host;
    auto* manager = kiv::designer::IProjectManager::cast(app->getProjectManager());
    ASSERT_EQ(manager->closeSolution(), RESULT_OK);
    std::wstring message;
    ASSERT_EQ(manager->openSolution(dir.wfile("ksln/demo.ksln"), message), RESULT_OK) << message;
    kiv_runlater_run();
    kiv::callProcedure(journal.get(), "clear");
    ASSERT_FALSE(rowOf(L"main.jm").empty()) << "the view holds the whole record";
    const std::string src = rowOf(L"src");
    rightClick(src, L"创建文件夹");
    rightClick(rowOf(L"model.mdf"), L"移除");
    kiv_runlater_run();
    // The view's record read whole (rowOf) read the project's tree first.
    EXPECT_EQ(heard(),
              (std::vector<std::string>{"readTree(P)", "createFolder(0.0)", "removeFile(0.1)"}));
    EXPECT_TRUE(rowOf(L"model.mdf").empty());
    const std::string folder = rowOf(L"folder");
    ASSERT_EQ(folder, src + ".0") << "the folder comes first in src";
    std::string project = rowOf(L"P");
    ASSERT_EQ(kiv::callProcedure(recordView, "expandNode", project), RESULT_OK);
    std::string opened = src;
    ASSERT_EQ(kiv::callProcedure(recordView, "expandNode", opened), RESULT_OK);
    kiv_runlater_run();
    EXPECT_FALSE(folded(rowOf(L"demo")));
    EXPECT_FALSE(folded(project));
    EXPECT_FALSE(folded(src));
    kiv::BTree tree;
    ASSERT_EQ(kiv::callProcedure(recordView, "getTree", tree), RESULT_OK);
    EXPECT_TRUE(tree.find(folder).isValid());
    EXPECT_EQ(tree.find(src).count(), 2u) << "the new folder and main.jm";
    EXPECT_EQ(tree.find(project).count(), 1u) << "src alone, model.mdf removed";
}

}  // namespace
