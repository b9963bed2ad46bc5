// The run tree's project navigator module behind the second edition's project view: its view
// settings, the open projects' trees labelled by name and drawn with their icons until they
// close, and each node's popup menu from the project manager.

#include <gtest/gtest.h>

#include <QStringList>
#include <filesystem>
#include <string>
#include <vector>

#include "kiv.grid/irecordtreeview.h"
#include "kiv.grid/itreenodeview.h"
#include "kiv.gui/container/ifocus.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.tmk2/idefaultproject.h"
#include "kiv.tmk2/iprojectmanager.h"
#include "kiv.tmk2/iprojectview.h"
#include "kiv/component/feature.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/tasks/runlater.h"
#include "kivtest/bundlecomponenttest.h"
#include "kivtest/bundletesting.h"
#include "kivtest/menuanswer.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "projecttool_bundlesuite.h"

namespace {

using kiv::Feature;
using kiv::IComponent;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::tmk2::IDefaultProject;
using kiv::tmk2::IProjectManager;
using kiv::tmk2::IProjectView;

std::wstring titleOf(const Record& node) {
    std::wstring title;
    node.getValueByName("_title", title);
    return title;
}

class Tmk2Navigator : public kivtest::BundleComponentTest {
protected:
    void prepareBundles() override {
        projecttooltest::useProjectToolBundles();
        kivtest::useRunTreeLibrary();
    }

    void SetUp() override {
        BundleComponentTest::SetUp();
        viewComponent_ = make("kiv.tmk2.ProjectView");
        view_ = IProjectView::cast(viewComponent_);
        ASSERT_NE(view_, nullptr);
        ASSERT_TRUE(viewComponent_->isReady()) << "the shipped module loads";
        managerComponent_ = make("kiv.tmk2.ProjectManager");
        manager_ = IProjectManager::cast(managerComponent_);
        ASSERT_NE(manager_, nullptr);
        manager_->setWorkingLocation(std::filesystem::path(w_.path()).wstring());
        ASSERT_TRUE(manager_->setProjectView(viewComponent_));
        ASSERT_TRUE(view_->setProjectManager(managerComponent_));
        manager_->registerProjectType(L"demo", L"kiv.tmktest.AppProject2", L"类", L"", L"演示", L"",
                                      L"kiv.tmktest.FixtureWizard2");
    }

    // The module behind the view: its scene (the focus unit's widget) holds it in its slot
    // "module".
    IComponent* module() {
        auto* unit = kiv::gui::IFocusUnit::cast(view_->focusUnit());
        IComponent* scene = unit != nullptr ? unit->widget() : nullptr;
        std::vector<IComponent*> plugged;
        if (scene != nullptr) scene->getPlugs("module", plugged);
        return plugged.empty() ? nullptr : plugged.front();
    }
    // The tree the navigator shows.
    Record& shown() {
        shown_.clear();
        EXPECT_EQ(kiv::callProcedure(module(), "shownTree", shown_), RESULT_OK);
        return shown_;
    }
    // The tree node view of the record tree view the navigator draws into (the scene's "tree").
    kiv::grid::ITreeNodeView* tree() {
        auto* unit = kiv::gui::IFocusUnit::cast(view_->focusUnit());
        IComponent* scene = unit != nullptr ? unit->widget() : nullptr;
        auto* records =
            kiv::grid::IRecordTreeView::cast(scene != nullptr ? scene->childAt("tree") : nullptr);
        return records != nullptr ? kiv::grid::ITreeNodeView::cast(records->treeNodeView())
                                  : nullptr;
    }
    // The tree's row object of the project's node at the keyword path below it (none: the
    // project node), nil when the tree has none.
    Record& row(const std::string& project, const std::string& below = std::string()) {
        kiv::grid::ITreeNodeView* nodes = tree();
        IComponent* root = nullptr;
        int count = 0;
        if (nodes != nullptr) nodes->gridRecord("grid", 0, root);
        if (nodes != nullptr) nodes->rowCount(root, count);
        for (int i = 0; i < count; ++i) {
            kiv::data::RecordRef top;
            nodes->rowObject(root, i, top);
            if (top.record().keyword() != project) continue;
            return below.empty() ? top.record() : top.record().atPathBy(below, '.');
        }
        return Record::nil();
    }
    // Right-clicks the node and chooses the entry (none: the menu is closed); the menu's
    // entries.
    QStringList rightClick(Record& node, const std::wstring& choice = std::wstring()) {
        kivtest::MenuAnswer answer(QString::fromStdWString(choice));
        kiv::grid::ITreeNodeView* nodes = tree();
        EXPECT_NE(nodes, nullptr);
        if (nodes == nullptr) return answer.entries();
        IComponent* root = nullptr;
        nodes->gridRecord("grid", 0, root);
        Record point;
        point.setValueByName("x", 10);
        point.setValueByName("y", 10);
        nodes->cellContextMenu(root, node, "0", point);
        return answer.entries();
    }
    static QStringList entriesOf(const std::wstring& joined) {
        return QString::fromStdWString(joined).split('|');
    }
    std::vector<std::wstring> topTitles() {
        const Record& tree = shown();
        std::vector<std::wstring> titles;
        for (unsigned int i = 0; i < tree.count(); ++i) titles.push_back(titleOf(tree.at(i)));
        return titles;
    }

