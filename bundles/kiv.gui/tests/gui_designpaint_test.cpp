// The design layer's painting, probed on an image: handle colours, the shading outside the
// scene and the grip's size label.

#include <QImage>
#include <QLayout>
#include <QMouseEvent>

#include "designer_testsupport.h"

namespace {

using designertest::DesignLayerTest;
using designertest::Props;
namespace ui = kiv::gui::ui;

class DesignPaintTest : public DesignLayerTest {
protected:
    // The image has the layer's size, so a point in layer coordinates is also the pixel to probe.
    QImage painted() {
        QImage image(layer_->size(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels. Cleared first, a pixel the layer leaves alone reads
        // as alpha 0, which the tests check for.
        image.fill(Qt::transparent);
        // Without DrawWindowBackground in the flags, no widget background fills the pixels that
        // should stay transparent.
        layer_->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
};

TEST_F(DesignPaintTest, TheReferenceHandleIsRedFreeHandlesDarkBlueManagedGrey) {
    ui::Node* first = drop(&surface_, "kiv.gui.Button", "Button", QPoint(100, 100));
    ui::Node* second = drop(&surface_, "kiv.gui.Button", "Button", QPoint(300, 100));
    ui::Node* row = add("scene.row", "kiv.gui.WidgetContainer", "row",
                        Props().with("LayoutType", "_type", 1).record);
    ui::Node* managed = add("scene.row.m", "kiv.gui.Button", "m");
    ASSERT_NE(managed, nullptr);
    row->widget()->setGeometry(100, 300, 300, 100);
    // Applies the layout now rather than on a later event, so m has its final place before it is
    // painted and probed.
    row->widget()->layout()->activate();
    // Each select adds to the selection, and the node selected first stays the reference.
    layer_->select(first);
    layer_->select(second);
    layer_->select(managed);
    const QImage image = painted();
    const QPoint a = first->widget()->geometry().topLeft();
    const QPoint b = second->widget()->geometry().topLeft();
    // m sits inside row, so its own geometry would be relative to row and not to the surface.
    const QPoint m = managed->widget()->mapTo(&surface_, QPoint(0, 0));
    // The top middle of the reference node is blue too: only its top left corner is probed as red.
    const int midX = first->widget()->geometry().center().x();
    EXPECT_EQ(image.pixelColor(a), QColor(200, 0, 0));
    EXPECT_EQ(image.pixelColor(midX, a.y()), QColor(0, 0, 150));
    EXPECT_EQ(image.pixelColor(b), QColor(0, 0, 150));
    EXPECT_EQ(image.pixelColor(m), QColor(150, 150, 150));
    EXPECT_EQ(image.pixelColor(a + QPoint(20, 10)).alpha(), 0) << "inside is not painted";
}

TEST_F(DesignPaintTest, TheAreaOutsideTheSceneIsShaded) {
    // The probes below hold only for these sizes: x from 640 or y from 480 is outside the scene.
    ASSERT_EQ(layer_->size(), QSize(800, 600));
    ASSERT_EQ(layer_->designSize(), QSize(640, 480));
    const QImage image = painted();
    const struct {
        QPoint at;
        int alpha;
    } probes[] = {{{700, 10}, 80}, {{799, 478}, 80}, {{10, 490}, 80}, {{799, 599}, 80},
                  {{10, 10}, 0},   {{600, 400}, 0},  {{641, 10}, 104}};  // the shadow line
    for (const auto& probe : probes) {
        EXPECT_EQ(image.pixelColor(probe.at).alpha(), probe.alpha)
            << probe.at.x() << "," << probe.at.y();
    }
}

TEST_F(DesignPaintTest, TheSizeLabelShowsOnlyWithNothingSelected) {
    // This is (649, 466), right of the scene, where shading alone gives alpha 80.
    const QPoint label(640 + 9, 480 - 14);
    // Four pixels inside the scene's bottom right corner, which activates the grip.
    QMouseEvent hover(QEvent::MouseMove, QPoint(636, 476), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    layer_->mouseMove(layer_->rootNode(), &hover);
    ASSERT_TRUE(layer_->isGripActive());
    const QColor shown = painted().pixelColor(label);
    EXPECT_GT(shown.alpha(), 150) << "the dark label box";
    ui::Node* node = drop(&surface_, "kiv.gui.Button", "Button", QPoint(10, 10));
    layer_->select(node);
    EXPECT_EQ(painted().pixelColor(label).alpha(), 80) << "only the outside shading";
}

}  // namespace
