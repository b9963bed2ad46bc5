// Grip sets: what each editor kind accepts, hit tests, drawing, and the brush grips that edit
// gradient fills.

#include <gtest/gtest.h>

#include <QConicalGradient>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <memory>
#include <string>
#include <vector>

#include "entity_testsupport.h"
#include "kx/edit/entitygrip.h"
#include "kx/entity/gripdrawable.h"
#include "kx/entity/grippoint.h"
#include "kx/value/attributes.h"
#include "kx/value/values.h"
#include "kx/view/viewdrawable.h"

namespace {

using kx::EntityGrip;
using kx::GripPoint;
using Index = kx::EntityGrip::Index;

// A helper figure that counts the live ones.
class CountedFigure : public kx::IGripDrawable {
public:
    // Changed only by the constructor and destructor, so reading 0 after a grip set has gone out
    // of scope proves that the set deleted the figures handed to it as raw pointers.
    static int alive;
    CountedFigure() { ++alive; }
    ~CountedFigure() override { --alive; }
    void draw(kx::View&, QPainter&) override {}
    void transform(const QMatrix&) override {}
};
int CountedFigure::alive = 0;

// Holds just what varies between test cases; onGetGripPoints adds the same tooltip, colour and
// size to each entry.
struct PlainGrip {
    GripPoint::Type type;
    QPointF point;
};

// A rectangle that offers the chosen plain grips, one helper figure and a gradient fill whose
// writes through the property "brush" are counted.
class Gripped : public entitytest::Box {
public:
    // The fill is bound to this entity at construction. A test that wants an unbound brush has to
    // clear that link itself with setObject(nullptr).
    explicit Gripped(const QRectF& rect, const QBrush& brush = QBrush())
        : entitytest::Box(rect, nullptr, nullptr), fill(brush, this) {}

    std::vector<PlainGrip> plain;
    bool figure = false;
    bool valueForm = false;  // the brush grip is added as a value that writes back
    kx::AttrBrush fill;
    // Raised in onSet before the value is checked, so a write carrying something other than a
    // brush counts as well.
    int brushWrites = 0;
    std::vector<kx::EntityEvent> events;

    kx::ValueBrush* brushValue() { return static_cast<kx::ValueBrush*>(fill.value()); }
    // Null for a solid or empty brush, so stops() may be called only while the fill holds a
    // gradient. The pointer leads into the current brush, so the tests fetch it again after each
    // edit instead of keeping it.
    const QGradient* gradient() const { return fill.brush().brush().gradient(); }
    QGradientStops stops() const { return gradient()->stops(); }

