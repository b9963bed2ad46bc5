// A module file opened through 文件 > 打开文件 in the assembled desktop: the workbench's editor
// notifications reach the UI object tree and the property view, which follow the new editor,
// with a solution open and with none; closing the editor empties them again.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "designerroadtesting.h"
#include "designerviewtesting.h"
#include "kiv.designer/views/componentpropertyviewimpl.h"
#include "kiv.designer/views/uitreeviewimpl.h"
#include "kiv/log/log.h"
#include "kivtest/loglistener.h"

namespace {

using kiv::RESULT_OK;

class OpenModuleTest : public designertest::RoadTest {
protected:
    std::string writeModule() {
        const std::string path = dir.file("main.jm");
        std::ofstream(path, std::ios::binary) << designertest::formWithGuid();
        return path;
    }
    kiv::designer::UITreeViewImpl* tree() {
        return dynamic_cast<kiv::designer::UITreeViewImpl*>(view(kUiTreeGuid));
    }
    int editorCount() {
        int count = 0;
        hub->getEditorCount(count);
        return count;
    }
    // Opens the file through the command; the tree's top-level objects afterwards (none
    // without the tree).
    unsigned openThroughCommand() {
        dialogs.files.push_back(dir.wfile("main.jm"));
        EXPECT_EQ(run(kiv::designer::AppAction::OpenFile), RESULT_OK);
        turn();
        auto* shown = tree();
        return shown != nullptr ? shown->treeRecord().count() : 0u;
    }
};

// One desktop for the process (its workbench is a singleton): first without a solution, then
// with one.
TEST_F(OpenModuleTest, AModuleOpensWithoutASolutionAndWithOneAndItsEditorClosesCleanly) {
    ASSERT_NE(startDesktop(), nullptr);
    writeModule();
    bool followed = tree() != nullptr;
    unsigned shown = openThroughCommand();
    EXPECT_EQ(editorCount(), 1) << "opened without a solution";
    if (followed) {
        EXPECT_GT(shown, 0u) << "the tree follows the new editor";
    }
    ASSERT_EQ(hub->closeAllEditors(false), RESULT_OK);
    turn();
    EXPECT_EQ(editorCount(), 0);

    {
        // The views the desktop makes at the solution's opening are all there to make.
        kivtest::LogListener listener(kiv::Log::instance());
        ASSERT_TRUE(listener.connectAll());
        ASSERT_EQ(newSolution(L"demo"), RESULT_OK);
        turn();
        for (const auto& event : listener.events) {
            EXPECT_EQ(event.text.find(L" 不可用"), std::wstring::npos) << kiv::toString(event.text);
        }
    }
    ASSERT_NE(tree(), nullptr);
    ASSERT_NE(view(kPropertyViewGuid), nullptr);
    shown = openThroughCommand();
    EXPECT_GT(shown, 0u) << "the tree follows the new editor";
    EXPECT_EQ(editorCount(), 1);
    // Opening it again activates the same editor.
    EXPECT_EQ(openThroughCommand(), shown);
    EXPECT_EQ(editorCount(), 1);
    // Closing the solution closes the editor: the views let it go.
    EXPECT_EQ(run(kiv::designer::AppAction::CloseSolution), RESULT_OK);
    turn();
    EXPECT_EQ(editorCount(), 0);
    ASSERT_NE(tree(), nullptr);
    EXPECT_EQ(tree()->treeRecord().count(), 0u);
    auto* properties =
        dynamic_cast<kiv::designer::ComponentPropertyViewImpl*>(view(kPropertyViewGuid));
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->currentDesignWidget(), nullptr);
}

}  // namespace
