// Aligning and sizing the selection against its first node.

#include <QLayout>

#include "designer_testsupport.h"

namespace {

using designertest::DesignLayerTest;
using designertest::Props;
namespace ui = kiv::gui::ui;

// Adds two helpers to the design-layer fixture: one drops a button and gives it an exact
// rectangle, the other yields a position that can be compared between different parents.
class DesignArrangeTest : public DesignLayerTest {
protected:
    ui::Node* button(QWidget* parent, const QRect& geometry) {
        ui::Node* node = drop(parent, "kiv.gui.Button", "Button", geometry.topLeft());
        // drop is given only a position, so the full rectangle is set afterwards. A null node is
        // passed back for the caller to check.
        if (node != nullptr) node->widget()->setGeometry(geometry);
        return node;
    }
    QPoint onScreen(ui::Node* node) { return node->widget()->mapToGlobal(QPoint(0, 0)); }
};

// b is selected first and so is the reference. a moves from x 10 to 50. c sits in a box at x 200,
// so the same screen edge is 50 - 200 = -150 in its parent's coordinates.
TEST_F(DesignArrangeTest, AlignLeftLinesUpWithTheReferenceAcrossParents) {
    ui::Node* box = add("scene.box", "kiv.gui.WidgetContainer", "box");
    ASSERT_NE(box, nullptr);
    box->widget()->setGeometry(200, 100, 300, 300);
    ui::Node* a = button(&surface_, QRect(10, 10, 80, 24));
    ui::Node* b = button(&surface_, QRect(50, 200, 60, 30));
    ui::Node* c = button(box->widget(), QRect(30, 40, 70, 20));
    ASSERT_NE(c, nullptr);
    // The order of these calls matters: the first node selected becomes the reference, and each
    // later one joins the selection.
    layer_->select(b);
    layer_->select(a);
    layer_->select(c);
    ASSERT_TRUE(layer_->canArrangeSelection());
    ASSERT_TRUE(layer_->alignSelection(ui::DesignLayer::kLeftEdge));
    EXPECT_EQ(b->widget()->geometry(), QRect(50, 200, 60, 30)) << "the reference stays";
    EXPECT_EQ(onScreen(a).x(), onScreen(b).x());
    EXPECT_EQ(onScreen(c).x(), onScreen(b).x());
    EXPECT_EQ(c->widget()->pos(), QPoint(50 - 200, 40));
    EXPECT_EQ(a->widget()->size(), QSize(80, 24)) << "moved, not resized";
    EXPECT_TRUE(save_.enabled()) << "an arrangement that moved something is an edit";

    ASSERT_TRUE(layer_->alignSelection(ui::DesignLayer::kBottomEdge));
    // QRect counts its last pixel as the bottom, so b ends at 200 + 30 - 1 = 229 and a, 24 high,
    // has to start at 206. c is left out because its geometry is relative to the box.
    EXPECT_EQ(a->widget()->geometry().bottom(), b->widget()->geometry().bottom());
    ASSERT_TRUE(layer_->alignSelection(ui::DesignLayer::kRightEdge));
    EXPECT_EQ(a->widget()->geometry().right(), b->widget()->geometry().right());
}

// Moving the reference's own child, or a widget that a layout positions, makes no sense, so both
// kinds are passed over.
TEST_F(DesignArrangeTest, ChildrenOfTheReferenceAndLaidOutWidgetsAreSkipped) {
    ui::Node* box = add("scene.box", "kiv.gui.WidgetContainer", "box");
    ui::Node* row = add("scene.row", "kiv.gui.WidgetContainer", "row",
                        Props().with("LayoutType", "_type", 1).record);
    ui::Node* laidOut = add("scene.row.m", "kiv.gui.Button", "m");
    ASSERT_NE(laidOut, nullptr);
    box->widget()->setGeometry(100, 100, 200, 200);
    row->widget()->setGeometry(100, 350, 300, 60);
    // The layout runs now so that the button in it has its final geometry before that is recorded.
    // A later pass would otherwise look like a change made by the arrangement.
    row->widget()->layout()->activate();
    ui::Node* child = button(box->widget(), QRect(20, 20, 40, 20));
    layer_->select(box);
    layer_->select(child);
    EXPECT_FALSE(layer_->canArrangeSelection()) << "only a child of the reference";
    layer_->select(laidOut);
    EXPECT_FALSE(layer_->canArrangeSelection()) << "and one placed by a layout";
    const QRect laidOutBefore = laidOut->widget()->geometry();
    // Both calls return true although canArrangeSelection() said false: true does not mean that
    // something moved, and the save action is what tells whether an edit took place.
    ASSERT_TRUE(layer_->alignSelection(ui::DesignLayer::kTopEdge));
    ASSERT_TRUE(layer_->sameSizeSelection(true));
    EXPECT_EQ(child->widget()->geometry(), QRect(20, 20, 40, 20));
    EXPECT_EQ(laidOut->widget()->geometry(), laidOutBefore);
    EXPECT_FALSE(save_.enabled()) << "nothing changed";
}

// The argument chooses the dimension, true for width and false for height. a is the reference with
// 80 by 24, so b goes from 40 by 50 to 80 by 50 and then to 80 by 24.
TEST_F(DesignArrangeTest, SameWidthKeepsHeightsAndSameHeightKeepsWidths) {
    ui::Node* a = button(&surface_, QRect(10, 10, 80, 24));
    ui::Node* b = button(&surface_, QRect(10, 100, 40, 50));
    ASSERT_NE(b, nullptr);
    layer_->select(a);
    EXPECT_FALSE(layer_->sameSizeSelection(true)) << "one node is not enough";
    layer_->select(b);
    ASSERT_TRUE(layer_->sameSizeSelection(true));
    EXPECT_EQ(b->widget()->size(), QSize(80, 50));
    ASSERT_TRUE(layer_->sameSizeSelection(false));
    EXPECT_EQ(b->widget()->size(), QSize(80, 24));
    EXPECT_EQ(a->widget()->size(), QSize(80, 24));
    EXPECT_TRUE(save_.enabled());
}

}  // namespace
