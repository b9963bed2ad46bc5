// The UI object tree over the real tree node view and UI editors on real design widgets: the
// rebuilds a turn folds into one, the editors it follows and ignores, its node handlers, the
// selection from the design, and the grid settings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designerviewtesting.h"
#include "kiv.designer/views/uitreeviewimpl.h"
#include "kiv.grid/igrid.h"
#include "kiv.grid/inodehandler.h"
#include "kiv.grid/itreenodeview.h"
#include "kiv.gui/design/idesignwidgets.h"

namespace {

using designertest::ViewsTest;
using kiv::IComponent;
using kiv::RESULT_OK;
using kiv::designer::UIEditorImpl;
using kiv::designer::UITreeViewImpl;

class UITreeTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        tree = local<UITreeViewImpl>("kiv.designer.UITreeView");
        ASSERT_NE(tree, nullptr);
        ASSERT_EQ(tree->createView(), RESULT_OK);
        design = openFormPage(editor);
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(design, nullptr);
    }

    std::vector<std::string> topKeywords() const {
        std::vector<std::string> out;
        const kiv::data::Record& record = tree->treeRecord();
        for (unsigned i = 0; i < record.count(); ++i) out.push_back(record.const_at(i).keyword());
        return out;
    }
    std::vector<std::string> selected() const { return selectedNodes(*tree); }
    bool isOpen(const std::string& path) const {
        auto* nodes = kiv::grid::ITreeNodeView::cast(tree->treeNodeView());
        kiv::data::Record expansion;
        if (nodes == nullptr || nodes->saveExpansion(expansion) != RESULT_OK) return false;
        bool open = false;
        expansion.const_atPathBy(path, '.').getValueByName("expend", open);
        return open;
    }
    // The names of the objects placed in the design's scene, as the design holds them.
    std::vector<std::string> placedObjects() const {
        std::vector<std::string> out;
        kiv::data::RecordRef objects;
        if (design->designRecord(objects) != RESULT_OK) return out;
        const kiv::data::Record& scene = objects.record().const_at(std::string("scene"));
        for (unsigned i = 0; scene.isValid() && i < scene.count(); ++i) {
            out.push_back(scene.const_at(i).keyword());
        }
        return out;
    }
    static int alive(const std::vector<IComponent*>& handlers) {
        int count = 0;
        for (IComponent* handler : handlers) count += handler != nullptr ? 1 : 0;
        return count;
    }

    UITreeViewImpl* tree = nullptr;
    UIEditorImpl* editor = nullptr;
    kiv::gui::IDesignWidget* design = nullptr;
};

TEST_F(UITreeTest, ActivatingAnEditorListsItsObjectsAndThreeAddsGiveOneRebuild) {
    ASSERT_EQ(tree->onEditorActivate(editorFeature(editor)), RESULT_OK);
    EXPECT_EQ(tree->currentDesignWidget(), editor->designWidget());
    EXPECT_EQ(tree->rebuildCount(), 1u);
    ASSERT_FALSE(topKeywords().empty());
    EXPECT_EQ(tree->nodeHandlers().size(), topKeywords().size());
    // The same editor again changes nothing.
    tree->onEditorActivate(editorFeature(editor));
    EXPECT_EQ(tree->rebuildCount(), 1u);
    for (int i = 0; i < 3; ++i) tree->onEditorAdd(editor->designWidget(), "scene.x");
    EXPECT_EQ(tree->rebuildCount(), 1u);
    runTurn();
    EXPECT_EQ(tree->rebuildCount(), 2u);
}

TEST_F(UITreeTest, AnEditorWithoutDesignKeepsTheTreeAndClosingTheShownOneEmptiesIt) {
    tree->onEditorActivate(editorFeature(editor));
    const std::vector<std::string> shown = topKeywords();
    const std::vector<IComponent*> handlers = tree->nodeHandlers();
    ASSERT_GT(alive(handlers), 0);
    // A script editor: no design widget behind its focus unit.
    tree->onEditorActivate(editorFeature(journal));
    EXPECT_EQ(topKeywords(), shown);
    EXPECT_EQ(tree->currentDesignWidget(), editor->designWidget());
    // Closing another editor leaves the tree.
    UIEditorImpl* other = openEditor(writeModule("other.jm", designertest::formWithGuid()));
    tree->onEditorDestroy(editorFeature(other));
    EXPECT_EQ(topKeywords(), shown);

    kiv::ComponentWeakHandle first(handlers.front());
    tree->onEditorDestroy(editorFeature(editor));
    EXPECT_TRUE(topKeywords().empty());
    EXPECT_EQ(tree->currentDesignWidget(), nullptr);
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_TRUE(tree->nodeHandlers().empty());
}

