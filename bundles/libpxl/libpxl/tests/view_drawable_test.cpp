/*
 * Exercises the drawables a view paints while points are picked or entities dragged, and the angle
 * helpers beside them. A test gives a drawable a base point with setStart and a cursor with
 * onPointMoved, lets the fixture paint it into a small white image, then reads pixels, path
 * elements or the state of Probe entities. Several results, such as a final displacement, appear
 * once the drawable is destroyed, so entities outlive it in an outer block.
 */
#include <QImage>
#include <QPainter>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "entity_testsupport.h"
#include "kx/view/viewdrawable.h"

using entitytest::Box;
using entitytest::expectNear;
using kx::ViewDrawable_Curve;
using kx::ViewDrawable_Entity;
using kx::ViewDrawable_EntityGrip;
using kx::ViewDrawable_Line;
using kx::ViewDrawable_Rect;

namespace {

// A box that remembers where the painter put its origin and which events it was told.
class Probe : public Box {
public:
    explicit Probe(const QRectF& rect) : Box(rect, nullptr, nullptr) {}
    std::vector<QTransform> paintedWith;
    std::vector<int> told;
    bool onEvent(kx::EntityEvent event, const QPointF& point) override {
        told.push_back(event);
        return Box::onEvent(event, point);
    }

protected:
    // Draws nothing, so ink on the image in a Probe test comes from elsewhere. One entry is added
    // per draw, which lets tests count paints as well as read the displacement.
    void onDraw(kx::View&, QPainter& painter) override {
        paintedWith.push_back(painter.transform());
    }
};

class Drawables : public ::testing::Test {
protected:
    Drawables() : image_(40, 40, QImage::Format_ARGB32) {
        entitytest::ensureGuiApplication();
        image_.fill(Qt::white);
    }

    // Paints the drawable with a black pen, as the view sets one; answers draw's result.
    bool paint(kx::IViewDrawable& drawable) {
        // Wipes the previous paint, so a drawable that refuses to draw leaves a blank image rather
        // than old pixels.
        image_.fill(Qt::white);
        QPainter painter(&image_);
        // A horizontal line of this width at y = 20 covers rows 19 and 20 fully, which is why
        // tests can expect pure black at (20, 20).
        painter.setPen(QPen(Qt::black, 2));
        painter.setBrush(Qt::NoBrush);
        return drawable.draw(scene_.view, painter);
    }
    bool blank() const {
        for (int y = 0; y < image_.height(); ++y)
            for (int x = 0; x < image_.width(); ++x)
                if (image_.pixel(x, y) != qRgb(255, 255, 255)) return false;
        return true;
    }
    QColor at(int x, int y) const { return QColor(image_.pixel(x, y)); }

