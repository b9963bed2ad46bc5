/*
 * Checks how a colour name resolves against the current theme and how KxColor, KxBrush and KxPen
 * carry the result, then how KxBrush fits unit gradients to a bound entity. The ThemeColorTest
 * cases share the process-wide theme, so they run through a fixture that resets it. The
 * KxBrushTest cases use no named colours and need no fixture; they build a brush, bind it with
 * setObject where geometry matters, call apply and read the gradient back from the Qt brush. The
 * last case calls transformBrush directly on plain Qt brushes.
 */
#include <gtest/gtest.h>

#include <QConicalGradient>
#include <QLinearGradient>
#include <QRadialGradient>

#include "kx/value/theme.h"
#include "kx/value/themecolor.h"
#include "value_testsupport.h"

namespace {

// The current theme is process-wide: every test here starts and ends with an empty theme.
class ThemeColorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset has to come before the append, since it would otherwise wipe the entry the
        // tests rely on. Each test therefore starts with one known name, "accent", mapped to
        // opaque green.
        kx::currentTheme().copyFrom(kx::Theme());
        kx::currentTheme().append("accent", QColor(0, 255, 0));
    }
    void TearDown() override { kx::currentTheme().copyFrom(kx::Theme()); }
};

TEST_F(ThemeColorTest, NamingAColourConsultsTheTheme) {
    // The theme supplies red, green and blue while the alpha comes from the colour passed in:
    // green with alpha 255 and red with alpha 128 give (0, 255, 0, 128).
    kx::KxColor translucent("accent", QColor(255, 0, 0, 128));
    EXPECT_EQ(translucent.color(), QColor(0, 255, 0, 128));
    EXPECT_EQ(translucent.name(), "accent");
    EXPECT_TRUE(translucent.themeItem().isValid());

    kx::KxColor opaque("accent", QColor(255, 0, 0));
    EXPECT_EQ(opaque.color(), QColor(0, 255, 0));

    // A name the theme lacks leaves the passed colour as it is, and the theme item is then
    // invalid.
    kx::KxColor unknown("missing", QColor(255, 0, 0));
    EXPECT_EQ(unknown.color(), QColor(255, 0, 0));
    EXPECT_FALSE(unknown.themeItem().isValid());

    // A stored colour does not follow later theme changes.
    kx::currentTheme().append("accent", QColor(0, 0, 255));
    EXPECT_EQ(opaque.color(), QColor(0, 255, 0));
}

TEST_F(ThemeColorTest, SetColorWithNames) {
    kx::KxColor color("accent", QColor(0, 0, 0));
    color.setColor("accent", QColor(255, 0, 0, 64));
    EXPECT_EQ(color.color(), QColor(0, 255, 0, 64));  // same name: only the alpha
    // An empty name drops the link to the theme, so the colour is taken exactly as given.
    color.setColor("", QColor(1, 2, 3));
    EXPECT_EQ(color.color(), QColor(1, 2, 3));
    EXPECT_TRUE(color.name().empty());
    color.setColor("accent", QColor(9, 9, 9, 10));
    EXPECT_EQ(color.color(), QColor(0, 255, 0, 10));

    // The name takes part in the comparison: both sides are the same green, but only one is called
    // "accent".
    EXPECT_NE(kx::KxColor("accent", QColor(0, 255, 0)), kx::KxColor(QColor(0, 255, 0)));
}