TEST_F(UITreeTest, OnlyTheShownDesignsSelectionSelectsANodeOnTheNextTurn) {
    UIEditorImpl* other = openEditor(writeModule("other.jm", designertest::formWithGuid()));
    tree->onEditorActivate(editorFeature(editor));
    const std::string path = topKeywords().front();
    tree->onEditorSelected(other->designWidget(), path);
    runTurn();
    EXPECT_TRUE(selected().empty());
    tree->onEditorSelected(editor->designWidget(), path);
    EXPECT_TRUE(selected().empty());
    runTurn();
    EXPECT_EQ(selected(), std::vector<std::string>{path});
}

TEST_F(UITreeTest, TheNodeHandlersServeLabelsCountsAndSelectionIntoTheDesign) {
    tree->onEditorActivate(editorFeature(editor));
    ASSERT_FALSE(tree->nodeHandlers().empty());
    auto* handler = kiv::grid::INodeHandler::cast(tree->nodeHandlers().front());
    ASSERT_NE(handler, nullptr);
    const std::string top = topKeywords().front();
    const kiv::data::Record& object = tree->treeRecord().const_at(0u).const_at(0u);
    int count = -1;
    handler->childCount(nullptr, top, count);
    EXPECT_EQ(count, static_cast<int>(object.count()));
    ASSERT_GT(object.count(), 0u);
    // The tree node view holds a node per object, the children in the design's order.
    auto* nodes = kiv::grid::ITreeNodeView::cast(tree->treeNodeView());
    ASSERT_NE(nodes, nullptr);
    count = -1;
    EXPECT_EQ(nodes->childNodeCount(top, count), RESULT_OK);
    EXPECT_EQ(count, static_cast<int>(object.count()));
    for (unsigned i = 0; i < object.count(); ++i) {
        int index = -1;
        EXPECT_EQ(nodes->nodeIndex(top + "." + object.const_at(i).keyword(), index), RESULT_OK);
        EXPECT_EQ(index, static_cast<int>(i)) << object.const_at(i).keyword();
    }
    // A childless object: its count is 0.
    const kiv::data::Record* leaf = &object;
    std::string path = top;
    while (leaf->count() > 0) {
        leaf = &leaf->const_at(0u);
        path += "." + leaf->keyword();
    }
    count = -1;
    handler->childCount(nullptr, path, count);
    EXPECT_EQ(count, 0);
    count = 7;
    handler->childCount(nullptr, top + ".noSuchObject", count);
    EXPECT_EQ(count, 7);
    // A selection in the tree selects in the design; the guard stops the way back.
    EXPECT_EQ(handler->nodeSelected(nullptr, top, {}), RESULT_OK);
}

// Both pages show the scene with the placed objects in the design's order, in the tree's
// record and in the node view.
TEST_F(UITreeTest, EachDesignPageShowsTheSceneAndItsObjectsInOrder) {
    const std::vector<std::string> placed = placedObjects();
    ASSERT_EQ(placed.size(), 2u);
    tree->onEditorActivate(editorFeature(editor));
    auto* nodes = kiv::grid::ITreeNodeView::cast(tree->treeNodeView());
    ASSERT_NE(nodes, nullptr);
    for (int page : {kiv::gui::IDesignWidget::kUiPage, kiv::gui::IDesignWidget::kModulePage}) {
        SCOPED_TRACE(page);
        design->setDesignViewType(page);
        tree->onEditorViewSwitch(static_cast<kiv::designer::DesignViewType>(page));
        runTurn();
        ASSERT_EQ(topKeywords(), std::vector<std::string>{"scene"});
        const kiv::data::Record& scene = tree->treeRecord().const_at(0u).const_at(0u);
        ASSERT_EQ(scene.count(), 2u);
        EXPECT_EQ(scene.const_at(0u).keyword(), placed[0]);
        EXPECT_EQ(scene.const_at(1u).keyword(), placed[1]);
        int count = -1;
        EXPECT_EQ(nodes->childNodeCount("scene", count), RESULT_OK);
        EXPECT_EQ(count, 2);
        int index = -1;
        EXPECT_EQ(nodes->nodeIndex("scene." + placed[1], index), RESULT_OK);
        EXPECT_EQ(index, 1);
        count = -1;
        EXPECT_EQ(nodes->childNodeCount("scene." + placed[0], count), RESULT_OK);
        EXPECT_EQ(count, 0);
    }
}