    // Creates a project through the manager; its default project.
    IDefaultProject* create(const std::wstring& name, const std::wstring& type = L"demo") {
        kiv::tmk2::ProjectTypeInfo info;
        EXPECT_EQ(manager_->findProjectType(type, info), RESULT_OK);
        Record data;
        data.setValueByName("projectName", name);
        bool ok = false;
        std::wstring message;
        manager_->createProject(info, data, ok, message);
        EXPECT_TRUE(ok) << message.size();
        const Record& tree = shown();
        for (unsigned int i = 0; i < tree.count(); ++i) {
            std::wstring id;
            tree.at(i).getValueByName("projectid", id);
            Feature feature("kiv.tmk2.feature.Project", nullptr);
            if (titleOf(tree.at(i)) == name && manager_->getProject(id, feature) == RESULT_OK)
                return IDefaultProject::cast(feature.component());
        }
        return nullptr;
    }
    static std::string rootIdOf(IDefaultProject* project) {
        Record root;
        project->getProjectRecord(root);
        std::string id;
        root.getValueByName("nodeid", id);
        return id;
    }
    static std::string folderOf(IDefaultProject* project, const std::wstring& name) {
        kiv::data::RecordRef root;
        project->findNode(rootIdOf(project), root);
        std::string id;
        EXPECT_EQ(project->createFolder(root.record(), name, id), RESULT_OK);
        return id;
    }

