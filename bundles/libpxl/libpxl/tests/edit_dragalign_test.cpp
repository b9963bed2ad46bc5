// Alignment guides: a table of drags against three fixed boxes, the target collection and the
// painted guides.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <set>
#include <vector>

#include "entity_testsupport.h"
#include "kx/base/runmode.h"
#include "kx/edit/dragalign.h"
#include "kx/entity/dbinsert.h"
#include "kx/init.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/view/uiview.h"

namespace {

using entitytest::Box;
using kx::DragAlign;
using kx::SnapToEntity;

// A box that refuses to be an alignment target.
class ShyBox : public Box {
public:
    explicit ShyBox(const QRectF& rect) : Box(rect, nullptr, nullptr) {}
    // The entity itself decides; returning false keeps it out of the target list even though it is
    // in the block.
    bool onRequestAlign() override { return false; }
};

// Three boxes, one world unit per screen pixel:
//   a (100, 100)-(200, 150), b (400, 300)-(460, 400), c (106, 500)-(126, 520).
// Horizontal gaps: a|b (middle 300, width 200), c|b (middle 263, width 274); a and c overlap.
// Vertical gaps: a|b (middle 225, width 150), a|c (middle 325), b|c (middle 450, width 100).
class DragAlignTest : public ::testing::Test {
protected:
    // Boxes are appended in the order a, b, c, and the tests rely on targets() keeping it: index 0
    // is a, 1 is b and 2 is c when none of them is dragged.
    DragAlignTest() {
        kx::setRunMode(false);
        entitytest::ensureGuiApplication();
        block = new kx::BlockRef();
        model.attach(*block);
        a = add(new Box(QRectF(100, 100, 100, 50), nullptr, nullptr));
        b = add(new Box(QRectF(400, 300, 60, 100), nullptr, nullptr));
        c = add(new Box(QRectF(106, 500, 20, 20), nullptr, nullptr));
        view = std::make_unique<kx::View>(model, nullptr);
        // Cancels the DPI factor so that one world unit is one pixel. Tolerances and guide
        // overhangs are measured on screen, and the expected numbers hold only at this scale.
        view->setScale(kx::adjustByDpi(1));
        view->setBase(QPointF(0, 0));
    }
    ~DragAlignTest() override {
        // A view stores its drag mode in the configuration when it dies; later views read it.
        view->setDragMode(static_cast<SnapToEntity>(0x3000));
        view.reset();
    }

    template <class T>
    T* add(T* entity) {
        // A fatal assertion needs a function returning void, so a failed append is recorded here
        // and the test goes on.
        EXPECT_TRUE(block->append(entity, false));
        return entity;
    }

    // Starts a drag far from everything, with an entity outside the drawing as the dragged one.
    void start(DragAlign& align, unsigned mode) {
        // The mode must be in place before begin, which reads it to decide whether to collect
        // targets and build gaps.
        view->setDragMode(static_cast<SnapToEntity>(mode));
        // The list of dragged entities may not be empty, or begin would collect no targets at all.
        align.begin(*view, QRectF(700, 700, 10, 10), QPointF(705, 705), {&outside});
    }