    bool onEvent(kx::EntityEvent event, const QPointF& point) override {
        events.push_back(event);
        return entitytest::Box::onEvent(event, point);
    }

protected:
    // The brush goes in first, yet it does not shift the plain grips: brushes are counted and
    // indexed on their own, so plain[0] is grip 0. The return value covers the plain grips alone,
    // not the brush or the figure.
    int onGetGripPoints(kx::IGripSet& grip) override {
        if (valueForm) {
            grip.append(brushValue(), "brush", L"Fill", true);
        } else {
            grip.append(fill, "brush", L"Fill");
        }
        for (const PlainGrip& g : plain) grip.append(g.type, g.point, L"tip", Qt::red, 17);
        // Ownership passes to the grip set with this call, even when the current editor refuses
        // figures; the entity keeps no pointer to delete.
        if (figure) grip.append(new CountedFigure);
        return static_cast<int>(plain.size());
    }
    // A brush write is counted and checked for convertibility but not stored, so what the tests
    // read back through gradient() does not come from here. Other property names go to the base
    // class.
    kx::RESULT onSet(const std::string& name, const kx::Variable& value,
                     kx::PropertyWriteReason reason) override {
        if (name != "brush") return entitytest::Box::onSet(name, value, reason);
        ++brushWrites;
        kx::KxBrush brush;
        if (!value.get(brush)) return kx::RES_ERROR;
        return kx::RES_SUCCESS;
    }
};

QBrush linearBrush(const QPointF& start, const QPointF& stop, const QGradientStops& stops) {
    QLinearGradient gradient(start, stop);
    gradient.setStops(stops);
    return QBrush(gradient);
}

// The positions go in first with a placeholder colour, then the second loop gives stop i the red
// value i * 40. Stops 0, 1 and 2 get 0, 40 and 80, which lets a test recognise a stop by its
// colour. Seven stops are the limit, since 7 * 40 exceeds 255.
QGradientStops stopsAt(std::initializer_list<double> positions) {
    QGradientStops stops;
    int shade = 0;
    for (double pos : positions) stops.append({pos, QColor(shade, 0, 0)});
    for (auto& stop : stops) stop.second = QColor(shade++ * 40, 0, 0);
    return stops;
}

std::vector<double> positionsOf(const QGradientStops& stops) {
    std::vector<double> positions;
    for (const auto& stop : stops) positions.push_back(stop.first);
    return positions;
}

void expectPositions(const QGradientStops& stops, const std::vector<double>& expected) {
    // ASSERT leaves only this helper, not the calling test. It is needed here because the loop
    // indexes stops by the length of the expected list.
    ASSERT_EQ(stops.size(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(stops[static_cast<int>(i)].first, expected[i], 1e-9) << i;
    }
}

class Grips : public ::testing::Test {
protected:
    Grips() { entitytest::ensureGuiApplication(); }
    // Runs while scene_ is still alive, because members are destroyed after the destructor body.
    // In BrushGrips the grip set and the entity are gone by then, as members of the derived class
    // go first.
    ~Grips() override { scene_.view.setEditor("DefaultEditor"); }

    void use(const std::string& editor) { entitytest::useEditor(scene_.view, editor); }

    entitytest::Scene scene_;
};

// ---- what each editor accepts

TEST_F(Grips, EachEditorKindSeesOnlyItsOwnHandles) {
    // The last three fields are the expected counts of plain grips, helper figures and brush
    // grips. The entity offers two, one and one of them in each round, so a 0 means the editor
    // refused that kind.
    struct Case {
        const char* editor;
        int plain;
        int helpers;
        int brushes;
    };
    const Case cases[] = {
        {"SelectEditor", 2, 1, 0},
        {"GripEditor", 2, 1, 0},
        {"FillEditor", 0, 0, 1},
        {"DefaultEditor", 0, 0, 0},
    };
    Gripped entity(QRectF(0, 0, 100, 50), linearBrush({0, 0}, {1, 1}, stopsAt({0, 1})));
    entity.plain = {{GripPoint::Node, {1, 2}}, {GripPoint::Node, {3, 4}}};
    entity.figure = true;
    for (const Case& c : cases) {
        use(c.editor);
        {
            // The inner block ends the grip set's life before the live figures are counted again;
            // without it the final check for 0 would still see the accepted figure.
            EntityGrip grip(scene_.view, &entity);
            grip.update();
            EXPECT_EQ(grip.count(), c.plain) << c.editor;
            EXPECT_EQ(grip.helperCount(), c.helpers) << c.editor;
            EXPECT_EQ(grip.brushCount(), c.brushes) << c.editor;
            EXPECT_EQ(CountedFigure::alive, c.helpers) << c.editor << ": refused figures go";
            EXPECT_EQ(grip.editorName(), c.editor);
        }
        EXPECT_EQ(CountedFigure::alive, 0) << c.editor;
    }
    // A test editor with every feature bit is still no select or grip editor.
    entitytest::useTestEditor(scene_.view, kx::IEditor::FeatureSelect | kx::IEditor::FeatureGrip);
    EntityGrip grip(scene_.view, &entity);
    grip.update();
    EXPECT_EQ(grip.count(), 0);
}

TEST_F(Grips, OnlyGradientsOfBoundBrushesBecomeBrushGrips) {
    use("FillEditor");
    Gripped solid(QRectF(0, 0, 10, 10), QBrush(Qt::red));
    EntityGrip grip(scene_.view, &solid);
    grip.update();
    EXPECT_EQ(grip.brushCount(), 0) << "a solid brush has nothing to edit";

    Gripped unbound(QRectF(0, 0, 10, 10), linearBrush({0, 0}, {1, 1}, stopsAt({0, 1})));
    // Cuts the link between brush and entity while leaving the gradient itself intact, so the
    // refusal below can only be due to the lost link.
    unbound.fill.brush().setObject(nullptr);
    EntityGrip none(scene_.view, &unbound);
    none.update();
    EXPECT_EQ(none.brushCount(), 0);

    // Outside the fill editor an untouched unit gradient is only fitted to the entity.
    use("SelectEditor");
    Gripped fitted(QRectF(0, 0, 100, 50), linearBrush({0, 0}, {1, 1}, stopsAt({0, 1})));
    EntityGrip select(scene_.view, &fitted);
    select.update();
    // The cast holds because the entity was built with a linear gradient. The unit end (1, 1)
    // scales with the 100 x 50 rectangle to (100, 50).
    const auto* linear = static_cast<const QLinearGradient*>(fitted.gradient());
    EXPECT_EQ(linear->finalStop(), QPointF(100, 50));
    EXPECT_EQ(fitted.brushWrites, 0);
    fitted.valueForm = true;
    // The first update already stretched the old gradient, so a new unit gradient is assigned;
    // otherwise there would be nothing left to fit and no write to count.
    fitted.fill = linearBrush({0, 0}, {1, 1}, stopsAt({0, 1}));
    select.update();
    EXPECT_EQ(fitted.brushWrites, 1) << "a value that writes back is written when fitted";
}

// ---- hit tests, tooltips, lifecycle

TEST_F(Grips, HitTestPrefersControlPointsAndFlagsAnchors) {
    use("GripEditor");
    Gripped entity(QRectF(0, 0, 40, 10));
    entity.plain = {
        {GripPoint::Node, {0, 0}},       {GripPoint::ControlPoint, {0, 0}},
        {GripPoint::AnchorEnd, {10, 0}}, {GripPoint::ControlPoint, {20, 0}},
        {GripPoint::AnchorEnd, {20, 0}}, {GripPoint::Node, {30, 0}},
        {GripPoint::Node, {30, 0}},
    };
    EntityGrip grip(scene_.view, &entity);
    grip.update();
    ASSERT_EQ(grip.count(), 7);
    struct Case {
        QPointF at;
        bool controls;
        int index;
        bool anchor;
    };
    // The tolerance applies to x and y separately: (31, -1) is about 1.41 away from the node at
    // (30, 0) and still hits, because each axis differs by just 1.
    const Case cases[] = {
        {{0, 0}, true, 1, false},         // the control point on the node wins
        {{0, 0}, false, 0, false},        // controls skipped
        {{10, 0}, false, 2, true},        // connector end
        {{20, 0}, true, 3, false},        // a control point before an end is no anchor
        {{20, 0}, false, 4, true},        // without controls the end itself
        {{30, 0}, false, 5, false},       // overlapping: the first appended
        {{31, -1}, false, 5, false},      // exactly the tolerance away in x and y
        {{31.001, 0}, false, -1, false},  // just outside
    };
    for (const Case& c : cases) {
        const Index hit = grip.hintTest(c.at, 1.0, c.controls);
        EXPECT_EQ(hit.index, c.index) << c.at.x() << "," << c.controls;
        // Plain grips have no parts, which a subIndex of -1 expresses; brush grips use 0 and up.
        EXPECT_EQ(hit.subIndex, -1);
        EXPECT_EQ(hit.isAnchor, c.anchor) << c.at.x() << "," << c.controls;
    }
    // The stored point is the queried position, not the grip's own (30, 0). The table's last entry
    // must stay a miss for this check to mean anything.
    EXPECT_EQ(grip.lastPoint(), QPointF(31, -1)) << "a miss keeps the last hit point";

    // A start value that no grip has, so the check below shows that the tooltip call replaced it
    // with the grip's position.
    QPointF at(99, 99);
    std::wstring text;
    ASSERT_TRUE(grip.getTooltip(Index{2, -1, true}, at, text));
    EXPECT_EQ(at, QPointF(10, 0));
    EXPECT_EQ(text, L"tip");
    // With seven grips the valid indices run from 0 to 6, so -1 and 7 test both sides of the
    // range.
    EXPECT_FALSE(grip.getTooltip(Index{-1, -1, false}, at, text));
    EXPECT_FALSE(grip.getTooltip(Index{7, -1, false}, at, text));

    // The fill editor hits no plain grips.
    use("FillEditor");
    // No update() follows the editor switch here, so the refusal has to hold for a set that was
    // filled under another editor.
    EXPECT_EQ(grip.hintTest({10, 0}, 1.0, true).index, -1);
}

TEST_F(Grips, ResetKeepsTheSameEntityAndUpdateForgetsAGoneOne) {
    use("SelectEditor");
    // Allocated by hand because the test deletes the entity while the grip set still refers to it.
    auto* entity = new Gripped(QRectF(0, 0, 10, 10));
    entity->plain = {{GripPoint::Node, {1, 1}}};
    EntityGrip grip(scene_.view, nullptr);
    EXPECT_TRUE(grip.reset(entity));
    grip.update();
    ASSERT_EQ(grip.count(), 1);
    // The false result means nothing changed: the grips collected by the last update() stay usable
    // without another one.
    EXPECT_FALSE(grip.reset(entity));
    EXPECT_EQ(grip.count(), 1) << "the same entity keeps its grips";
    EXPECT_TRUE(grip.is(entity));

    QPointF point(5, 6);
    // With subIndex -1 the move is passed on to the entity, whose base class records it as a pair
    // of grip index and target point.
    EXPECT_TRUE(grip.requestMoveGripPoint(Index{0, -1, false}, point, kx::GripDragMove));
    ASSERT_EQ(entity->calls.gripMoves.size(), 1u);
    EXPECT_EQ(entity->calls.gripMoves[0], std::make_pair(0, QPointF(5, 6)));
    grip.endDrag(scene_.view, point);
    // Comparing the whole list also shows that the move before the drop sent no event of its own.
    EXPECT_EQ(entity->events, std::vector<kx::EntityEvent>{kx::EntityEventGripDrop});

    delete entity;
    // Validity is lost with the deletion itself, before update() runs. The count is checked after
    // update(), and a move request on the emptied set is refused rather than passed on.
    EXPECT_FALSE(grip.isValid());
    grip.update();
    EXPECT_EQ(grip.count(), 0);
    EXPECT_FALSE(grip.requestMoveGripPoint(Index{0, -1, false}, point, kx::GripDragMove));
}

TEST_F(Grips, CopiedBrushGripSharesTheBrushOnly) {
    use("FillEditor");
    Gripped entity(QRectF(0, 0, 100, 50), linearBrush({0, 0}, {100, 0}, stopsAt({0, 1})));
    entity.valueForm = true;
    EntityGrip grip(scene_.view, &entity);
    grip.update();
    ASSERT_EQ(grip.brushCount(), 1);
    const GripPoint& original = *grip.brushAt(0);
    // Taken while the original grip already holds its reference, so the copy must raise it by
    // exactly one and give that one back.
    const unsigned refs = entity.brushValue()->refCount();
    {
        GripPoint copy(original);
        EXPECT_EQ(copy.brushRef(), entity.brushValue());
        EXPECT_EQ(entity.brushValue()->refCount(), refs + 1);
        EXPECT_TRUE(copy.helperPoints().empty());
        EXPECT_TRUE(copy.fieldName().empty());
        EXPECT_FALSE(copy.writeBack());
        EXPECT_EQ(copy.type(), GripPoint::Brush);
        // Turning the copy into a plain grip drops its brush reference at once, not just when the
        // copy is destroyed. The original keeps its helper points, field name and write-back flag.
        copy.set(GripPoint::Node, {1, 1}, L"n", 17);
        EXPECT_EQ(copy.brushRef(), nullptr);
        EXPECT_EQ(entity.brushValue()->refCount(), refs);
    }
    EXPECT_EQ(original.helperPoints().size(), 2u);
    EXPECT_EQ(original.fieldName(), "brush");
    EXPECT_TRUE(original.writeBack());
}

// ---- drawing

// The painted extent of one grip along a row through its centre.
struct Extent {
    int left = -1;
    int right = -1;
};

// Both ends of the range are included, and a pixel that is not pure white counts as painted. Gaps
// inside the figure go unnoticed, as only the outermost columns are kept; a row without paint
// leaves both at -1.
Extent rowExtent(const QImage& image, int row, int from, int to) {
    Extent extent;
    for (int x = from; x <= to; ++x) {
        if (image.pixelColor(x, row) == Qt::white) continue;
        if (extent.left < 0) extent.left = x;
        extent.right = x;
    }
    return extent;
}

TEST_F(Grips, GripsKeepTheirScreenSize) {
    use("GripEditor");
    // A scale other than 1 is needed for the size claim: the box size is still 5 here, and the
    // drawn grips are expected to be 5 pixels wide, not 10.
    scene_.view.setScale(2);
    ASSERT_EQ(scene_.view.gripBoxSize(), 5);
    Gripped entity(QRectF(0, 0, 100, 100));
    // Centres on pixel corners + 0.5 so that half sizes of 2.5 and 1.5 end on pixel edges.
    entity.plain = {{GripPoint::BasePoint, {20.5, 20.5}},
                    {GripPoint::AnchorEnd, {50.5, 20.5}},
                    {GripPoint::Node, {80.5, 20.5}},
                    {GripPoint::ControlPoint, {20.5, 60.5}}};
    EntityGrip grip(scene_.view, &entity);
    grip.update();
    for (const bool controls : {false, true}) {
        QImage image(100, 100, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            // Without a pen no outline is asked for, so the extents come from the filled shapes. A
            // node at 80.5 then covers 78 to 83, which is pixel columns 78 to 82.
            painter.setPen(Qt::NoPen);
            grip.draw(painter, controls);
        }
        const Extent base = rowExtent(image, 20, 10, 30);
        EXPECT_EQ(base.left, 18);  // circle of radius 2.5
        EXPECT_EQ(base.right, 22);
        // The centre of this pixel lies 2 away from the grip's centre on both axes, about 2.83 in
        // total. That is outside the radius of 2.5 but would be inside a square of the same half
        // size.
        EXPECT_EQ(image.pixelColor(18, 18), Qt::white) << "round, not square";
        const Extent anchor = rowExtent(image, 20, 40, 60);
        EXPECT_EQ(anchor.left, 49);  // square of half-size 1.5
        EXPECT_EQ(anchor.right, 51);
        const Extent node = rowExtent(image, 20, 70, 90);
        EXPECT_EQ(node.left, 78);  // square of half-size 2.5
        EXPECT_EQ(node.right, 82);
        EXPECT_EQ(image.pixelColor(80, 20), QColor(Qt::red)) << "filled with the grip colour";
        const Extent control = rowExtent(image, 60, 10, 30);
        if (controls) {
            EXPECT_EQ(control.left, 19);
            EXPECT_EQ(control.right, 21);
        } else {
            EXPECT_EQ(control.left, -1) << "control points only when asked";
        }
    }
}

TEST_F(Grips, HelperFiguresFollowTheMatrixAndDrawOverAHalo) {
    kx::GripLine line({0, 0}, {10, 0}, QPen(Qt::black, 1, Qt::DashLine));
    // A QPen of width 1 is not cosmetic by itself, so this shows that GripLine makes it so and the
    // line width does not grow with the view scale.
    EXPECT_TRUE(line.pen().isCosmetic());
    QMatrix matrix;
    matrix.translate(5, 5);
    line.transform(matrix);
    EXPECT_EQ(line.p1(), QPointF(5, 5));
    EXPECT_EQ(line.p2(), QPointF(15, 5));
    QPainterPath path({1, 1});
    path.lineTo(3, 3);
    kx::GripPath figure(path, QPen(Qt::blue));
    figure.transform(matrix);
    // The path ends at (3, 3), and the translation by (5, 5) takes it to (8, 8). The figure is
    // changed in place, so transforming it again would add up.
    EXPECT_EQ(figure.path().currentPosition(), QPointF(8, 8));

    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        line.draw(scene_.view, painter);
    }
    // Within the dash gaps the light halo shows on the black background.
    bool halo = false;
    // Background and pen are both black, so a pixel this bright can only belong to the halo. One
    // such pixel along the line is enough.
    for (int x = 5; x < 15; ++x) halo |= image.pixelColor(x, 5).red() > 100;
    EXPECT_TRUE(halo);
}

// ---- brush grips

class BrushGrips : public Grips {
protected:
    // A fill editor grip set on an entity at the origin of the given size and brush.
    EntityGrip& make(const QBrush& brush, const QRectF& rect = QRectF(0, 0, 100, 50),
                     bool valueForm = false) {
        // The editor has to be chosen before update(), because it decides which grips are
        // accepted; valueForm must be set by then too, since onGetGripPoints reads it. Calling
        // make() again destroys the previous grip set, so a reference returned earlier must not be
        // used any more. Tests that call it repeatedly go through grip_ afterwards.
        use("FillEditor");
        entity_ = std::make_unique<Gripped>(rect, brush);
        entity_->valueForm = valueForm;
        grip_ = std::make_unique<EntityGrip>(scene_.view, entity_.get());
        grip_->update();
        return *grip_;
    }
    // In stop order: entry 0 belongs to stop 0, which the index parts number as 1. A brush grip
    // must exist, as brushAt(0) is dereferenced unchecked.
    std::vector<QPointF> helpers() const {
        std::vector<QPointF> points;
        for (const auto& helper : grip_->brushAt(0)->helperPoints()) points.push_back(helper.point);
        return points;
    }
    // Part 0 is the control line or ring, and part n from 1 on is the helper point of stop n - 1.
    bool move(int part, const QPointF& to) {
        QPointF point = to;
        return grip_->requestMoveGripPoint(Index{0, part, false}, point, kx::GripDragMove);
    }
    const QLinearGradient& linear() const {
        return *static_cast<const QLinearGradient*>(entity_->gradient());
    }
    const QRadialGradient& radial() const {
        return *static_cast<const QRadialGradient*>(entity_->gradient());
    }

