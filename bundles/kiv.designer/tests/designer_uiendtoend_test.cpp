// A UI module of a project from its file to its file again: opened by its ":lib" url in a UI
// editor, shown in the object tree and the property view through the workbench's notifications
// and the design's own signals, a property edited through the property view, saved, and opened
// once more to the same tree and the same bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "designerviewtesting.h"
#include "kiv.designer/views/componentpropertyviewimpl.h"
#include "kiv.designer/views/uitreeviewimpl.h"
#include "kiv.grid/itreenodeview.h"
#include "kiv.gui/design/idesignwidgets.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/config.h"

namespace {

using designertest::ViewsTest;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::designer::ComponentPropertyViewImpl;
using kiv::designer::UIEditorImpl;
using kiv::designer::UITreeViewImpl;

class UiEndToEndTest : public ViewsTest {
protected:
    void prepareBundles() override {
        ViewsTest::prepareBundles();
        useRecordingPropertyGrid();
    }
    void SetUp() override {
        ViewsTest::SetUp();
        std::filesystem::create_directories(dir.file("lib/P"));
        std::ofstream(dir.file("lib/P/P.kprj"))
            << "root{ Project{ wstring name=\"P\"; File{ wstring name=\"main.jm\"; "
               "wstring resourceurl=\":lib/P/main.jm\"; } } }\n";
        writeModule("lib/P/main.jm", designertest::formWithGuid());
        kiv::appendResourceAlias(L"lib", kiv::toWString(dir.file("lib")));
        tree = local<UITreeViewImpl>("kiv.designer.UITreeView");
        properties = local<ComponentPropertyViewImpl>("kiv.designer.ComponentPropertyView");
        ASSERT_NE(tree, nullptr);
        ASSERT_NE(properties, nullptr);
        tree->createView();
        properties->createView();
    }

    // Opened and shown as the workbench does it: created, then activated.
    UIEditorImpl* show() {
        UIEditorImpl* editor = openEditor(":lib/P/main.jm");
        if (editor == nullptr) return nullptr;
        auto* design = kiv::gui::IDesignWidget::cast(editor->designWidget());
        if (design != nullptr) design->setDesignViewType(kiv::gui::IDesignWidget::kUiPage);
        tree->onEditorCreate(editorFeature(editor));
        properties->onEditorCreate(editorFeature(editor));
        tree->onEditorActivate(editorFeature(editor));
        properties->onEditorActivate(editorFeature(editor));
        runTurn();
        return editor;
    }
    // The tree's node paths, depth first.
    std::vector<std::string> shownTree() const {
        std::vector<std::string> paths;
        const Record& record = tree->treeRecord();
        for (unsigned i = 0; i < record.count(); ++i)
            addPaths(record.const_at(i).const_at(0u), "", paths);
        return paths;
    }
    static void addPaths(const Record& node, const std::string& above,
                         std::vector<std::string>& out) {
        const std::string path = above.empty() ? node.keyword() : above + "." + node.keyword();
        out.push_back(path);
        for (unsigned i = 0; i < node.count(); ++i) addPaths(node.const_at(i), path, out);
    }

    UITreeViewImpl* tree = nullptr;
    ComponentPropertyViewImpl* properties = nullptr;
};

TEST_F(UiEndToEndTest, AnEditedAndSavedModuleOpensAgainToTheSameTreeAndBytes) {
    UIEditorImpl* editor = show();
    ASSERT_NE(editor, nullptr);
    const std::string file = dir.file("lib/P/main.jm");
    const std::string before = designertest::fileText(file);
    // The tree lists the scene and its two objects.
    ASSERT_EQ(tree->treeRecord().count(), 1u);
    const Record& scene = tree->treeRecord().const_at(0u).const_at(0u);
    ASSERT_EQ(scene.keyword(), "scene");
    ASSERT_EQ(scene.count(), 2u);
    const std::string label = "scene." + scene.const_at(0u).keyword();

    // A selection in the design reaches the tree and the property view through its signals.
    auto* design = kiv::gui::IDesignWidget::cast(editor->designWidget());
    clearJournal();
    ASSERT_EQ(design->select(label), RESULT_OK);
    runTurn();
    EXPECT_EQ(selectedNodes(*tree), std::vector<std::string>{label});
    bool shownInGrid = false;
    for (const std::string& entry : entries()) {
        if (entry.rfind("setObjectValues(" + label + ",", 0) == 0) shownInGrid = true;
    }
    EXPECT_TRUE(shownInGrid);

    // The grid's edit goes into the design; saving writes it.
    Record edit("Label");
    edit.setValueByName("_label", std::wstring(L"新标题"));
    ASSERT_EQ(properties->setPropertyValue(label, edit), RESULT_OK);
    bool changed = false;
    editor->getChanged(changed);
    EXPECT_TRUE(changed);
    editor->onSaveAction(nullptr);
    const std::string saved = designertest::fileText(file);
    EXPECT_NE(saved, before);
    EXPECT_NE(saved.find("新标题"), std::string::npos);
    editor->getChanged(changed);
    EXPECT_FALSE(changed);
    const std::vector<std::string> firstTree = shownTree();
    EXPECT_EQ(firstTree,
              (std::vector<std::string>{"scene", label, "scene." + scene.const_at(1u).keyword()}));

    // Closed and opened again: the same tree, and saving again writes the same bytes.
    tree->onEditorDestroy(editorFeature(editor));
    properties->onEditorDestroy(editorFeature(editor));
    EXPECT_EQ(tree->treeRecord().count(), 0u);
    UIEditorImpl* reopened = show();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(shownTree(), firstTree);
    ASSERT_EQ(reopened->save(), RESULT_OK);
    EXPECT_EQ(designertest::fileText(file), saved);
    EXPECT_EQ(saved.find("ActionHandle"), std::string::npos) << "no live action numbers";
}

}  // namespace