    kx::Model model;
    kx::BlockRef* block = nullptr;
    Box* a = nullptr;
    Box* b = nullptr;
    Box* c = nullptr;
    // Never appended to the block, so dragging it removes none of a, b and c from the targets.
    Box outside{QRectF(700, 700, 10, 10), nullptr, nullptr};
    std::unique_ptr<kx::View> view;
};

// Checks the premise behind the coordinates in the tests below; if this fails, their failures say
// little about alignment.
TEST_F(DragAlignTest, ViewIsOneUnitPerPixel) {
    ASSERT_GT(kx::adjustByDpi(1), 0);
    EXPECT_DOUBLE_EQ(view->sizeOnScreen(1), 1.0);
    EXPECT_EQ(view->screenToWorld(QPointF(0, 0)), QPointF(0, 0));
}

struct DragCase {
    const char* what;
    // In the table, 0x1000 turns on edges, 0x2000 centre lines and 0x4000 centring in gaps; the
    // rows named "off without their bit" pin each one down.
    unsigned mode;
    QRectF rect;
    // Bits combine across directions: 0x81 is a left edge match (0x01) together with a vertical
    // gap match (0x80).
    unsigned expected;
    QPointF shift;  // corrected - point
};

TEST_F(DragAlignTest, DragsSnapByMode) {
    // Candidates within 6 pixels compete and the nearest wins: with left 103 and right 458, a's
    // left edge is 3 away and b's right edge 2, so the result is 0x04 and a shift of 2. Edges
    // match only their own kind: in the "wider than the gap" row the right edge 402 is 2 from b's
    // left edge 400, yet nothing snaps. The narrow row has its left edge at -4 and its centre at
    // 2, and both corrections apply: 4 - 2 = 2.
    const DragCase cases[] = {
        {"left edge on b's left", 0x3000, {402, 600, 20, 20}, 0x01, {-2, 0}},
        {"left edge, equal distance to a and c: a is earlier",
         0x1000,
         {103, 600, 40, 20},
         0x01,
         {-3, 0}},
        {"right edge strictly closer than left edge", 0x1000, {103, 600, 355, 20}, 0x04, {2, 0}},
        {"vertical centre line on a's", 0x2000, {143, 600, 20, 20}, 0x10, {-3, 0}},
        {"centre lines are off without their bit", 0x1000, {143, 600, 20, 20}, 0, {0, 0}},
        {"edges are off without their bit", 0x2000, {402, 600, 20, 20}, 0, {0, 0}},
        {"just beyond the tolerance", 0x3000, {407, 600, 20, 20}, 0, {0, 0}},
        {"exactly at the tolerance", 0x3000, {406, 600, 20, 20}, 0x01, {-6, 0}},
        {"top edge on b's top", 0x3000, {700, 302, 20, 20}, 0x02, {0, -2}},
        {"bottom edge on b's bottom", 0x3000, {700, 380, 20, 18}, 0x08, {0, 2}},
        {"horizontal centre line on a's", 0x3000, {700, 123, 20, 10}, 0x20, {0, -3}},
        {"edges in both directions", 0x3000, {402, 302, 20, 20}, 0x03, {-2, -2}},
        {"centred in the a|b gap", 0x7000, {277, 600, 40, 20}, 0x40, {3, 0}},
        {"gaps are off without their bit", 0x3000, {277, 600, 40, 20}, 0, {0, 0}},
        {"wider than the gap", 0x7000, {192, 600, 210, 20}, 0, {0, 0}},
        {"centred in the a|b vertical gap", 0x4000, {700, 218, 20, 20}, 0x80, {0, -3}},
        {"edge across, gap down", 0x7000, {402, 218, 20, 20}, 0x81, {-2, -3}},
        {"centre near x = 0, y search still runs", 0x3000, {-23, 302, 40, 20}, 0x102, {3, -2}},
        {"left edge on x = 0", 0x3000, {-4, 600, 40, 20}, 0x100, {4, 0}},
        {"narrow: centre and left edge both on x = 0 add up",
         0x3000,
         {-4, 600, 12, 20},
         0x100,
         {4 - 2, 0}},
        {"both axes: no entity search", 0x3000, {-3, -4, 40, 30}, 0x300, {3, 4}},
        {"mode 0 still snaps to the axes", 0, {-3, -4, 40, 30}, 0x300, {3, 4}},
        {"mode 0 finds no entity", 0, {402, 302, 20, 20}, 0, {0, 0}},
    };
    for (const DragCase& row : cases) {
        SCOPED_TRACE(row.what);
        DragAlign align;
        start(align, row.mode);
        const QPointF point(row.rect.center());
        // Starts at a value no row expects, so the rows with a zero shift also prove that onDrag
        // writes the point back when nothing snaps.
        QPointF corrected(-1, -1);
        const SnapToEntity result = align.onDrag(*view, row.rect, point, corrected);
        EXPECT_EQ(static_cast<unsigned>(result), row.expected);
        EXPECT_EQ(align.result(), result);
        EXPECT_NEAR(corrected.x() - point.x(), row.shift.x(), 1e-9);
        EXPECT_NEAR(corrected.y() - point.y(), row.shift.y(), 1e-9);
        // 0x155 gathers the bits that move x (0x01, 0x04, 0x10, 0x40, 0x100) and 0x2aa those that
        // move y. A result such as 0x81 must satisfy both queries.
        EXPECT_EQ(align.isHoriAlign(result), (row.expected & 0x155) != 0);
        EXPECT_EQ(align.isVertAlign(result), (row.expected & 0x2aa) != 0);
    }
}

TEST_F(DragAlignTest, EdgeGuideReachesBeyondBothRectangles) {
    DragAlign align;
    start(align, 0x3000);
    QPointF corrected;
    ASSERT_EQ(align.onDrag(*view, QRectF(402, 600, 20, 20), QPointF(0, 0), corrected), 0x01u);
    // The match points into the target list owned by align, so it is compared by address; slots
    // that did not snap stay null.
    EXPECT_EQ(align.match(DragAlign::MatchLeft), align.targets()[1].get());
    EXPECT_EQ(align.match(DragAlign::MatchCenterX), nullptr);
    // b spans y 300..400, the dragged rectangle 600..620; 16 pixels beyond both.
    EXPECT_EQ(align.xGuide()[0], QPointF(400, 284));
    EXPECT_EQ(align.xGuide()[1], QPointF(400, 636));

    // Same session without a new begin, so this drag has to replace the previous match. The centre
    // 128 moves to a's centre line at 125, and the guide runs from 100 - 16 = 84 to 720 + 16 =
    // 736.
    ASSERT_EQ(align.onDrag(*view, QRectF(700, 123, 20, 10), QPointF(0, 0), corrected), 0x20u);
    EXPECT_EQ(align.match(DragAlign::MatchCenterY), align.targets()[0].get());
    // a spans x 100..200.
    EXPECT_EQ(align.yGuide()[0], QPointF(84, 125));
    EXPECT_EQ(align.yGuide()[1], QPointF(736, 125));
}

TEST_F(DragAlignTest, GapGuideShowsBothSegmentsAndNeighbours) {
    DragAlign align;
    // Only gap centring is on, so no edge or centre line can win instead.
    start(align, 0x4000);
    QPointF corrected;
    ASSERT_EQ(align.onDrag(*view, QRectF(277, 600, 40, 20), QPointF(0, 0), corrected), 0x40u);
    // For a gap match the left and right slots hold the two neighbours, not targets whose left or
    // right edges were matched.
    EXPECT_EQ(align.match(DragAlign::MatchLeft), align.targets()[0].get());
    EXPECT_EQ(align.match(DragAlign::MatchRight), align.targets()[1].get());
    // Centred: 280..320 between a's right edge (200) and b's left edge (400), at y 610.
    const QPointF expected[] = {{200, 610}, {280, 610}, {320, 610},
                                {400, 610}, {200, 125}, {400, 350}};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(align.xGuide()[i], expected[i]) << i;
}

TEST_F(DragAlignTest, BeginCollectsTargetsAndGaps) {
    DragAlign align;
    view->setDragMode(static_cast<SnapToEntity>(0x7000));
    // Dragging a: it is no target, and the drag already sits on b's top edge.
    EXPECT_EQ(align.begin(*view, QRectF(700, 302, 20, 20), QPointF(), {a}), 0x02u);
    ASSERT_EQ(align.targets().size(), 2u);
    // With a excluded, b moves up to index 0 and c to index 1.
    EXPECT_EQ(align.targets()[0]->left, 400);
    EXPECT_EQ(align.targets()[0]->centerY, 350);
    EXPECT_EQ(align.targets()[1]->right, 126);
    // c|b horizontally, b|c vertically.
    ASSERT_EQ(align.horizontalGaps().size(), 1u);
    const DragAlign::Gap& h = *align.horizontalGaps()[0];
    // c ends at 126 and b starts at 400, so the middle is (126 + 400) / 2 = 263 and the width 400
    // - 126 = 274.
    EXPECT_EQ(h.middle, 263);
    EXPECT_EQ(h.width, 274);
    // first is the neighbour with the smaller coordinate, not the earlier target: here it is c, at
    // index 1.
    EXPECT_EQ(h.first, align.targets()[1].get());
    EXPECT_EQ(h.second, align.targets()[0].get());
    ASSERT_EQ(align.verticalGaps().size(), 1u);
    EXPECT_EQ(align.verticalGaps()[0]->middle, 450);
    EXPECT_EQ(align.verticalGaps()[0]->first, align.targets()[0].get());

    // All three: every pair apart in a direction makes a gap.
    EXPECT_TRUE(align.end());
    align.begin(*view, QRectF(700, 700, 1, 1), QPointF(), {&outside});
    EXPECT_EQ(align.targets().size(), 3u);
    // a and c share x 106..126, so that pair leaves no horizontal gap; vertically all three pairs
    // are apart.
    EXPECT_EQ(align.horizontalGaps().size(), 2u);
    EXPECT_EQ(align.verticalGaps().size(), 3u);
    // Without gap centring no gaps are built.
    view->setDragMode(static_cast<SnapToEntity>(0x3000));
    // There is no end() before this call: begin itself must drop the previous targets and gaps, or
    // the count would exceed 3.
    align.begin(*view, QRectF(700, 700, 1, 1), QPointF(), {&outside});
    EXPECT_EQ(align.targets().size(), 3u);
    EXPECT_TRUE(align.horizontalGaps().empty());
    EXPECT_TRUE(align.verticalGaps().empty());
}

TEST_F(DragAlignTest, BeginAnswersNothingWithoutModeOrDraggedEntities) {
    DragAlign align;
    view->setDragMode(static_cast<SnapToEntity>(0));
    // This rectangle is 2 units from b's left and top edges and would give 0x03 with a mode and a
    // dragged entity, so the zeros here come from the missing condition and not from distance.
    EXPECT_EQ(align.begin(*view, QRectF(402, 302, 20, 20), QPointF(), {&outside}), 0u);
    EXPECT_TRUE(align.targets().empty());
    view->setDragMode(static_cast<SnapToEntity>(0x3000));
    EXPECT_EQ(align.begin(*view, QRectF(402, 302, 20, 20), QPointF(), {}), 0u);
    EXPECT_TRUE(align.targets().empty());
}

TEST_F(DragAlignTest, RefusingEntitiesAndEmptyInsertsAreNoTargets) {
    add(new ShyBox(QRectF(600, 600, 10, 10)));
    auto* insert = static_cast<kx::DbInsert*>(kx::createObject("insert", nullptr));
    ASSERT_NE(insert, nullptr);
    // The insert has a position but no content, so it has no extent to align to.
    insert->setBase(QPointF(650, 650));
    add(insert);
    DragAlign align;
    start(align, 0x3000);
    EXPECT_EQ(align.targets().size(), 3u);
    QPointF corrected;
    // The left edge is 2 units from the refusing box at x = 600, well within tolerance, so a snap
    // here would mean that it was collected after all.
    EXPECT_EQ(align.onDrag(*view, QRectF(602, 800, 20, 20), QPointF(), corrected), 0u);
}

TEST_F(DragAlignTest, FrameEntitiesAlignByTheirMappedBounds) {
    auto* frame = add(new entitytest::Frame(QRectF(-5, -5, 10, 10)));
    frame->setBase(QPointF(600, 650));
    DragAlign align;
    start(align, 0x1000);
    ASSERT_EQ(align.targets().size(), 4u);
    // The frame's own rectangle is -5..5; its base shifts it to 600 - 5 = 595 on the left and 650
    // + 5 = 655 at the bottom.
    EXPECT_EQ(align.targets()[3]->left, 595);
    EXPECT_EQ(align.targets()[3]->bottom, 655);
    QPointF corrected;
    EXPECT_EQ(align.onDrag(*view, QRectF(597, 800, 20, 20), QPointF(), corrected), 0x01u);
    // The point passed in is the origin, so corrected equals the shift itself: 595 - 597 = -2.
    EXPECT_EQ(corrected, QPointF(-2, 0));
}

TEST_F(DragAlignTest, TargetsOutsideTheVisibleAreaAreIgnored) {
    // Set before start so that the whole session, including the collection in begin, sees the
    // small viewport.
    view->page().viewportSize = QSize(300, 300);  // b (400..460) is out of sight
    DragAlign align;
    start(align, 0x3000);
    QPointF corrected;
    EXPECT_EQ(align.onDrag(*view, QRectF(402, 600, 20, 20), QPointF(), corrected), 0u);
    // a lies inside the 300 by 300 area and still matches, which shows that the previous zero was
    // due to b being hidden and not to a dead session.
    EXPECT_EQ(align.onDrag(*view, QRectF(103, 600, 40, 20), QPointF(), corrected), 0x01u);
}

TEST_F(DragAlignTest, EndTellsWhetherTheLastDragSnapped) {
    DragAlign align;
    start(align, 0x3000);
    QPointF corrected;
    align.onDrag(*view, QRectF(402, 600, 20, 20), QPointF(), corrected);
    // end reports the last result and then clears it together with targets and matches, so a
    // caller has to take what it needs from them beforehand.
    EXPECT_TRUE(align.end());
    EXPECT_EQ(align.result(), 0u);
    EXPECT_TRUE(align.targets().empty());
    EXPECT_EQ(align.match(DragAlign::MatchLeft), nullptr);

    // The same object can start another session after end, and a drag that snaps nowhere must not
    // inherit the earlier true.
    start(align, 0x3000);
    EXPECT_EQ(align.onDrag(*view, QRectF(700, 600, 20, 20), QPointF(), corrected), 0u);
    EXPECT_FALSE(align.end());
}

// Paints the guides over black, in world coordinates (one unit per pixel).
QImage paintGuides(DragAlign& align, kx::View& view) {
    QImage image(800, 800, QImage::Format_ARGB32);
    // On black, any other colour is proof that draw painted there.
    image.fill(Qt::black);
    QPainter painter(&image);
    align.draw(painter, view);
    // Painting has to be finished before the image is handed to the caller.
    painter.end();
    return image;
}

bool isBlack(QRgb pixel) {
    return qRed(pixel) == 0 && qGreen(pixel) == 0 && qBlue(pixel) == 0;
}

TEST_F(DragAlignTest, DrawsTheMatchedRectanglesAndTheGuide) {
    DragAlign align;
    start(align, 0x3000);
    QPointF corrected;
    ASSERT_EQ(align.onDrag(*view, QRectF(402, 302, 20, 20), QPointF(), corrected), 0x03u);
    const QImage image = paintGuides(align, *view);
    // b is veiled and hatched; a stays untouched.
    EXPECT_FALSE(isBlack(image.pixel(430, 350)));
    EXPECT_TRUE(isBlack(image.pixel(150, 125)));
    // The vertical guide is red at x = 400 above b; the horizontal one blue at y = 300 left of b.
    int red = 0;
    int blue = 0;
    // Rows 286 to 297 lie between the guide's upper end at 300 - 16 = 284 and b's top edge at 300,
    // where the veil over b cannot add to the count. Three columns allow for the line landing a
    // pixel to either side.
    for (int y = 286; y < 298; ++y) {
        for (int x = 399; x <= 401; ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) > 150 && qBlue(p) < 100) ++red;
        }
    }
    // The same strip turned sideways: the horizontal guide starts at x = 384 and b at 400.
    for (int x = 386; x < 398; ++x) {
        for (int y = 299; y <= 301; ++y) {
            const QRgb p = image.pixel(x, y);
            if (qBlue(p) > 150 && qRed(p) < 100) ++blue;
        }
    }
    EXPECT_GT(red, 0);
    EXPECT_GT(blue, 0);

    // After end nothing is matched, so draw has to leave both b's fill and the guide's place
    // black.
    align.end();
    const QImage after = paintGuides(align, *view);
    EXPECT_TRUE(isBlack(after.pixel(430, 350)));
    EXPECT_TRUE(isBlack(after.pixel(400, 290)));
}

TEST_F(DragAlignTest, DrawsGapCentringInBothNeighbours) {
    DragAlign align;
    start(align, 0x4000);
    QPointF corrected;
    ASSERT_EQ(align.onDrag(*view, QRectF(277, 600, 40, 20), QPointF(), corrected), 0x40u);
    const QImage image = paintGuides(align, *view);
    EXPECT_FALSE(isBlack(image.pixel(150, 125)));
    EXPECT_FALSE(isBlack(image.pixel(430, 350)));
    // c is a target and borders the c|b gap, but it takes no part in the matched gap and must stay
    // unpainted.
    EXPECT_TRUE(isBlack(image.pixel(116, 510)));
    // A segment runs at y = 610 between a's right edge and the centred rectangle.
    bool segment = false;
    // Runs inside the segment from 200 to 280, clear of both ends. One lit pixel is enough, so the
    // test does not depend on the line's pattern.
    for (int x = 205; x < 275; ++x) segment = segment || !isBlack(image.pixel(x, 610));
    EXPECT_TRUE(segment);
}

}  // namespace