    std::unique_ptr<Gripped> entity_;
    // Declared after entity_, so it is destroyed first and the entity outlives the set that refers
    // to it.
    std::unique_ptr<EntityGrip> grip_;
};

void expectPoints(const std::vector<QPointF>& actual, const std::vector<QPointF>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x(), expected[i].x(), 1e-6) << i;
        EXPECT_NEAR(actual[i].y(), expected[i].y(), 1e-6) << i;
    }
}

TEST_F(BrushGrips, UnitGradientsAreFittedToTheEntity) {
    EntityGrip& grip = make(linearBrush({0, 0}, {1, 1}, stopsAt({0, 0.5, 1})));
    ASSERT_EQ(grip.brushCount(), 1);
    EXPECT_EQ(linear().start(), QPointF(0, 0));
    EXPECT_EQ(linear().finalStop(), QPointF(100, 50));
    // The helper points follow the fitted line: stop 0.5 lies halfway between (0, 0) and (100,
    // 50), at (50, 25).
    expectPoints(helpers(), {{0, 0}, {50, 25}, {100, 50}});
    EXPECT_EQ(grip.brushAt(0)->helperPoints()[1].color, QColor(40, 0, 0));
    EXPECT_EQ(entity_->brushWrites, 0) << "an attribute grip does not write back";

    make(linearBrush({0, 0}, {1, 1}, stopsAt({0, 1})), QRectF(0, 0, 100, 50), true);
    EXPECT_EQ(entity_->brushWrites, 1) << "a value grip writes the fitted brush back";

    QRadialGradient small(QPointF(0, 0), 1);
    small.setStops(stopsAt({0, 1}));
    make(QBrush(small), QRectF(0, 0, 3, 4));  // diagonal exactly 5
    // An entity this small leaves the unit gradient alone. At 30 x 40 the diagonal is 50, so the
    // next case gets half of it as radius, 25, around the centre (15, 20).
    EXPECT_EQ(radial().radius(), 1);
    EXPECT_EQ(radial().center(), QPointF(0, 0));

    make(QBrush(small), QRectF(0, 0, 30, 40));
    EXPECT_EQ(radial().radius(), 25);
    EXPECT_EQ(radial().center(), QPointF(15, 20));
    expectPoints(helpers(), {{15, 20}, {40, 20}});

    QConicalGradient conical(QPointF(0, 0), 90);
    conical.setStops(stopsAt({0, 0.25, 1}));
    make(QBrush(conical));
    // Stop 0 at the centre, the others on the ring of radius 50 from the gradient angle.
    expectPoints(helpers(), {{50, 25}, {0, 25}, {50, -25}});
}