    entitytest::Scene scene_;
    QImage image_;
};

TEST_F(Drawables, LinePaintsFromTheBasePointUntilReset) {
    ViewDrawable_Line line;
    EXPECT_FALSE(line.onPointMoved(QPointF(30, 30)));
    EXPECT_FALSE(paint(line));
    EXPECT_TRUE(blank());

    line.setStart(QPointF(5, 20));
    EXPECT_TRUE(line.onPointMoved(QPointF(35, 20)));
    EXPECT_TRUE(paint(line));
    EXPECT_EQ(at(20, 20), QColor(Qt::black));
    EXPECT_EQ(at(20, 5), QColor(Qt::white));

    line.setBoxMode(true);
    line.onPointMoved(QPointF(35, 35));
    EXPECT_TRUE(paint(line));
    // At x = 20 the diagonal from (5, 20) to (35, 35) passes y = 27.5, so a plain line would leave
    // this pixel black and blue would not exceed red.
    const QColor inside = at(20, 28);
    EXPECT_GT(inside.blue(), inside.red()) << "translucent blue box";
    EXPECT_NE(inside, QColor(Qt::white));

    line.reset();
    EXPECT_FALSE(line.boxMode());
    EXPECT_FALSE(line.onPointMoved(QPointF(1, 1)));
    EXPECT_FALSE(paint(line));
    EXPECT_TRUE(blank());
}

TEST_F(Drawables, RectIsNormalisedWhicheverWayItIsDragged) {
    ViewDrawable_Rect rect;
    EXPECT_FALSE(rect.onPointMoved(QPointF(1, 1)));
    rect.setStart(QPointF(10, 10));
    EXPECT_TRUE(rect.onPointMoved(QPointF(0, 20)));
    // From (10, 10) to (0, 20) the raw width is -10; normalising moves the left edge to 0 and
    // keeps both sizes positive.
    EXPECT_EQ(rect.rect(), QRectF(0, 10, 10, 10));
    EXPECT_TRUE(paint(rect));
    EXPECT_GT(at(5, 15).blue(), at(5, 15).red());
    EXPECT_EQ(at(25, 25), QColor(Qt::white));
    rect.reset();
    EXPECT_FALSE(paint(rect));
}

TEST_F(Drawables, CurvePathsFollowTheirRule) {
    // Two-point form: an S between exactly two points.
    ViewDrawable_Curve connection(QPen(Qt::black), true);
    connection.setStart(QPointF(0, 0));
    connection.add(QPointF(10, 10));
    QPainterPath path = connection.path();
    // Qt stores a cubic as three elements, so one move and one cubic make 4. Both control points
    // sit at the middle x, 5, each at the height of its own end, which gives the S.
    ASSERT_EQ(path.elementCount(), 4);
    EXPECT_EQ(QPointF(path.elementAt(1)), QPointF(5, 0));
    EXPECT_EQ(QPointF(path.elementAt(2)), QPointF(5, 10));
    EXPECT_EQ(QPointF(path.elementAt(3)), QPointF(10, 10));
    connection.add(QPointF(20, 0));
    EXPECT_TRUE(connection.path().isEmpty());

    // Spline form through three points: one move and two cubics.
    ViewDrawable_Curve spline(QPen(Qt::black), false);
    spline.setStart(QPointF(0, 0));
    spline.setStart(QPointF(99, 99));  // a later base point adds nothing
    spline.add(QPointF(10, 10));
    spline.add(QPointF(20, 0));
    path = spline.path();
    ASSERT_EQ(path.elementCount(), 7);
    EXPECT_TRUE(path.elementAt(0).isMoveTo());
    // These are a natural spline's control points: for y through 0, 10, 0 they are 5, 10 and then
    // 10, 5. Elements 2 and 4 mirror each other about (10, 10), so the join is smooth.
    expectNear(path.elementAt(1), QPointF(10.0 / 3, 5));
    expectNear(path.elementAt(2), QPointF(20.0 / 3, 10));
    expectNear(path.elementAt(4), QPointF(40.0 / 3, 10));
    expectNear(path.elementAt(5), QPointF(50.0 / 3, 5));
    expectNear(path.elementAt(6), QPointF(20, 0));

    // Two points without the flag: a straight cubic through the midpoint.
    ViewDrawable_Curve straight(QPen(Qt::black), false);
    straight.setStart(QPointF(0, 4));
    EXPECT_TRUE(straight.path().isEmpty());
    straight.add(QPointF(10, 4));
    path = straight.path();
    ASSERT_EQ(path.elementCount(), 4);
    EXPECT_EQ(QPointF(path.elementAt(1)), QPointF(5, 4));
    EXPECT_EQ(QPointF(path.elementAt(2)), QPointF(5, 4));
}

TEST_F(Drawables, CurvePreviewIncludesTheCursor) {
    ViewDrawable_Curve curve(QPen(Qt::black, 2), false);
    curve.setStart(QPointF(5, 20));
    EXPECT_FALSE(paint(curve)) << "no preview before the cursor moved";
    EXPECT_TRUE(curve.onPointMoved(QPointF(35, 20)));
    // The preview counts the cursor as one more point, so start and cursor give one cubic, while
    // path still has a single point and stays empty.
    EXPECT_EQ(curve.previewPath().elementCount(), 4);
    EXPECT_TRUE(curve.path().isEmpty()) << "the picked points alone";
    EXPECT_TRUE(paint(curve));
    EXPECT_EQ(at(20, 20), QColor(Qt::black));
    curve.reset();
    EXPECT_TRUE(paint(curve)) << "reset keeps the curve";
}

TEST_F(Drawables, MovedEntitiesLandDisplacedAndVisible) {
    Probe a(QRectF(0, 0, 10, 10));
    Probe b(QRectF(20, 0, 5, 5));
    {
        // Destroying a Move drawable is what writes the displacement into the entities, hence the
        // inner block and the checks after it.
        ViewDrawable_Entity drawable(ViewDrawable_Entity::Move);
        drawable.setStart(QPointF(0, 0));
        drawable.append(&a);
        drawable.append(&b);
        drawable.append(&a);
        drawable.append(nullptr);
        EXPECT_EQ(drawable.count(), 2u);
        drawable.setStart(QPointF(50, 50));  // ignored once entities are held
        EXPECT_FALSE(a.visible());
        EXPECT_TRUE(drawable.onPointMoved(QPointF(5, -5)));
        EXPECT_TRUE(paint(drawable));
        ASSERT_EQ(a.paintedWith.size(), 1u);
        EXPECT_EQ(a.paintedWith[0].map(QPointF(0, 0)), QPointF(5, -5));
        EXPECT_FALSE(a.visible()) << "shown only while painted";
    }
    EXPECT_EQ(a.rect, QRectF(5, -5, 10, 10));
    EXPECT_EQ(b.rect, QRectF(25, -5, 5, 5));
    EXPECT_TRUE(a.visible());
    EXPECT_TRUE(b.visible());
}

TEST_F(Drawables, RotationAppliedMatchesThePreview) {
    Probe a(QRectF(10, 0, 10, 2));
    QPointF previewed;
    {
        ViewDrawable_Entity drawable(ViewDrawable_Entity::Rotate);
        drawable.setStart(QPointF(5, 5));
        drawable.append(&a);
        drawable.onPointMoved(QPointF(5, -5));
        // The cursor is straight above the pivot (5, 5); y grows downward, so that is 90 degrees
        // counterclockwise.
        EXPECT_DOUBLE_EQ(drawable.angle(), 90);
        paint(drawable);
        ASSERT_EQ(a.paintedWith.size(), 1u);
        // The rect is still unrotated inside this block, so mapping its centre through the
        // recorded transform gives the place where the preview showed it.
        previewed = a.paintedWith[0].map(a.rect.center());
    }
    expectNear(a.rect.center(), previewed);
    // The centre starts at (15, 1), which is (10, -4) from the pivot; a quarter turn makes that
    // (-4, -10), so it lands on (1, -5).
    expectNear(a.rect.center(), QPointF(1, -5));
}

// Whatever way a preview ends without completing, its entities return whole.
TEST_F(Drawables, UnfinishedPreviewsPutEntitiesBack) {
    const QRectF where(3, 4, 10, 10);
    enum End { Cancel, ScaleMode, Exception };
    for (End end : {Cancel, ScaleMode, Exception}) {
        Probe a(where);
        try {
            ViewDrawable_Entity drawable(end == ScaleMode ? ViewDrawable_Entity::Scale
                                                          : ViewDrawable_Entity::Move);
            drawable.setStart(QPointF(2, 2));
            drawable.append(&a);
            drawable.onPointMoved(QPointF(30, 30));
            if (end == Cancel) {
                drawable.cancel();
                EXPECT_EQ(drawable.count(), 0u);
            }
            // Unwinding destroys the drawable before the handler runs, so its destructor has to
            // tell this from a normal end; applying the move would shift the box by (28, 28).
            if (end == Exception) throw std::runtime_error("command failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(a.rect, where) << end;
        EXPECT_TRUE(a.visible()) << end;
    }
}

TEST_F(Drawables, GripDrawableDragsTheChosenGrip) {
    entitytest::useEditor(scene_.view, "SelectEditor");
    Probe entity(QRectF(0, 0, 10, 10));
    ViewDrawable_EntityGrip drawable(scene_.view, &entity);
    EXPECT_EQ(drawable.grips().count(), 2);
    drawable.setStart(QPointF(1, 1));
    EXPECT_TRUE(drawable.onPointMoved(QPointF(4, 4))) << "no grip chosen: every move is taken";
    EXPECT_TRUE(entity.calls.gripMoves.empty());

    drawable.setGripIndex(1);
    // Choosing a grip sends the entity event 2 and reset sends 1, a pair that brackets the drag.
    EXPECT_EQ(entity.told, std::vector<int>{2});
    EXPECT_TRUE(drawable.onPointMoved(QPointF(6, 7)));
    ASSERT_EQ(entity.calls.gripMoves.size(), 1u);
    EXPECT_EQ(entity.calls.gripMoves[0].first, 1);
    EXPECT_EQ(entity.calls.gripMoves[0].second, QPointF(6, 7));
    EXPECT_TRUE(paint(drawable));
    EXPECT_EQ(entity.paintedWith.size(), 1u);
    EXPECT_FALSE(blank()) << "the line from the start";

    drawable.reset();
    EXPECT_EQ(entity.told, (std::vector<int>{2, 1}));
    EXPECT_EQ(drawable.entity(), nullptr);
    EXPECT_FALSE(paint(drawable));
    EXPECT_FALSE(drawable.onPointMoved(QPointF(8, 8)));

    // The callback takes over the moves once set.
    std::vector<QPointF> seen;
    drawable.setEntity(&entity,
                       [&](kx::DbObject* object, const QPointF& start, const QPointF& current) {
                           EXPECT_EQ(object, &entity);
                           seen = {start, current};
                           return false;
                       });
    EXPECT_FALSE(drawable.onPointMoved(QPointF(9, 9)));
    // The start (1, 1) dates from before the reset, so reset lets go of the entity yet keeps the
    // base point.
    EXPECT_EQ(seen, (std::vector<QPointF>{QPointF(1, 1), QPointF(9, 9)}));
    // Still the one move from before: with a callback set the entity itself gets no grip move, and
    // the callback's false becomes the answer.
    EXPECT_EQ(entity.calls.gripMoves.size(), 1u);
}

TEST_F(Drawables, GripDragEndsWhenTheDrawableGoesWithoutReset) {
    Probe entity(QRectF(0, 0, 10, 10));
    {
        ViewDrawable_EntityGrip drawable(scene_.view, &entity);
        drawable.setGripIndex(0);
        drawable.onPointMoved(QPointF(3, 3));
    }
    EXPECT_EQ(entity.told, (std::vector<int>{2, 1}));
    {
        // Once reset, destruction tells nothing more; a gone entity is not touched.
        auto* gone = new Probe(QRectF(0, 0, 1, 1));
        ViewDrawable_EntityGrip drawable(scene_.view, gone);
        drawable.setGripIndex(0);
        // Deleted while its grip is still held, so the move, the paint and the drawable's
        // destructor all meet an entity that no longer exists.
        delete gone;
        EXPECT_FALSE(drawable.onPointMoved(QPointF(1, 1)));
        EXPECT_FALSE(paint(drawable));
    }
}

TEST(DrawableGeometry, PolarLinesAndAngles) {
    // Angles run counterclockwise as in QLineF while y points down, so 90 degrees ends at y = -10.
    const QLineF up = kx::fromPolar(10, 90);
    EXPECT_NEAR(up.p2().x(), 0, 1e-12);
    EXPECT_NEAR(up.p2().y(), -10, 1e-12);
    const QLineF left = kx::fromPolar(2, 180);
    EXPECT_NEAR(left.p2().x(), -2, 1e-12);
    EXPECT_EQ(left.p1(), QPointF(0, 0));

    // Results lie from 0 up to but not including 360: -370 gains two turns and gives 350, 725.5
    // loses two and gives 5.5, and 360 becomes 0.
    const struct {
        double in, out;
    } angles[] = {{725.5, 5.5},  {-10, 350}, {-370, 350},    {360, 0},
                  {-0.5, 359.5}, {0, 0},     {359.9, 359.9}, {-720, 0}};
    for (const auto& c : angles) EXPECT_DOUBLE_EQ(kx::adjustAngle2(c.in), c.out) << c.in;
}

}  // namespace