TEST_F(ThemeColorTest, BrushAndPenColours) {
    // Constructing from a Qt brush leaves the stored KxColor invalid and unnamed; setBrush is what
    // fills it in.
    kx::KxBrush brush(QBrush(Qt::red));
    EXPECT_FALSE(brush.kxcolor().color().isValid());
    EXPECT_TRUE(brush.kxcolor().name().empty());
    brush.setBrush(QBrush(Qt::red));
    EXPECT_EQ(brush.kxcolor().color(), QColor(Qt::red));

    kx::KxBrush gradient(QBrush(QLinearGradient(0, 0, 1, 1)));
    const QColor before = gradient.brush().color();
    // On a gradient brush the new colour is recorded in kxcolor only, and the Qt brush keeps its
    // previous colour.
    gradient.setColor(kx::KxColor(QColor(Qt::blue)));
    EXPECT_EQ(gradient.kxcolor().color(), QColor(Qt::blue));
    EXPECT_EQ(gradient.brush().color(), before);

    kx::KxBrush solid;
    // The KxColor argument wins over the colour inside the Qt brush, and "accent" has already
    // turned red into the theme's green.
    solid.setBrush(QBrush(Qt::SolidPattern), kx::KxColor("accent", QColor(Qt::red)));
    EXPECT_EQ(solid.brush().color(), QColor(0, 255, 0));

    kx::KxPen pen(QPen(Qt::red));
    EXPECT_FALSE(pen.kxcolor().color().isValid());
    // Unlike the gradient case above, the colour reaches the Qt pen too, including the alpha of
    // 100.
    pen.setColor(kx::KxColor("accent", QColor(0, 0, 0, 100)));
    EXPECT_EQ(pen.pen().color(), QColor(0, 255, 0, 100));
    EXPECT_EQ(pen.kxcolor().name(), "accent");
    kx::KxPen other = pen;
    EXPECT_EQ(other, pen);
    other.setPen(pen.pen());
    EXPECT_NE(other, pen);  // same Qt pen, colour without its name
}

TEST(KxBrushTest, ApplyFitsUnitGradientsToTheEntity) {
    valuetest::BoxEntity box(QRectF(10, 20, 100, 50));
    kx::KxBrush linear(QBrush(QLinearGradient(QPointF(0, 0), QPointF(1, 1))));
    EXPECT_FALSE(linear.apply());  // unbound
    // The binding is a bare address, so the box has to outlive its use by the brush.
    linear.setObject(&box);
    ASSERT_TRUE(linear.apply());
    // The cast is unchecked and holds because the brush was built from a linear gradient. Unit
    // coordinates map onto the bounds: (0, 0) goes to the corner (10, 20) and (1, 1) to (10 + 100,
    // 20 + 50).
    const auto* g = static_cast<const QLinearGradient*>(linear.brush().gradient());
    EXPECT_EQ(g->start(), QPointF(10, 20));
    EXPECT_EQ(g->finalStop(), QPointF(110, 70));
    EXPECT_FALSE(linear.apply());  // no longer a unit gradient

    QRadialGradient unit(QPointF(0, 0), 1);
    kx::KxBrush radial{QBrush(unit)};
    radial.setObject(&box);
    ASSERT_TRUE(radial.apply());
    const auto* r = static_cast<const QRadialGradient*>(radial.brush().gradient());
    // A unit radial gradient is centred on the bounds, (10 + 50, 20 + 25), and its radius is half
    // the diagonal, about 55.9, so the circle passes through the corners.
    EXPECT_EQ(r->center(), QPointF(60, 45));
    EXPECT_EQ(r->focalPoint(), QPointF(60, 45));
    EXPECT_DOUBLE_EQ(r->radius(), QLineF(10, 20, 110, 70).length() / 2);

    valuetest::BoxEntity small(QRectF(0, 0, 3, 4));  // diagonal exactly 5
    kx::KxBrush tooSmall{QBrush(unit)};
    tooSmall.setObject(&small);
    EXPECT_FALSE(tooSmall.apply());

    valuetest::PlainObject notAnEntity;
    kx::KxBrush onObject(QBrush(QLinearGradient(QPointF(0, 0), QPointF(1, 1))));
    // Binding succeeds for an object without bounds, but apply then has nothing to fit to and
    // reports false.
    onObject.setObject(&notAnEntity);
    EXPECT_FALSE(onObject.apply());
}