TEST_F(BrushGrips, FocalRadialHelpersRunFromTheFocalPointThroughTheCentre) {
    QRadialGradient gradient(QPointF(50, 25), 20, QPointF(40, 25));
    gradient.setStops(stopsAt({0, 0.5, 1}));
    make(QBrush(gradient));
    // The ray from the focal point (40, 25) through the centre leaves the circle of radius 20 at
    // (70, 25). The stops divide that stretch, so 0.5 lands at 55, not halfway along the radius.
    expectPoints(helpers(), {{40, 25}, {55, 25}, {70, 25}});
}

TEST_F(BrushGrips, HitTestAndTooltipsNameTheParts) {
    EntityGrip& grip = make(linearBrush({0, 0}, {100, 0}, stopsAt({0, 0.5, 1})));
    struct Case {
        QPointF at;
        int part;
        const wchar_t* text;
        QPointF shownAt;
    };
    // A position that no helper point has: finding it unchanged shows that the tooltip call left
    // the cursor position alone, as it does for the control line.
    const QPointF cursor(-7, -7);
    // With a tolerance of 2, (1, 1) is near both the start point and the line, and the point wins.
    // Beside the line, 1.5 away still hits part 0 while 2.5 misses altogether.
    const Case cases[] = {
        {{1, 1}, 1, L"Fill : 起始点，可改变位置", {0, 0}},
        {{49, -1}, 2, L"Fill : 颜色控制点", {50, 0}},
        {{100, 0}, 3, L"Fill : 终止点，可改变位置", {100, 0}},
        {{30, 1.5}, 0, L"Fill : 控制线，可平移渐变位置，添加颜色控制点", cursor},
        {{30, 2.5}, -1, nullptr, cursor},
    };
    for (const Case& c : cases) {
        const Index hit = grip.hintTest(c.at, 2.0, false);
        EXPECT_EQ(hit.subIndex, c.part) << c.at.x();
        EXPECT_EQ(hit.index, c.part < 0 ? -1 : 0);
        QPointF at = cursor;
        std::wstring text;
        const bool shown = grip.getTooltip(Index{0, c.part, false}, at, text);
        EXPECT_EQ(shown, c.text != nullptr);
        if (!c.text) continue;
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(at, c.shownAt);
    }
    std::wstring text;
    QPointF at;
    EXPECT_FALSE(grip.getTooltip(Index{0, 4, false}, at, text)) << "above the helper count";

    // Radial and conical texts; their first point keeps the cursor position.
    QRadialGradient radial(QPointF(50, 25), 20);
    radial.setStops(stopsAt({0, 1}));
    make(QBrush(radial));
    at = cursor;
    ASSERT_TRUE(grip_->getTooltip(Index{0, 1, false}, at, text));
    EXPECT_EQ(text, L"Fill : 焦点，可改变焦点位置和颜色");
    EXPECT_EQ(at, cursor);
    ASSERT_TRUE(grip_->getTooltip(Index{0, 2, false}, at, text));
    EXPECT_EQ(text, L"Fill : 终止点，可调整填充作用半径");
    EXPECT_EQ(at, QPointF(70, 25));

    QConicalGradient conical(QPointF(50, 25), 0);
    conical.setStops(stopsAt({0, 1}));
    make(QBrush(conical));
    ASSERT_TRUE(grip_->getTooltip(Index{0, 0, false}, at, text));
    EXPECT_EQ(text, L"Fill : 控制线，添加颜色控制点");
    // The ring through the second helper point is part 0.
    EXPECT_EQ(grip_->hintTest({50, 75}, 1.0, false).subIndex, 0);
}