// A rename in the design shows on the next turn: the node under the new name, none under
// the old one.
TEST_F(UITreeTest, ARenamedObjectShowsUnderItsNewNameAfterTheTurn) {
    const std::vector<std::string> placed = placedObjects();
    ASSERT_FALSE(placed.empty());
    const std::string old = "scene." + placed.front();
    tree->onEditorActivate(editorFeature(editor));
    auto* nodes = kiv::grid::ITreeNodeView::cast(tree->treeNodeView());
    ASSERT_NE(nodes, nullptr);
    int index = -1;
    ASSERT_EQ(nodes->nodeIndex(old, index), RESULT_OK);
    ASSERT_EQ(design->renameItem(old, "caption"), RESULT_OK);
    tree->onEditorRenamed(editor->designWidget(), old, "scene.caption");
    runTurn();
    const kiv::data::Record& scene = tree->treeRecord().const_at(0u).const_at(0u);
    ASSERT_EQ(scene.count(), placed.size());
    EXPECT_EQ(scene.const_at(0u).keyword(), "caption");
    index = -1;
    EXPECT_EQ(nodes->nodeIndex("scene.caption", index), RESULT_OK);
    EXPECT_EQ(index, 0);
    EXPECT_NE(nodes->nodeIndex(old, index), RESULT_OK);
    auto* handler = kiv::grid::INodeHandler::cast(tree->nodeHandlers().front());
    ASSERT_NE(handler, nullptr);
    int count = -1;
    handler->childCount(nullptr, "scene.caption", count);
    EXPECT_EQ(count, 0);
}

// A rebuild leaves the tree as the user had it: the open nodes open, the selected node
// selected, a renamed one under its new name; a node the user closed stays closed.
TEST_F(UITreeTest, ARebuildKeepsTheOpenNodesAndTheSelectionAcrossARename) {
    const std::vector<std::string> placed = placedObjects();
    ASSERT_EQ(placed.size(), 2u);
    tree->onEditorActivate(editorFeature(editor));
    auto* nodes = kiv::grid::ITreeNodeView::cast(tree->treeNodeView());
    ASSERT_NE(nodes, nullptr);
    ASSERT_FALSE(isOpen("scene"));
    ASSERT_EQ(nodes->expandPath("scene"), RESULT_OK);
    const std::string old = "scene." + placed.front();
    ASSERT_EQ(nodes->selectNode(old, true), RESULT_OK);
    ASSERT_TRUE(isOpen("scene"));
    ASSERT_EQ(selected(), std::vector<std::string>{old});

    ASSERT_EQ(design->renameItem(old, "caption"), RESULT_OK);
    tree->onEditorRenamed(editor->designWidget(), old, "scene.caption");
    runTurn();
    EXPECT_EQ(tree->rebuildCount(), 2u);
    EXPECT_TRUE(isOpen("scene"));
    EXPECT_EQ(selected(), std::vector<std::string>{"scene.caption"});
    // Its handler's own turn changes nothing of it.
    runTurn();
    EXPECT_TRUE(isOpen("scene"));
    EXPECT_EQ(selected(), std::vector<std::string>{"scene.caption"});

    // Another object's rename leaves the selection where it is.
    const std::string second = "scene." + placed[1];
    ASSERT_EQ(design->renameItem(second, "confirm"), RESULT_OK);
    tree->onEditorRenamed(editor->designWidget(), second, "scene.confirm");
    runTurn();
    EXPECT_TRUE(isOpen("scene"));
    EXPECT_EQ(selected(), std::vector<std::string>{"scene.caption"});

    ASSERT_EQ(nodes->collapseNode("scene"), RESULT_OK);
    tree->onEditorAdd(editor->designWidget(), "scene.x");
    runTurn();
    EXPECT_FALSE(isOpen("scene"));
}

// The tree of another editor's design starts closed, whatever the last one showed.
TEST_F(UITreeTest, AnotherDesignsTreeTakesNothingOfTheLastOne) {
    tree->onEditorActivate(editorFeature(editor));
    auto* nodes = kiv::grid::ITreeNodeView::cast(tree->treeNodeView());
    ASSERT_NE(nodes, nullptr);
    ASSERT_EQ(nodes->expandPath("scene"), RESULT_OK);
    ASSERT_EQ(nodes->selectNode("scene", true), RESULT_OK);
    UIEditorImpl* other = openEditor(writeModule("other.jm", designertest::formWithGuid()));
    ASSERT_NE(other, nullptr);
    tree->onEditorActivate(editorFeature(other));
    EXPECT_EQ(tree->currentDesignWidget(), other->designWidget());
    EXPECT_FALSE(isOpen("scene"));
    EXPECT_TRUE(selected().empty());
}

TEST_F(UITreeTest, TheGridResizesItsColumns) {
    auto* nodes = kiv::grid::ITreeNodeView::cast(tree->treeNodeView());
    ASSERT_NE(nodes, nullptr);
    auto* grid = kiv::grid::IGrid::cast(nodes->grid());
    ASSERT_NE(grid, nullptr);
    bool resize = false;
    grid->supportResize(resize);
    EXPECT_TRUE(resize);
    ASSERT_NE(tree->focusUnit(), nullptr);
    std::wstring title;
    tree->title(title);
    EXPECT_EQ(title, L"UI对象树");
}

}  // namespace
