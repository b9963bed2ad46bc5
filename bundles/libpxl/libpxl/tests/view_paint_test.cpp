/*
 * Paints a view of a three-box drawing into an in-memory image and judges the result by single
 * pixels, by scanned rows and columns, or by comparison with a second image. The fixture sets the
 * view to scale 1 with its base at (60, 20), so a world point (x, y) lands on pixel (x + 60, y +
 * 20), and the expected positions follow from that sum unless a test moves the view. A test first
 * sets the operate mode, page settings or editor, then paints, then reads pixels. Run mode is
 * global state shared between tests, so the fixture resets it.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <cstdlib>
#include <functional>

#include "entity_testsupport.h"
#include "kx/base/runmode.h"
#include "kx/edit/ieditor.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/view/uiview.h"
#include "view_testsupport.h"

using kx::View;
using viewtest::ViewScene;

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;

QImage blankImage(const QColor& colour = Qt::white) {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Alpha is left out of the comparison, so two colours differing only in opacity count as near.
bool near(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// How many pixels differ by more than the tolerance in a channel.
int differingPixels(const QImage& a, const QImage& b, int tolerance) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!near(a.pixelColor(x, y), b.pixelColor(x, y), tolerance)) ++count;
    return count;
}

// Whether any pixel of the row (or column) between the bounds has the colour.
bool rowHas(const QImage& image, int y, int x0, int x1, const QColor& colour) {
    for (int x = x0; x <= x1; ++x)
        if (near(image.pixelColor(x, y), colour, 30)) return true;
    return false;
}
bool columnHas(const QImage& image, int x, int y0, int y1, const QColor& colour) {
    for (int y = y0; y <= y1; ++y)
        if (near(image.pixelColor(x, y), colour, 30)) return true;
    return false;
}

// The scene is a member, so its model, boxes and view exist before the constructor body configures
// the view, and they are still alive when the destructor body resets the run mode.
class ViewPaint : public ::testing::Test {
protected:
    ViewPaint() {
        view().onResize(QSize(kWidth, kHeight));
        view().setBase(QPointF(60, 20));
        view().setScale(1);
    }
    // The run mode outlives the fixture, so a test that switched it on would otherwise pass it on
    // to the next one.
    ~ViewPaint() override { kx::setRunMode(false); }

    View& view() { return *scene_.view; }

    QImage paint(const QColor& background = Qt::white) {
        QImage image = blankImage(background);
        QPainter painter(&image);
        view().draw(painter);
        return image;
    }

    // The page (0, 0)-(200, 150) with a grid inside margins of 10, a horizontal guide at y 100 and
    // a vertical one at x 300; on screen the page spans (60, 20)-(260, 170).
    void designPage() {
        view().page().enabled = true;
        view().page().size = QSizeF(200, 150);
        view().page().showGrid = true;
        view().page().gridSize = 50;
        view().page().gridColor = Qt::black;
        view().page().marginLeft = view().page().marginTop = 10;
        view().page().marginRight = view().page().marginBottom = 10;
        view().page().horizontalGuides = {100};
        view().page().verticalGuides = {300};
    }

    ViewScene scene_;
};

const QColor kFrame(80, 80, 80);
// The blue box (0, 0, 255) differs from this by 60 in red and green, beyond the tolerance of 30 in
// rowHas and columnHas, so a box is not mistaken for a guide.
const QColor kGuide(60, 60, 220);

}  // namespace

// Paints the boxes once through the view and once with a plain QPainter transform, then compares
// the images for three combinations of base, angle and scale.
TEST_F(ViewPaint, RunDrawingMatchesAHandPaintedScene) {
    kx::setRunMode(true);
    view().setOperateMode(View::OM_RUN);
    struct Case {
        QPointF base;
        double angle;
        double scale;
    };
    const Case cases[] = {{{60, 20}, 0, 1}, {{150, 40}, 30, 0.6}, {{300, 60}, -90, 0.7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        view().setBase(c.base);
        view().setAngle(c.angle);
        view().setScale(c.scale);
        const QImage painted = paint();

        QImage reference = blankImage();
        QPainter painter(&reference);
        QTransform transform;
        transform.translate(c.base.x(), c.base.y());
        // The sign is flipped because QTransform turns clockwise on screen for positive angles,
        // while the view's angle counts the other way. Points are scaled first, then rotated, then
        // moved: in the last case the red corner (10, 10) becomes (7, 7), then (-7, 7), and ends
        // at (293, 67).
        transform.rotate(-c.angle);
        transform.scale(c.scale, c.scale);
        painter.setTransform(transform);
        painter.setPen(Qt::NoPen);
        for (const viewtest::PaintedBox* box : {scene_.red, scene_.green, scene_.blue}) {
            painter.setBrush(box->colour);
            painter.drawRect(box->rect);
        }
        painter.end();
        // Up to 240 of the 120000 pixels may differ, which leaves room for edge pixels that round
        // differently. The check after it keeps two empty images from passing as a match.
        EXPECT_LE(differingPixels(painted, reference, 8), kWidth * kHeight / 500);
        EXPECT_GT(differingPixels(painted, blankImage(), 8), 1000) << "the boxes were painted";
    }
}

TEST_F(ViewPaint, DesignDecorationsFollowTheOperateMode) {
    designPage();
    struct Case {
        View::OperateMode mode;
        bool decorated;
    };
    for (const Case& c :
         {Case{View::OM_RUN, false}, Case{View::OM_BROWSE, true}, Case{View::OM_EDIT, true}}) {
        SCOPED_TRACE(c.mode);
        view().setOperateMode(c.mode);
        const QImage image = paint();
        // Pixel (160, 20) is the middle of the page's top edge, which runs from x 60 to 260.
        EXPECT_EQ(near(image.pixelColor(160, 20), kFrame, 10), c.decorated) << "page frame";
        // World y 100 is row 120. The scan starts at 270, past the page's right edge at 260, so
        // nothing inside the page can satisfy it.
        EXPECT_EQ(rowHas(image, 120, 270, 399, kGuide), c.decorated) << "horizontal guide";
        EXPECT_EQ(columnHas(image, 360, 180, 299, kGuide), c.decorated) << "vertical guide";
        // The drawing itself is painted in every mode.
        EXPECT_EQ(image.pixelColor(100, 50), QColor(255, 0, 0));
    }
}

TEST_F(ViewPaint, HiddenGuidesAndDraggedGuide) {
    designPage();
    view().page().showGuides = false;
    EXPECT_FALSE(rowHas(paint(), 120, 270, 399, kGuide));

    view().page().showGuides = true;
    view().page().guideDragging = true;
    view().page().guideOrientation = 2;
    // World x 320 is column 380, which no box reaches: the green one ends at 360.
    view().page().draggedGuidePosition = 320;
    const QImage image = paint();
    EXPECT_TRUE(columnHas(image, 380, 180, 299, QColor(200, 0, 0)));
    // A hovered index outside the lists is ignored.
    view().page().guideDragging = false;
    // Each guide list holds one entry, so only index 0 is valid; the paint that follows has to get
    // through 5 and 9.
    view().page().hoveredGuide = 5;
    view().page().snappedVerticalGuide = 9;
    paint();
}

TEST_F(ViewPaint, PageIsFilledUnlessAnImageLiesBehindIt) {
    designPage();
    view().page().showGrid = false;
    view().page().color = QColor(255, 255, 160);
    // Pixel (150, 160) is world (90, 140): on the page, below the red box and left of the green
    // one, so it shows the background.
    EXPECT_EQ(paint().pixelColor(150, 160), QColor(255, 255, 160));

    QImage cyan(4, 4, QImage::Format_ARGB32);
    cyan.fill(QColor(0, 255, 255));
    view().page().image = cyan;
    view().page().imageMode = View::BIM_VIEW;
    const QImage image = paint();
    EXPECT_EQ(image.pixelColor(150, 160), QColor(0, 255, 255)) << "outlined, not filled";
    EXPECT_TRUE(near(image.pixelColor(160, 20), kFrame, 10));
}

TEST_F(ViewPaint, ViewImagesStayPageImagesFollowThePage) {
    view().setOperateMode(View::OM_RUN);
    view().page().size = QSizeF(200, 150);
    QImage magenta(2, 2, QImage::Format_ARGB32);
    magenta.fill(QColor(255, 0, 255));
    view().page().image = magenta;
    const QColor m(255, 0, 255);

    view().page().imageMode = View::BIM_PAGE;
    QImage image = paint();
    // World (5, 5) is on the page but just outside the red box, which starts at (10, 10); pixel
    // (30, 10) lies left of and above the page.
    EXPECT_EQ(image.pixelColor(65, 25), m);
    EXPECT_EQ(image.pixelColor(30, 10), QColor(Qt::white));
    view().setOperateMode(View::OM_EDIT);
    // The pan shifts the page origin from pixel (60, 20) to (110, 70), so (65, 25) falls off the
    // page and (115, 75) is now world (5, 5).
    view().pan(QPointF(0, 0), QPointF(50, 50));
    view().setOperateMode(View::OM_RUN);
    image = paint();
    EXPECT_EQ(image.pixelColor(65, 25), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(115, 75), m);

    view().page().imageMode = View::BIM_VIEW;
    image = paint();
    EXPECT_EQ(image.pixelColor(5, 5), m);
    EXPECT_EQ(image.pixelColor(395, 5), m);
}

TEST_F(ViewPaint, NothingIsPaintedWithoutViewOrDrawing) {
    // An unusual colour compared with tolerance 0 reveals even a plain white or black background
    // fill.
    const QColor sentinel(1, 2, 3);
    QImage image = blankImage(sentinel);
    {
        QPainter painter(&image);
        View::none().draw(painter);
        View::none().drawThumbnail(painter);
        // Declared before the view that refers to it, so the model is destroyed after that view.
        kx::Model empty;
        View onEmpty(empty, nullptr);
        onEmpty.page().enabled = true;
        onEmpty.draw(painter);
        onEmpty.drawThumbnail(painter);
    }
    EXPECT_EQ(differingPixels(image, blankImage(sentinel), 0), 0);
}

TEST_F(ViewPaint, ThumbnailPaintsThePlainDrawingOnThePageColour) {
    designPage();
    view().page().color = QColor(200, 220, 240);
    // Starting from black shows that the thumbnail fills the whole image: the corner (399, 299) is
    // far outside the page and still takes the page colour.
    QImage image = blankImage(Qt::black);
    {
        QPainter painter(&image);
        view().drawThumbnail(painter);
    }
    EXPECT_EQ(image.pixelColor(160, 20), QColor(200, 220, 240)) << "no page frame";
    EXPECT_FALSE(rowHas(image, 120, 270, 399, kGuide));
    EXPECT_EQ(image.pixelColor(100, 50), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(399, 299), QColor(200, 220, 240));

    // With a fully transparent page colour the background becomes white instead of keeping the
    // black underneath.
    view().page().color = QColor(0, 0, 0, 0);
    image = blankImage(Qt::black);
    {
        QPainter painter(&image);
        view().drawThumbnail(painter);
    }
    EXPECT_EQ(image.pixelColor(399, 299), QColor(Qt::white));
}

// Each case lists pixels that must be dark and pixels that must stay pure white. For the circle,
// (41, 41) is about 12.7 from the centre and so outside the radius of 10, while a square's outline
// would pass close to it. Style 7 has no pixels to find and must leave its sample points white.
TEST_F(ViewPaint, PointMarkers) {
    struct Case {
        kx::EPointStyle style;
        std::vector<QPoint> painted;
        std::vector<QPoint> blank;
    };
    // Centre (50, 50), half size 10.
    const Case cases[] = {
        {kx::PS_CROSS, {{50, 42}, {42, 50}}, {{42, 42}, {58, 58}}},
        {kx::PS_XCROSS, {{42, 42}, {58, 42}}, {{50, 42}, {42, 50}}},
        {kx::PS_SQUARE, {{40, 50}, {50, 60}, {40, 40}}, {{50, 50}}},
        {kx::PS_CIRCLE, {{40, 50}, {50, 40}}, {{41, 41}, {50, 50}}},
        {kx::PS_TRIANGLE, {{50, 45}, {45, 59}}, {{42, 42}, {58, 42}}},
        {static_cast<kx::EPointStyle>(7), {}, {{50, 50}, {40, 40}, {50, 42}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        QImage image(100, 100, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setPen(QPen(Qt::black, 1));
            // Only the triangle is filled, so its inner points can be tested; a default QBrush
            // paints nothing, which keeps the centre of the square and circle white.
            painter.setBrush(c.style == kx::PS_TRIANGLE ? QBrush(Qt::black) : QBrush());
            view().drawPoint(painter, QPointF(50, 50), c.style, 10);
        }
        for (const QPoint& p : c.painted)
            EXPECT_LT(image.pixelColor(p).red(), 128) << p.x() << "," << p.y();
        for (const QPoint& p : c.blank)
            EXPECT_EQ(image.pixelColor(p), QColor(Qt::white)) << p.x() << "," << p.y();
    }
}

TEST_F(ViewPaint, OriginMarkerNeedsEditorFeaturesHandlerAndOption) {
    // Ten pixels right of the origin, on a row above the red box, whose top is at row 30.
    const QPoint onArrow(70, 20);  // the world origin is at (60, 20)
    EXPECT_EQ(paint().pixelColor(onArrow), QColor(Qt::white)) << "the default editor";

    entitytest::useTestEditor(view(), kx::IEditor::FeatureSelect);
    const QColor dark = paint().pixelColor(onArrow);
    EXPECT_LT(dark.red(), 160);
    // Black at 0.6 opacity over white gives 255 * 0.4 = 102, between the two limits; full opacity
    // would give 0.
    EXPECT_GT(dark.red(), 60) << "painted at 0.6 opacity";

    view().setMask(View::MaskOriginMarker, false);
    EXPECT_EQ(paint().pixelColor(onArrow), QColor(Qt::white));

    // A second view on the same model, with the same size, base and editor feature but a null
    // handler.
    View bare(scene_.model, nullptr);
    bare.onResize(QSize(kWidth, kHeight));
    bare.setBase(QPointF(60, 20));
    entitytest::useTestEditor(bare, kx::IEditor::FeatureSelect);
    QImage image = blankImage();
    {
        QPainter painter(&image);
        bare.draw(painter);
    }
    EXPECT_EQ(image.pixelColor(onArrow), QColor(Qt::white)) << "no handler, no marker";
}