TEST_F(BrushGrips, LinearEndsSnapToMultiplesOf45Degrees) {
    struct Case {
        double angle;
        double expected;
    };
    // Being 1 or 1.5 degrees off a multiple of 45 snaps, while 138 is 3 degrees off 135 and stays
    // as dragged.
    const Case cases[] = {{136, 135}, {138, 138}, {-1.5, 0}};
    for (const Case& c : cases) {
        make(linearBrush({0, 0}, {100, 0}, stopsAt({0, 1})));
        const QPointF to = QPointF(100, 0) + kx::fromPolar(50, c.angle).p2();
        ASSERT_TRUE(move(1, to)) << c.angle;
        // Drawn from the fixed end to the dragged start, because the angle is the one seen from
        // the end that stays. The length of 50 shows that snapping turns the line without changing
        // the distance.
        const QLineF line(linear().finalStop(), linear().start());
        // QLineF::angle() runs from 0 to 360, so a result a rounding error below 0 would read as
        // almost 360; the shift brings it back next to 0.
        EXPECT_NEAR(line.angle() > 180 ? line.angle() - 360 : line.angle(), c.expected, 1e-9);
        EXPECT_NEAR(line.length(), 50, 1e-9);
        expectPoints(helpers(), {linear().start(), {100, 0}});
    }
}

