// The first edition's folder project with the real workbench and desktop, offscreen: the
// workbench docks the project view, the extension's type makes a project, and a file of the
// project's folder activated in the project view's tree opens in the workbench's editor.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kiv.grid/itreenodeview.h"
#include "kiv.tmk/interfaces.h"
#include "kiv.workbench/isharedregistry.h"
#include "kiv.workbench/iworkbench.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kivtest/bundlecomponenttest.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "tmkprojects_testkit.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_OK;
using kiv::data::Record;
using tmkprojectstest::editorTabs;
using tmkprojectstest::wide;

// The test body fills workbench_ and desktop_ itself, so they are still null if an early assertion
// ends it, and TearDown checks both.
class FolderProjectInWorkbench : public kivtest::BundleComponentTest {
protected:
    void prepareBundles() override { tmkprojectstest::useBundles(); }
    void TearDown() override {
        // The desktop leaves the workbench before it is released, and both happen ahead of the
        // base class's teardown.
        if (workbench_ != nullptr) workbench_->uninstallUi();
        if (desktop_ != nullptr) desktop_->release();
        kivtest::BundleComponentTest::TearDown();
    }

    // The tree's row at a dotted path of keywords, or the nil record.
    Record& row(kiv::grid::ITreeNodeView* tree, const std::string& path) {
        IComponent* root = nullptr;
        tree->gridRecord("grid", 0, root);
        // Splits off the first keyword: "水厂.说明%2Etxt" gives the top "水厂" and the rest "说明%2Etxt".
        // A dot inside a name is written %2E, so a plain dot can only separate levels.
        const std::string top = path.substr(0, path.find('.'));
        int count = 0;
        tree->rowCount(root, count);
        for (int i = 0; i < count; ++i) {
            // Loaded into the member, not a local, because the returned reference leads into this
            // record. A further call to row() loads it again, so an earlier result shouldn't be
            // kept across calls.
            tree->rowObject(root, i, row_);
            if (row_.record().keyword() != top) continue;
            Record* at = &row_.record();
            std::string rest = path.size() > top.size() ? path.substr(top.size() + 1) : "";
            while (!rest.empty()) {
                const std::string::size_type dot = rest.find('.');
                // Goes down one level per keyword. At the last one dot is npos, so substr takes
                // all that remains and the next line empties rest, which ends the loop.
                at = &at->at(rest.substr(0, dot));
                rest = dot == std::string::npos ? "" : rest.substr(dot + 1);
            }
            return *at;
        }
        // Reached when no top row has the keyword; the test tells this case by isValid().
        return Record::nil();
    }

    kivtest::RunLaterHost host_;
    kivtest::TempDir home_;
    // Has to follow home_, whose path it takes when it is built.
    tmkprojectstest::HomeFor settings_{home_.path()};
    kivtest::TempDir temp_;
    kiv::workbench::IWorkbench* workbench_ = nullptr;
    IComponent* desktop_ = nullptr;
    kiv::data::RecordRef row_;
};

TEST_F(FolderProjectInWorkbench, AFileOfTheProjectOpensInAnEditor) {
    IComponent* workbenchComponent = make("kiv.workbench.Workbench");
    workbench_ = kiv::workbench::IWorkbench::cast(workbenchComponent);
    ASSERT_NE(workbench_, nullptr);
    desktop_ = kiv::createComponent(std::string("kiv.workbench.DesktopUi"), workbenchComponent);
    ASSERT_NE(desktop_, nullptr);
    ASSERT_TRUE(workbench_->installUi(desktop_));
    IComponent* application =
        kiv::createComponent(std::string("kiv.tmk.TMKApplication"), workbenchComponent);
    ASSERT_NE(application, nullptr);
    ASSERT_TRUE(workbench_->installApplication(application));
    // Plugged in before the type is looked up below, since attaching the extension is what
    // registers it.
    ASSERT_TRUE(application->installPlugToSlot("TmkApplicationExtend",
                                               make("kiv.tmkprojects.FolderProjectType")));
    auto* manager = kiv::tmk::IProjectManager::cast(application->getPlug("projectManager"));
    ASSERT_NE(manager, nullptr);
    auto* registry = kiv::workbench::ISharedRegistry::cast(workbench_->sharedRegistry());
    ASSERT_NE(registry, nullptr);
    // Without an editor for txt, activating the file's row would have nothing registered to open
    // it with.
    registry->registerDocumentType(L"txt", "kiv.workbenchtest.DesktopEditor", application);
    workbench_->run();
    // The workbench docks the perspective's project view and the application hands it to the
    // project manager.
    ASSERT_TRUE(tmkprojectstest::within2s([&] {
        return kiv::tmk::IProjectView::cast(manager->projectView()) != nullptr;
    })) << "the project view is docked";

    const std::string location = std::filesystem::canonical(temp_.path()).string();
    kiv::tmk::ProjectTypeInfo type;
    ASSERT_EQ(manager->findProjectType("kiv.tmkprojects.folder", type), RESULT_OK);
    Record data;
    data.setValueByName("projectName", std::wstring(L"水厂"));
    // The folder is part of the data here, where the second edition's test sets a working location
    // on the manager instead.
    data.setValueByName("location", wide(location));
    bool created = false;
    std::wstring error;
    ASSERT_EQ(manager->createProject(type, data, created, error), RESULT_OK);
    ASSERT_TRUE(created) << error.size();
    // Written only after createProject, since a stream makes files but no folders. For the same
    // reason the sub-folder is created before the file in it.
    std::ofstream(location + "/水厂/说明.txt") << "第一版";
    std::filesystem::create_directory(location + "/水厂/画面");
    std::ofstream(location + "/水厂/画面/总览.txt") << "总览";

    IComponent* explorer = nullptr;
    kiv::callProcedure(manager->projectView(), "explorer", explorer);
    ASSERT_NE(explorer, nullptr);
    auto* tree = kiv::grid::ITreeNodeView::cast(explorer->getPlug("treeNodeView"));
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(tmkprojectstest::within2s([&] {
        int count = -1;
        // The count itself isn't used: asking for it opens the branch, and nodeIndex can then find
        // the file. Both are repeated on each poll until the listing has arrived.
        tree->childNodeCount("水厂", count);
        int index = -1;
        return tree->nodeIndex("水厂.说明%2Etxt", index) == RESULT_OK;
    }));
    // A sub-folder lists too: the explorer asks the part below its root.
    EXPECT_TRUE(tmkprojectstest::within2s([&] {
        int count = -1;
        // The sub-folder is a branch of its own, so it is asked for by its own path before the
        // file in it is looked up.
        tree->childNodeCount("水厂.画面", count);
        int index = -1;
        return tree->nodeIndex("水厂.画面.总览%2Etxt", index) == RESULT_OK;
    }));
    IComponent* root = nullptr;
    tree->gridRecord("grid", 0, root);
    // The row is found through the record tree, because activateCell takes the record itself and
    // not its path.
    Record& file = row(tree, "水厂.说明%2Etxt");
    ASSERT_TRUE(file.isValid());
    const int tabsBefore = editorTabs();
    // Stands in for the user's activation of the row; the call has to pass from the tree to the
    // workbench for the tab to appear.
    EXPECT_EQ(tree->activateCell(root, file, "0"), RESULT_OK);
    EXPECT_EQ(editorTabs(), tabsBefore + 1) << "the file's editor";
}

}  // namespace
