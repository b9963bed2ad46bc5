// Painting the function model into an image.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "funcmodel_testsupport.h"

namespace {

using namespace fmtest;

class FuncModelPaint : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setUpStyle(); }

    FuncModelPaint() { model.canvasSize = QSize(800, 500); }

    QImage paint() {
        QImage image(model.canvasSize, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        model.paint(painter);
        return image;
    }

    ds::Model model{nullptr, nullptr};
};

TEST_F(FuncModelPaint, GridDotsOnlyWhileTheyAreThreePixelsApart) {
    const QColor background(240, 240, 240);
    model.zoom = 0.3;
    QImage image = paint();
    // Model point (500, 200) is past the interface column at both zooms; the dot's grey
    // (190) is blended by its scaled size.
    EXPECT_LT(image.pixelColor(150, 60).red(), 240);
    EXPECT_EQ(image.pixelColor(152, 62), background);
    model.zoom = 0.2;
    image = paint();
    EXPECT_EQ(image.pixelColor(100, 40), background);
}

TEST_F(FuncModelPaint, SelectedPartIsDrawnAboveAndWithItsCaptionColour) {
    Record definition("test.Box");
    ds::Component* lower = addPart(model, "a", definition, QRect(40, 10, 0, 0));
    ds::Component* upper = addPart(model, "b", definition, QRect(42, 10, 0, 0));
    const QPoint inBoth(10 * 43 + 5, 10 * 10 + 5);
    ASSERT_TRUE(QRect(10 * 40, 100, 10 * lower->rect.width(), 30).contains(inBoth));
    EXPECT_EQ(paint().pixelColor(inBoth), QColor(255, 255, 200)) << "b lies above a by name";
    lower->flags |= ds::Part::kSelected;
    model.selection.insert(lower);
    EXPECT_EQ(paint().pixelColor(inBoth), QColor(255, 240, 100));
    (void)upper;
}

TEST_F(FuncModelPaint, SelfPortIsAFilledCircleAboveTheTopEdge) {
    Record definition("test.Box");
    ds::Component* part = addPart(model, "a", definition, QRect(40, 20, 0, 0));
    const QImage image = paint();
    const int centre = 10 * (40 + part->rect.width() / 2);
    EXPECT_EQ(image.pixelColor(centre, 200 - 15), QColor(255, 255, 200)) << "inside the circle";
    EXPECT_EQ(image.pixelColor(centre, 200 - 5), QColor(100, 100, 100)) << "on the stem";
    EXPECT_EQ(image.pixelColor(centre + 8, 200 - 15), QColor(240, 240, 240)) << "outside";
}

TEST_F(FuncModelPaint, SequenceLabelSitsInAWhiteBoxOnTheLineMiddle) {
    auto* connector = new ds::Connector(&model);
    connector->from = QPoint(400, 300);
    connector->to = QPoint(700, 300);
    model.connectors.push_back(connector);
    const QColor white(255, 255, 255);
    EXPECT_NE(paint().pixelColor(550, 296), white) << "no label without a sequence";
    connector->setSequence(12);
    const QImage image = paint();
    const QRect text = ds::modelStyle().labelMetrics->boundingRect(QStringLiteral("12"));
    const int left = 550 - text.width() / 2 - 3;
    EXPECT_EQ(image.pixelColor(left + 1, 300 - text.height() / 2 + 1), white);
    EXPECT_EQ(image.pixelColor(550 + text.width() / 2 + 1, 300 + text.height() / 2 - 1), white);
    EXPECT_NE(image.pixelColor(left - 4, 296), white) << "outside the box";
    connector->setSequence(-4);
    EXPECT_EQ(connector->sequence, 0);
}

TEST_F(FuncModelPaint, InterfaceFeaturesStackBelowTheModuleFeature) {
    Record face("test.Face");
    addEntry(face, "signals", "s", signalOf("T"));
    ds::Feature* first = addInterface(model, "test.Face", face);
    ds::Feature* second = addInterface(model, "test.Face2", face);
    model.updateInterfaceArea();
    paint();
    const int h = model.moduleFeature.rect.height();
    EXPECT_EQ(model.moduleFeature.rect.topLeft(), QPoint(1, 6));
    EXPECT_EQ(first->rect.topLeft(), QPoint(1, h + 10));
    EXPECT_EQ(second->rect.top(), h + 10 + first->rect.height() + 1);
    EXPECT_EQ(first->rect.width(), model.interfaceAreaSize.width() - 4);
}

}  // namespace