TEST_F(BrushGrips, ControlLineIsRedExactlyInTheSnappingRange) {
    struct Case {
        double angle;
        bool red;
    };
    const Case cases[] = {{0, true}, {2, true}, {3, false}, {44, true}, {42, false}};
    for (const Case& c : cases) {
        const QPointF end = QPointF(10, 90) + kx::fromPolar(80, c.angle).p2();
        make(linearBrush({10, 90}, end, stopsAt({0, 1})), QRectF(0, 0, 100, 100));
        QImage image(100, 100, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            grip_->draw(painter, false);
        }
        bool red = false;
        // Samples the line between 15 and 65 of its 80 units, keeping clear of the helper points
        // at both ends. The low green limit excludes the white background, whose red is high too.
        for (double d = 15; d < 65; d += 0.5) {
            const QPointF p = QPointF(10, 90) + kx::fromPolar(d, c.angle).p2();
            const QColor color = image.pixelColor(p.toPoint());
            red |= color.red() > 200 && color.green() < 150;
        }
        EXPECT_EQ(red, c.red) << c.angle;
    }
}

TEST_F(BrushGrips, RadialFocalStaysInsideAndTheRadiusOutsideTheFocus) {
    QRadialGradient gradient(QPointF(50, 25), 20);
    gradient.setStops(stopsAt({0, 1}));
    make(QBrush(gradient));
    ASSERT_TRUE(move(1, {100, 25}));
    // The target is 50 away from the centre, so the focal point is held 0.01 inside the circle of
    // radius 20: 50 + 20 - 0.01 = 69.99.
    EXPECT_NEAR(radial().focalPoint().x(), 69.99, 1e-9);
    EXPECT_NEAR(radial().focalPoint().y(), 25, 1e-9);

    ASSERT_TRUE(move(1, {60, 25}));
    EXPECT_EQ(radial().focalPoint(), QPointF(60, 25));
    // The focal point is 10 from the centre and this target just 5, so the move is refused and the
    // radius kept. The next target is 30 away, straight below: only the distance counts, not the
    // direction.
    EXPECT_FALSE(move(2, {55, 25})) << "inside the focal distance";
    EXPECT_EQ(radial().radius(), 20);
    ASSERT_TRUE(move(2, {50, 55}));
    EXPECT_EQ(radial().radius(), 30);
}