    kivtest::RunLaterHost host_;
    kivtest::TempDir w_;
    Record shown_;
    IComponent* viewComponent_ = nullptr;
    IProjectView* view_ = nullptr;
    IComponent* managerComponent_ = nullptr;
    IProjectManager* manager_ = nullptr;
};

TEST_F(Tmk2Navigator, DocksAsTheProjectNavigator) {
    std::wstring title;
    EXPECT_EQ(view_->title(title), RESULT_OK);
    EXPECT_EQ(title, L"项目导航");
    int area = 0;
    EXPECT_EQ(view_->dockArea(area), RESULT_OK);
    EXPECT_EQ(area, 3);
    bool moveable = false;
    EXPECT_EQ(view_->isMoveable(moveable), RESULT_OK);
    EXPECT_TRUE(moveable);
    bool closeable = true;
    EXPECT_EQ(view_->isCloseable(closeable), RESULT_OK);
    EXPECT_FALSE(closeable);
    EXPECT_EQ(view_->createView(), RESULT_OK);
    ASSERT_NE(module(), nullptr);
    EXPECT_TRUE(shown().count() == 0);
}

TEST_F(Tmk2Navigator, ListsTheOpenProjectsByNameUntilTheyClose) {
    IDefaultProject* demo = create(L"Demo");
    ASSERT_NE(demo, nullptr);
    folderOf(demo, L"src");
    EXPECT_EQ(demo->updateView(), RESULT_OK);
    ASSERT_NE(create(L"Second"), nullptr);
    EXPECT_EQ(topTitles(), (std::vector<std::wstring>{L"Demo", L"Second"}));
    const Record& tree = shown();
    ASSERT_EQ(tree.at(0).count(), 1u);
    EXPECT_EQ(titleOf(tree.at(0).at(0)), L"src");
    EXPECT_EQ(tree.at(0).keyword(), "n" + rootIdOf(demo));

    std::wstring id;
    tree.at(0).getValueByName("projectid", id);
    ASSERT_EQ(manager_->closeProject(id), RESULT_OK);
    EXPECT_EQ(topTitles().size(), 2u) << "closing waits for the run-later turn";
    kiv_runlater_run();
    EXPECT_EQ(topTitles(), (std::vector<std::wstring>{L"Second"}));
}

// The project node and a folder get the default project's entries; a chosen one runs on the
// node under the menu: remove folder takes the folder out of the tree (the disk keeps it),
// close project ends the project after the run-later turn.
TEST_F(Tmk2Navigator, ANodesPopupMenuRunsTheProjectsActionOnThatNode) {
    IDefaultProject* demo = create(L"Demo");
    ASSERT_NE(demo, nullptr);
    const std::string src = folderOf(demo, L"src");
    EXPECT_EQ(demo->updateView(), RESULT_OK);
    const std::string project = "n" + rootIdOf(demo);
    ASSERT_TRUE(row(project, "n" + src).isValid());

    EXPECT_EQ(rightClick(row(project)), entriesOf(L"新建文件夹|移除文件夹(off)|-|关闭工程"));
    EXPECT_EQ(rightClick(row(project, "n" + src), L"移除文件夹"),
              entriesOf(L"新建文件夹|移除文件夹"));
    EXPECT_EQ(shown().at(0).count(), 0u) << "the folder left the tree";
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(w_.path()) / "Demo" / "src"));

    rightClick(row(project), L"关闭工程");
    EXPECT_EQ(topTitles().size(), 1u) << "closing waits for the run-later turn";
    kiv_runlater_run();
    EXPECT_TRUE(topTitles().empty());
}

// The application project's own entries follow the default project's, in the sub-menu their
// "fullpath" names.
TEST_F(Tmk2Navigator, AnApplicationProjectsEntriesSitInTheirSubMenu) {
    manager_->registerProjectType(L"menu", L"kiv.tmktest.MenuAppProject2", L"类", L"", L"菜单", L"",
                                  L"kiv.tmktest.FixtureWizard2");
    IDefaultProject* project = create(L"Menus", L"menu");
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(rightClick(row("n" + rootIdOf(project))),
              entriesOf(L"新建文件夹|移除文件夹(off)|-|关闭工程|扩展[演示]"));
}

// Each node shows the picture its "nodeicon" names, by an id the tree's resource loads.
TEST_F(Tmk2Navigator, NodesShowTheirIcons) {
    IDefaultProject* demo = create(L"Demo");
    ASSERT_NE(demo, nullptr);
    folderOf(demo, L"src");
    EXPECT_EQ(demo->updateView(), RESULT_OK);
    const Record& tree = shown();
    ASSERT_EQ(tree.count(), 1u);
    ASSERT_EQ(tree.at(0).count(), 1u);
    std::string projectIcon, folderIcon;
    tree.at(0).getValueByName("_icon", projectIcon);
    tree.at(0).at(0).getValueByName("_icon", folderIcon);
    EXPECT_EQ(projectIcon, ":lib/tmk/icon/project.png");
    EXPECT_EQ(folderIcon, ":lib/tmk/icon/folder.png");
    auto* resource = kiv::gui::IResource::cast(make("kiv.gui.Resource"));
    ASSERT_NE(resource, nullptr);
    IComponent* image = nullptr;
    EXPECT_EQ(resource->image(projectIcon, image), RESULT_OK);
    EXPECT_NE(image, nullptr);
}

}  // namespace