TEST(KxBrushTest, ApplyChangesOnlyItsOwnBrush) {
    valuetest::BoxEntity box(QRectF(10, 20, 100, 50));
    kx::KxBrush original(QBrush(QLinearGradient(QPointF(0, 0), QPointF(1, 1))));
    original.setObject(&box);
    // QBrush is implicitly shared, so apply must detach before it edits the gradient; otherwise
    // the original would also end at (110, 70) instead of (1, 1).
    kx::KxBrush copy(original);  // shares Qt's brush data
    ASSERT_TRUE(copy.apply());
    const auto* g = static_cast<const QLinearGradient*>(original.brush().gradient());
    EXPECT_EQ(g->finalStop(), QPointF(1, 1));
}

TEST(KxBrushTest, CopiesAndBindings) {
    // Allocated on the heap so that it can be destroyed while brushes still refer to it.
    auto* entity = new valuetest::BoxEntity(QRectF(0, 0, 1, 1));
    kx::KxBrush bound(QBrush(Qt::red));
    bound.setObject(entity);
    kx::KxBrush live(bound);
    EXPECT_TRUE(live.object().is(entity));
    delete entity;
    // Copying a brush whose object has died yields an unbound brush, whereas the source still
    // counts as bound. The two differ in is(nullptr): false for an empty reference, true for one
    // whose object is gone.
    kx::KxBrush dead(bound);
    EXPECT_FALSE(dead.object().isValid());
    EXPECT_FALSE(dead.object().is(nullptr));  // unbound: the empty reference
    EXPECT_TRUE(bound.object().is(nullptr));  // bound, object gone

    kx::KxBrush unbound;
    unbound = live;
    EXPECT_FALSE(unbound.object().isValid());
    EXPECT_EQ(unbound, live);  // the binding is not compared
}

TEST(KxBrushTest, AssignedGradientsShareNothingAndKeepTheirMatrix) {
    QBrush source{QRadialGradient(QPointF(1, 1), 1)};
    source.setTransform(QTransform::fromScale(2, 2));
    kx::KxBrush a{source};
    kx::KxBrush b;
    b = a;
    EXPECT_EQ(b, a);
    // Equality compares gradient contents, so two brushes with separate gradient objects can still
    // be equal.
    EXPECT_NE(b.brush().gradient(), a.brush().gradient());
    EXPECT_EQ(b.brush().transform(), QTransform::fromScale(2, 2));
}

TEST(KxBrushTest, TransformBrushMovesGradientGeometry) {
    QBrush radial{QRadialGradient(QPointF(1, 2), 10, QPointF(3, 4))};
    // Centre, focal point and radius are all mapped: scaling by 2 turns radius 10 into 20 and
    // focal point (3, 4) into (6, 8).
    kx::transformBrush(QTransform::fromScale(2, 2), radial);
    const auto* r = static_cast<const QRadialGradient*>(radial.gradient());
    EXPECT_EQ(r->radius(), 20);
    EXPECT_EQ(r->center(), QPointF(2, 4));
    EXPECT_EQ(r->focalPoint(), QPointF(6, 8));

    QBrush linear{QLinearGradient(QPointF(0, 0), QPointF(1, 0))};
    kx::transformBrush(QTransform().translate(5, 5), linear);
    const auto* l = static_cast<const QLinearGradient*>(linear.gradient());
    EXPECT_EQ(l->start(), QPointF(5, 5));
    EXPECT_EQ(l->finalStop(), QPointF(6, 5));

    QBrush conical{QConicalGradient(QPointF(1, 1), 0)};
    // With y pointing down, rotate(90) sends (1, 1) to (-1, 1) and turns clockwise on screen.
    // Gradient angles count anticlockwise, so 0 becomes -90, reported as 270; the tolerance
    // absorbs rounding.
    kx::transformBrush(QTransform().rotate(90), conical);
    const auto* c = static_cast<const QConicalGradient*>(conical.gradient());
    EXPECT_EQ(c->center(), QPointF(-1, 1));
    EXPECT_NEAR(c->angle(), 270, 1e-9);

    QBrush solid(Qt::red);
    // A brush without a gradient has no geometry to move and comes back unchanged.
    kx::transformBrush(QTransform::fromScale(2, 2), solid);
    EXPECT_EQ(solid, QBrush(Qt::red));
}

}  // namespace