TEST_F(BrushGrips, ConicalEndTurnsTheGradientAndTheRingIsFixed) {
    QConicalGradient gradient(QPointF(50, 25), 0);
    gradient.setStops(stopsAt({0, 1}));
    make(QBrush(gradient));
    // Straight above the centre means 90 degrees. The point is 25 away and so not on the ring, but
    // the direction alone sets the angle.
    ASSERT_TRUE(move(2, {50, 0}));
    EXPECT_NEAR(static_cast<const QConicalGradient*>(entity_->gradient())->angle(), 90, 1e-9);
    EXPECT_FALSE(move(0, {0, 0}));
}

TEST_F(BrushGrips, TranslationMovesByTheStepFromTheLastPoint) {
    EntityGrip& grip = make(linearBrush({0, 10}, {100, 10}, stopsAt({0, 0.5, 1})));
    // Needed for more than its result: the hit stores (30, 10) as the last point, and the first
    // move is measured from there. The steps are then (10, 10) and (5, 0), which takes the start
    // from (0, 10) to (15, 20).
    ASSERT_EQ(grip.hintTest({30, 10}, 1.0, false).subIndex, 0);
    ASSERT_TRUE(move(0, {40, 20}));
    ASSERT_TRUE(move(0, {45, 20}));
    EXPECT_EQ(linear().start(), QPointF(15, 20));
    EXPECT_EQ(linear().finalStop(), QPointF(115, 20));
    expectPoints(helpers(), {{15, 20}, {65, 20}, {115, 20}});
    EXPECT_EQ(grip.lastPoint(), QPointF(45, 20));
}

TEST_F(BrushGrips, InnerStopsSlideOnlyBetweenTheirNeighbours) {
    make(linearBrush({0, 0}, {100, 0}, stopsAt({0, 0.3, 0.6, 1})));
    // The foot of the perpendicular from (40, 30) is (40, 0), which is 0.4 of the line and lies
    // between the neighbours at 0 and 0.6. The refused moves below would give 0.7 and 0.399, each
    // beyond a neighbour.
    ASSERT_TRUE(move(2, {40, 30})) << "projected on the control line";
    expectPositions(entity_->stops(), {0, 0.4, 0.6, 1});
    EXPECT_FALSE(move(2, {70, 0})) << "past the next stop";
    EXPECT_FALSE(move(3, {39.9, 0})) << "past the previous stop";
    expectPositions(entity_->stops(), {0, 0.4, 0.6, 1});
    expectPoints(helpers(), {{0, 0}, {40, 0}, {60, 0}, {100, 0}});

    QConicalGradient conical(QPointF(50, 25), 0);
    conical.setStops(stopsAt({0, 0.5, 1}));
    make(QBrush(conical));
    ASSERT_TRUE(move(2, {50, 0})) << "a quarter turn";
    // The target is straight above the centre, 90 of 360 degrees from the gradient angle 0, so the
    // middle stop goes from 0.5 to 0.25.
    EXPECT_NEAR(entity_->stops()[1].first, 0.25, 1e-9);
}

TEST_F(BrushGrips, StopsAreAddedRemovedAndRecoloured) {
    // Helper points at (0, 0) and (50, 0): the control line ends at the last stop.
    EntityGrip& grip = make(linearBrush({0, 0}, {100, 0}, stopsAt({0, 0.5})));
    const Index line{0, 0, false};
    EXPECT_FALSE(grip.requestAddBrushColorStop(line, {40, 0}, Qt::green))
        << "no stop lies beyond the fraction 0.8";
    // The point is projected to (10, 0) and measured against the line between the helper points,
    // which is 50 long: 10 / 50 = 0.2. Adding works through part 0 alone; naming a stop, as tried
    // below, is refused.
    ASSERT_TRUE(grip.requestAddBrushColorStop(line, {10, 5}, Qt::green));
    expectPositions(entity_->stops(), {0, 0.2, 0.5});
    EXPECT_EQ(entity_->stops()[1].second, QColor(Qt::green));
    EXPECT_EQ(helpers().size(), 3u);
    EXPECT_FALSE(grip.requestAddBrushColorStop(Index{0, 1, false}, {10, 0}, Qt::green));

    double pos = 0;
    QColor color;
    ASSERT_TRUE(grip.getBrushColorStopByIndex(Index{0, 2, false}, pos, color));
    EXPECT_NEAR(pos, 0.2, 1e-9);
    EXPECT_EQ(color, QColor(Qt::green));
    // Part 0 is the line and has no colour, and part 4 is above the three stops present.
    EXPECT_FALSE(grip.getBrushColorStopByIndex(Index{0, 0, false}, pos, color));
    EXPECT_FALSE(grip.getBrushColorStopByIndex(Index{0, 4, false}, pos, color));

    ASSERT_TRUE(grip.requestSetBrushColorStop(Index{0, 3, false}, Qt::blue));
    EXPECT_EQ(entity_->stops()[2].second, QColor(Qt::blue));
    // The helper point carries its own copy of the colour, so the edit has to reach both it and
    // the gradient.
    EXPECT_EQ(grip.brushAt(0)->helperPoints()[2].color, QColor(Qt::blue));
    EXPECT_FALSE(grip.requestSetBrushColorStop(line, Qt::blue));

    EXPECT_FALSE(grip.requestRemoveBrushColorStop(Index{0, 1, false})) << "first stop";
    EXPECT_FALSE(grip.requestRemoveBrushColorStop(Index{0, 3, false})) << "last stop";
    ASSERT_TRUE(grip.requestRemoveBrushColorStop(Index{0, 2, false}));
    expectPositions(entity_->stops(), {0, 0.5});
    EXPECT_FALSE(grip.requestRemoveBrushColorStop(Index{0, 2, false})) << "two stops remain";
}

TEST_F(BrushGrips, EvenSpacingAndCentring) {
    EntityGrip& grip = make(linearBrush({0, 0}, {20, 0}, stopsAt({0.2, 0.3, 0.9})));
    const Index part{0, 0, false};
    ASSERT_TRUE(grip.setBrushColorPointToSameSpace(part));
    // The first stop keeps its 0.2; the others go to i / (n - 1), here 1 / 2 and 2 / 2.
    EXPECT_EQ(positionsOf(entity_->stops()), (std::vector<double>{0.2, 0.5, 1.0}));
    ASSERT_TRUE(grip.moveBrushToCenter(part));
    // The middle of the line moves from (10, 0) to the entity's centre (50, 25) while its length
    // of 20 stays. The first helper point is at 40 + 0.2 * 20 = 44, apart from the line's start.
    EXPECT_EQ(linear().start(), QPointF(40, 25));
    EXPECT_EQ(linear().finalStop(), QPointF(60, 25));
    expectPoints(helpers(), {{44, 25}, {50, 25}, {60, 25}});

    make(linearBrush({0, 0}, {20, 0}, stopsAt({0, 1})));
    EXPECT_FALSE(grip_->setBrushColorPointToSameSpace(part));

    QConicalGradient conical(QPointF(10, 10), 0);
    conical.setStops(stopsAt({0.1, 0.2, 0.9}));
    make(QBrush(conical), QRectF(0, 0, 100, 50), true);
    // Read after make(), so a write caused by setting up the grip does not disturb the count.
    const int writes = entity_->brushWrites;
    ASSERT_TRUE(grip_->setBrushColorPointToSameSpace(part));
    EXPECT_EQ(positionsOf(entity_->stops()), (std::vector<double>{0.1, 0.2, 0.9}));
    EXPECT_EQ(entity_->brushWrites, writes + 1) << "only rebuilt and written back";
}

TEST_F(BrushGrips, EveryEditWritesBackAValueGrip) {
    EntityGrip& grip =
        make(linearBrush({0, 0}, {100, 0}, stopsAt({0, 0.5, 1})), QRectF(0, 0, 100, 50), true);
    ASSERT_EQ(entity_->brushWrites, 0);
    // Sets the last point, so the translation below moves by (10, 0). The gradient does not have
    // unit size, which is why no fitting write came first.
    grip.hintTest({10, 0}, 1.0, false);
    ASSERT_TRUE(move(0, {20, 0}));
    EXPECT_EQ(entity_->brushWrites, 1);
    ASSERT_TRUE(move(3, {120, 0}));
    EXPECT_EQ(entity_->brushWrites, 2);
    ASSERT_TRUE(grip.requestSetBrushColorStop(Index{0, 2, false}, Qt::blue));
    EXPECT_EQ(entity_->brushWrites, 3);
    EXPECT_FALSE(move(2, {200, 0}));
    EXPECT_EQ(entity_->brushWrites, 3) << "a refused move writes nothing";
}

TEST_F(BrushGrips, BrushOperationsNeedTheFillFeature) {
    EntityGrip& grip = make(linearBrush({0, 0}, {100, 0}, stopsAt({0, 0.5, 1})));
    ASSERT_EQ(grip.brushCount(), 1);
    // There is no update() after the switch, so the brush grip collected before is still the one
    // addressed. Each request below would fit this three-stop gradient under the fill editor, so
    // the refusals come from the editor's features.
    use("SelectEditor");
    const Index part{0, 2, false};
    double pos = 0;
    QColor color;
    EXPECT_FALSE(grip.getBrushColorStopByIndex(part, pos, color));
    EXPECT_FALSE(grip.moveBrushToCenter(part));
    EXPECT_FALSE(grip.requestAddBrushColorStop(Index{0, 0, false}, {25, 0}, Qt::red));
    EXPECT_FALSE(grip.requestRemoveBrushColorStop(part));
    EXPECT_FALSE(grip.requestSetBrushColorStop(part, Qt::red));
    EXPECT_FALSE(grip.setBrushColorPointToSameSpace(part));
    EXPECT_EQ(positionsOf(entity_->stops()), (std::vector<double>{0, 0.5, 1}));
    EXPECT_EQ(linear().start(), QPointF(0, 0));

    use("FillEditor");
    EXPECT_FALSE(grip.moveBrushToCenter(Index{1, 0, false})) << "no such brush grip";
    EXPECT_TRUE(grip.moveBrushToCenter(Index{0, 0, false}));
}

}  // namespace
