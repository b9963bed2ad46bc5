// The kept pictures and shaped texts of the gauge and text entities: what a paint from them
// shows against the same paint drawn directly, at several scales, moves and pixel ratios, and
// after a property changed.

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QTransform>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kx/value/variable.h"
#include "libpxlent/entities/circlescaleline.h"
#include "libpxlent/entities/gaugewatch.h"
#include "libpxlent/entities/paintcache.h"
#include "libpxlent/entities/scaleline.h"
#include "libpxlent/entities/text.h"
#include "object_testsupport.h"
#include "shape_testsupport.h"

namespace {

using kx::Variable;

// Where and how an entity is painted.
struct Placement {
    // Applied about the entity's own origin, before the turn and the move.
    double scale = 1;
    // In logical pixels of the image, so it means the same spot at any pixel ratio. A fraction
    // here puts the entity between whole pixels.
    QPointF at{60, 60};
    // Device pixels for each logical pixel. It enlarges the image, not the coordinates.
    double ratio = 1;
    // In degrees, as QPainter::rotate takes it; positive values turn clockwise.
    double turn = 0;
    // The middle of the entity's left edge goes to `at` instead of its origin.
    bool leftEdge = false;
};

// The side of the test images in logical pixels.
constexpr int kCacheImageSize = 240;

// A white image with the entity painted as a view paints it, through the kept pictures or not.
QImage paintCached(kx::DbEntity& entity, kx::View& view, const Placement& place, bool cached) {
    // The switch is global, not per entity, so it is set for this paint and turned on again at the
    // end whatever was asked for. A direct paint also drops what the entity had kept.
    kx::paintcache::setEnabled(cached);
    // At a ratio of 1.5 the image is 360 device pixels wide, but painter coordinates still run
    // from 0 to 240 because the ratio is set on the image before painting.
    const int side = static_cast<int>(kCacheImageSize * place.ratio);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(place.ratio);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is returned, since an image should not
        // be handed on while a painter is still active on it.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The last transform applies first: a point is scaled, then turned, then moved. With scale
        // 2, no turn and a position of (60, 60), the entity's point (10, 0) lands on (80, 60).
        painter.translate(place.at);
        painter.rotate(place.turn);
        painter.scale(place.scale, place.scale);
        if (place.leftEdge) {
            // This move comes after the scale and so is in entity units, as the bounds are. It
            // brings the middle of the left edge to the painter's origin, which is already at the
            // wanted spot.
            const QRectF bounds = entity.boundRect();
            painter.translate(-bounds.left(), -bounds.center().y());
        }
        entity.draw(view, painter);
    }
    kx::paintcache::setEnabled(true);
    return image;
}

// Pixels of the images that differ beyond what antialiased edges account for: channels further
// apart than 24.
int differing(const QImage& a, const QImage& b) {
    // The paints are made in a premultiplied format, so both are converted to plain ARGB before
    // their channels are compared.
    return shapetest::differingPixels(a.convertToFormat(QImage::Format_ARGB32),
                                      b.convertToFormat(QImage::Format_ARGB32), 24);
}

// The same within an antialiasing tolerance, and something was drawn at all: at most one pixel
// in 50 of the drawn ones differs (a glyph may land a fraction of a pixel apart).
void expectSamePaint(const QImage& direct, const QImage& cached, const std::string& what) {
    // Ink is counted in the direct paint, which is the reference. Asking for more than 20 pixels
    // keeps two blank images from passing as equal. The limit is a whole-number division: 1000
    // drawn pixels allow 20 differences, fewer than 50 allow none.
    const int ink = shapetest::nonWhitePixels(direct.convertToFormat(QImage::Format_ARGB32));
    EXPECT_GT(ink, 20) << what;
    EXPECT_LE(differing(direct, cached), ink / 50) << what << " (" << ink << " drawn)";
}

// A direct paint, then two kept ones (the first fills the cache, the second draws from it),
// both compared with the direct one.
void expectCachedLikeDirect(kx::DbEntity& entity, kx::View& view, const Placement& place,
                            const std::string& what) {
    // The order matters. The direct paint comes first and leaves nothing kept, so the next one has
    // to fill the cache and only the third can draw from it.
    const QImage direct = paintCached(entity, view, place, false);
    const QImage filling = paintCached(entity, view, place, true);
    const QImage kept = paintCached(entity, view, place, true);
    expectSamePaint(direct, filling, what + ", filling");
    expectSamePaint(direct, kept, what + ", kept");
}

// The value is set before setUp runs, so a case can replace it, as the change of value to 81 does.
std::unique_ptr<kx::DbEntity> gaugeOf(const std::function<void(kx::DbObject&)>& setUp) {
    auto dial = objecttest::make<kx::DbGaugeWatch>("gaugewatch");
    dial->set("value", Variable(37.0));
    if (setUp) setUp(*dial);
    return dial;
}

// A text whose box a first paint has sized to it.
std::unique_ptr<kx::DbEntity> textOf(const std::function<void(kx::DbObject&)>& setUp) {
    // setUp may replace the sample text, which mixes Latin letters, a superscript and Chinese
    // characters.
    auto text = objecttest::make<kx::DbText>("text");
    text->set("text", Variable("Flow 42.5 m³/h 流量"));
    if (setUp) setUp(*text);
    entitytest::Scene scene;
    // One pixel is enough, because only the effect of drawing on the text's box matters here. The
    // painter is declared after the image, so it is destroyed first.
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    text->draw(scene.view, painter);
    return text;
}

// Creates an entity by class name, for classes whose C++ type the caller doesn't need; the pipe is
// built through it too. It answers null if the class can't be created or is no entity.
std::unique_ptr<kx::DbEntity> scaleOf(const char* className,
                                      const std::function<void(kx::DbObject&)>& setUp) {
    std::unique_ptr<kx::DbObject> object(kx::createObject(className, nullptr));
    auto* entity = dynamic_cast<kx::DbEntity*>(object.get());
    if (!entity) return nullptr;
    // Ownership is given up only after the cast succeeded. In the failing case above, the object
    // is still held and gets deleted on return.
    object.release();
    if (setUp) setUp(*entity);
    return std::unique_ptr<kx::DbEntity>(entity);
}

// Nodes are added through a command, not a property, so each call extends the pipe by one point.
void addNode(kx::DbObject& pipe, const QPointF& at) {
    Variable point;
    point.set(at);
    pipe.command("add", point);
}

// A bent pipe with a face, a rounded start, an outline and a dashed flow.
std::unique_ptr<kx::DbEntity> pipeOf(const std::function<void(kx::DbObject&)>& setUp) {
    // The nodes run 40 to the right, 40 down and 35 to the right, which gives two bends. setUp
    // runs last, so it can replace a pen set here or add a fifth node.
    return scaleOf("pipe", [&setUp](kx::DbObject& o) {
        o.set("width", Variable(12.0));
        for (const QPointF& p : {QPointF(5, 10), QPointF(45, 10), QPointF(45, 50), QPointF(80, 50)})
            addNode(o, p);
        o.set("facewidth", Variable(static_cast<long long>(30)));
        o.set("startRadiusRate", Variable(static_cast<long long>(3)));
        o.set("pen", Variable(kx::KxPen(QPen(QColor(0, 0, 120), 1.5))));
        o.set("antPen", Variable(kx::KxPen(QPen(Qt::white, 2, Qt::DashLine))));
        if (setUp) setUp(o);
    });
}

// Sized in points, so the pixel size follows the device's resolution, in contrast to a pixel-size
// font. Fractions such as 13.5 are kept.
QFont pointFont(double points, bool underline) {
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSizeF(points);
    font.setUnderline(underline);
    return font;
}

// Holds a maker and not an entity, so each use gets a new one with nothing kept. Tests also call
// it twice to get two equal entities.
struct EntityCase {
    const char* name;
    std::function<std::unique_ptr<kx::DbEntity>()> make;
};

// The entities that three of the tests below run through. A case added here must draw more than 20
// pixels at each of their placements, or expectSamePaint fails.
std::vector<EntityCase> entityCases() {
    return {
        {"default gauge", [] { return gaugeOf(nullptr); }},
        {"gauge with a long title, a narrow sweep and decimals",
         [] {
             // The maximum of 2.5 is set after the value of 37, so this dial is also painted with
             // a value beyond its range.
             return gaugeOf([](kx::DbObject& o) {
                 o.set("title", Variable("Pressure of the second feed line"));
                 o.set("startAngle", Variable(static_cast<long long>(100)));
                 o.set("endAngle", Variable(static_cast<long long>(20)));
                 o.set("precision", Variable(static_cast<long long>(2)));
                 o.set("maxValue", Variable(2.5));
             });
         }},
        {"half-transparent gauge",
         [] {
             // The opacity is set after the gauge is made, because setUp only receives a DbObject
             // and setOpacity is called on the entity.
             auto dial = gaugeOf(nullptr);
             dial->setOpacity(static_cast<char>(128));
             return dial;
         }},
        {"text", [] { return textOf(nullptr); }},
        {"text in a point-size font",
         [] {
             return textOf(
                 [](kx::DbObject& o) { o.set("font", Variable(pointFont(13.5, false))); });
         }},
        {"underlined text",
         [] {
             return textOf([](kx::DbObject& o) { o.set("font", Variable(pointFont(11, true))); });
         }},
        {"outlined text",
         [] { return textOf([](kx::DbObject& o) { o.set("outline", Variable(true)); }); }},
        {"tick ring", [] { return scaleOf("circlescaleline", nullptr); }},
        {"tick ring with ticks and numbers outside",
         [] {
             // Ticks and numbers outside the ring reach beyond its circle, so a kept picture cut
             // to the circle would lose them.
             return scaleOf("circlescaleline", [](kx::DbObject& o) {
                 o.set("tickPosition", Variable(static_cast<long long>(1)));
                 o.set("majorLineWidth", Variable(2.0));
                 o.set("numFont", Variable(pointFont(10, false)));
             });
         }},
        {"horizontal ruler", [] { return scaleOf("hscaleline", nullptr); }},
        {"ruler with black labels",
         [] {
             return scaleOf("hscaleline", [](kx::DbObject& o) {
                 o.set("labelColor", Variable(kx::KxColor(QColor(0, 0, 0))));
             });
         }},

        {"pipe", [] { return pipeOf(nullptr); }},
        {"pipe with a thick mitred outline",
         [] {
             // Replaces the 1.5 wide pen from pipeOf. Mitred corners of a 5 wide line stick out
             // further than half its width, so a kept picture needs enough room around the pipe.
             return pipeOf([](kx::DbObject& o) {
                 o.set("pen", Variable(kx::KxPen(QPen(QBrush(QColor(200, 0, 0)), 5, Qt::SolidLine,
                                                      Qt::SquareCap, Qt::MiterJoin))));
             });
         }},
        {"vertical ruler with labels on the near side",
         [] {
             return scaleOf("vscaleline", [](kx::DbObject& o) {
                 o.set("tickPosition", Variable(static_cast<long long>(0)));
                 o.set("unit", Variable("mm"));
             });
         }},
    };
}

class PaintCacheTest : public ::testing::Test {
protected:
    void SetUp() override { entitytest::ensureGuiApplication(); }
    // Turns the global switch on again even when a test was left early, so that one test can't
    // change how the next one paints.
    void TearDown() override { kx::paintcache::setEnabled(true); }
    entitytest::Scene scene;
};

// A picture is kept and drawn again only on a raster device, at full opacity, for an area;
// elsewhere each paint draws directly on the painter.
TEST_F(PaintCacheTest, APictureIsKeptOnlyWhereItIsUsable) {
    // One situation and whether a picture should be kept in it. The first row meets all the
    // conditions and each other row breaks a single one.
    struct Case {
        const char* what;
        bool raster;
        double opacity;
        QRectF area;
        bool kept;
    };
    const QRectF area(0, 0, 20, 10);
    const Case cases[] = {{"raster", true, 1, area, true},
                          {"recording", false, 1, area, false},
                          {"half opaque", true, 0.5, area, false},
                          {"empty area", true, 1, QRectF(0, 0, 0, 10), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kx::RasterLayer layer;
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPicture recording;
        QPainter painter;
        // A QPicture records drawing commands and has no pixels, so it stands for a device that is
        // not raster.
        ASSERT_TRUE(c.raster ? painter.begin(&image) : painter.begin(&recording));
        // A picture of another area kept before goes.
        const QRectF before(0, 0, 30, 12);
        // Drawn while the painter is still at full opacity, so on the image the layer holds a blue
        // picture of 30 by 12 when the real calls start. If that one were shown again, the pixel
        // check at the end would see blue.
        layer.drawWhereUsable(painter, before,
                              [&](QPainter& on) { on.fillRect(before, Qt::blue); });
        // Only set now, so that the earlier picture could still be kept in the half opaque case.
        painter.setOpacity(c.opacity);
        int painted = 0;
        int direct = 0;
        // Counts the calls, and those that got the test's own painter. Another painter means that
        // the layer was painting into its picture. It fills the fixed area, so the row with an
        // empty area still leaves red on the image.
        const auto paint = [&](QPainter& on) {
            ++painted;
            if (&on == &painter) ++direct;
            on.fillRect(area, Qt::red);
        };
        // Two calls tell the cases apart: a kept picture is painted once, on another painter, and
        // then reused, while direct drawing runs the function twice on the painter itself.
        layer.drawWhereUsable(painter, c.area, paint);
        layer.drawWhereUsable(painter, c.area, paint);
        EXPECT_EQ(painted, c.kept ? 1 : 2);
        EXPECT_EQ(direct, c.kept ? 0 : 2);
        painter.end();
        if (c.raster) {
            // The point (5, 5) lies in both rectangles. At half opacity, the first red over blue
            // gives about 128 of each and the second about 191 red to 64 blue, so red wins there
            // as well.
            const QColor shown(image.pixel(5, 5));
            EXPECT_GT(shown.red(), shown.blue()) << "red drawn over the blue";
        }
    }
}

TEST_F(PaintCacheTest, KeptPaintsMatchDirectOnesAtThreeScales) {
    for (const EntityCase& c : entityCases()) {
        for (const double scale : {0.55, 1.0, 2.3}) {
            // A new entity for each scale, so no picture from another scale can help or disturb.
            auto entity = c.make();
            Placement place;
            place.scale = scale;
            // Lies between whole pixels, where a kept picture that was placed by rounding would
            // show.
            place.at = QPointF(20.37, 18.5);
            expectCachedLikeDirect(*entity, scene.view, place,
                                   std::string(c.name) + " at " + std::to_string(scale));
        }
    }
}

TEST_F(PaintCacheTest, KeptPaintsFollowMovesTurnsAndPixelRatios) {
    // Each walk is painted in order on one entity, so a step starts with what the step before
    // kept. The values are scale, position, pixel ratio, turn and leftEdge. The first move is by
    // whole pixels, 13 right and 11 up; the next adds 0.4 and 0.75. In the sizes walk, scale 3 at
    // ratio 4 gives 12 device pixels per unit, and leftEdge keeps the start of the entity in view.
    const std::vector<std::pair<const char*, std::vector<Placement>>> walks = {
        // Whole pixels reuse the picture, a part of one makes a new one; a turned painter gets
        // the shapes themselves.
        {"moves", {{1, {60, 60}, 1, 0}, {1, {73, 49}, 1, 0}, {1, {73.4, 49.75}, 1, 0}}},
        {"turns", {{1, {120, 120}, 1, 0}, {1, {120, 120}, 1, 30}, {1.4, {120, 120}, 1, -75}}},
        {"pixel ratios", {{1, {60, 60}, 1, 0}, {1, {60, 60}, 2, 0}, {1, {60, 60}, 1.5, 0}}},
        // Too large to keep (but for the texts): drawn directly, then kept again.
        {"sizes", {{1, {60, 60}, 1, 0}, {3, {8, 120}, 4, 0, true}, {1, {60, 60}, 1, 0}}},
    };
    for (const auto& walk : walks) {
        for (const EntityCase& c : entityCases()) {
            // One entity painted from what the earlier placement left behind, the other one
            // directly (a direct paint drops what is kept).
            auto entity = c.make();
            // Equal to the first entity but painted only directly. Using one entity for both would
            // empty its cache at each step, and the walk would test nothing.
            auto twin = c.make();
            for (const Placement& place : walk.second) {
                const QImage kept = paintCached(*entity, scene.view, place, true);
                const QImage direct = paintCached(*twin, scene.view, place, false);
                expectSamePaint(direct, kept, std::string(c.name) + ", " + walk.first);
            }
        }
    }
}

// A child widget painting an entity, as a screen's view does inside its window.
class EntityWidget : public QWidget {
public:
    // Keeps references only, so the entity and the view must outlive the widget. The position is
    // in the child's own coordinates.
    EntityWidget(QWidget* parent, kx::DbEntity& entity, kx::View& view, const QPointF& at)
        : QWidget(parent), entity_(entity), view_(view), at_(at) {}

protected:
    void paintEvent(QPaintEvent*) override {
        // The painter starts at the child's corner, not the window's, and that offset is what a
        // kept picture has to take into account.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(at_);
        entity_.draw(view_, painter);
    }

private:
    kx::DbEntity& entity_;
    kx::View& view_;
    QPointF at_;
};

TEST_F(PaintCacheTest, AKeptPictureLandsWhereAWindowPaintsItsChildWidget) {
    for (const EntityCase& c : entityCases()) {
        auto entity = c.make();
        QWidget window;
        window.resize(kCacheImageSize, kCacheImageSize);
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        // White, like the background that paintCached fills.
        palette.setColor(QPalette::Window, Qt::white);
        window.setPalette(palette);
        // The child has a parent but lives on the stack. Being declared after the window, it is
        // destroyed first and leaves the parent's list, so the window doesn't delete it a second
        // time.
        EntityWidget child(&window, *entity, scene.view, QPointF(20.3, 30.6));
        // From (17, 9) to the window's right and bottom edges, 223 by 231 in size.
        child.setGeometry(17, 9, kCacheImageSize - 17, kCacheImageSize - 9);
        QImage kept(kCacheImageSize, kCacheImageSize, QImage::Format_ARGB32_Premultiplied);
        // The first round fills the cache and the second draws from it. The image is wiped in
        // between, so only the second is compared.
        for (int i = 0; i < 2; ++i) {
            kept.fill(Qt::white);
            // Renders the window into the image without showing it. With DrawChildren alone the
            // window's own background is left out, so the white comes from the fill above.
            window.render(&kept, QPoint(), QRegion(), QWidget::DrawChildren);
        }
        Placement place;
        // The child's corner plus the position inside it, (37.3, 39.6), is where the entity should
        // land in the window.
        place.at = QPointF(17 + 20.3, 9 + 30.6);
        auto twin = c.make();
        // Only what the child shows.
        const QImage direct = paintCached(*twin, scene.view, place, false);
        // The direct paint is not clipped to a child, so both images are cut to the child's
        // rectangle before they are compared.
        expectSamePaint(direct.copy(child.geometry()), kept.copy(child.geometry()), c.name);
    }
}

// The same change in two forms: make(true) builds an entity that has it from the start, and change
// applies it to one that was already painted. Both must lead to the same picture.
struct ChangeCase {
    std::string name;
    std::function<std::unique_ptr<kx::DbEntity>(bool changed)> make;
    std::function<void(kx::DbObject&)> change;
};

TEST_F(PaintCacheTest, AChangedPropertyShowsAfterTheCacheWasFilled) {
    // Name and value are captured by copy because the returned case outlives this call. The inner
    // function may capture by reference, since gaugeOf runs it before it returns.
    auto gaugeChange = [](const char* name, Variable value) {
        return ChangeCase{std::string("gauge ") + name,
                          [name, value](bool changed) {
                              return gaugeOf([&](kx::DbObject& o) {
                                  if (changed) o.set(name, value);
                              });
                          },
                          [name, value](kx::DbObject& o) { o.set(name, value); }};
    };
    auto textChange = [](const char* name, Variable value) {
        return ChangeCase{std::string("text ") + name,
                          [name, value](bool changed) {
                              return textOf([&](kx::DbObject& o) {
                                  // The box keeps the first text's size, as a paint left it.
                                  o.set("width", Variable(150.0));
                                  // A fixed box of 150 by 30 gives the changed and the fresh text
                                  // the same room, so a difference comes from the property and not
                                  // from the box.
                                  o.set("height", Variable(30.0));
                                  if (changed) o.set(name, value);
                              });
                          },
                          [name, value](kx::DbObject& o) { o.set(name, value); }};
    };
    // Takes the class name as well, so one helper serves the ring and both rulers.
    auto scaleChange = [](const char* className, const char* name, Variable value) {
        return ChangeCase{std::string(className) + " " + name,
                          [className, name, value](bool changed) {
                              return scaleOf(className, [&](kx::DbObject& o) {
                                  if (changed) o.set(name, value);
                              });
                          },
                          [name, value](kx::DbObject& o) { o.set(name, value); }};
    };
    // Takes a function in place of a value, because adding a node is a command and can't be
    // written as a property set.
    auto pipeChange = [](const char* name, std::function<void(kx::DbObject&)> change) {
        return ChangeCase{std::string("pipe ") + name,
                          [change](bool changed) {
                              return pipeOf([&](kx::DbObject& o) {
                                  if (changed) change(o);
                              });
                          },
                          change};
    };
    // A new case needs a value that visibly differs from what the maker sets, at the scale used
    // below. Otherwise the check that the change shows at all fails.
    const std::vector<ChangeCase> cases = {
        gaugeChange("maxValue", Variable(250.0)),
        gaugeChange("minValue", Variable(-50.0)),
        gaugeChange("value", Variable(81.0)),
        gaugeChange("precision", Variable(static_cast<long long>(1))),
        gaugeChange("unit", Variable("bar")),
        gaugeChange("title", Variable("压力")),
        gaugeChange("scaleMajor", Variable(static_cast<long long>(4))),
        gaugeChange("scaleMinor", Variable(static_cast<long long>(2))),
        gaugeChange("startAngle", Variable(static_cast<long long>(90))),
        gaugeChange("endAngle", Variable(static_cast<long long>(0))),
        gaugeChange("crownColorStart", Variable(kx::KxColor(QColor(250, 200, 0)))),
        gaugeChange("crownColorEnd", Variable(kx::KxColor(QColor(0, 90, 200)))),
        gaugeChange("foreground", Variable(kx::KxColor(QColor(255, 230, 0)))),
        gaugeChange("background", Variable(kx::KxColor(QColor(20, 60, 20)))),
        gaugeChange("pointerColor", Variable(kx::KxColor(QColor(255, 0, 0)))),
        textChange("text", Variable("Level 7")),
        textChange("font", Variable(pointFont(9, false))),
        textChange("pen", Variable(kx::KxPen(QPen(QColor(200, 0, 0))))),
        textChange("outline", Variable(true)),
        textChange("align_h", Variable(static_cast<long long>(2))),
        scaleChange("circlescaleline", "maxValue", Variable(40.0)),
        scaleChange("circlescaleline", "lineColor", Variable(kx::KxColor(QColor(0, 160, 0)))),
        scaleChange("circlescaleline", "numFont", Variable(pointFont(12, false))),
        scaleChange("circlescaleline", "warningStartValue", Variable(20.0)),
        scaleChange("hscaleline", "scaleMajor", Variable(static_cast<long long>(4))),
        scaleChange("hscaleline", "labelColor", Variable(kx::KxColor(QColor(200, 0, 0)))),
        scaleChange("vscaleline", "unit", Variable("kPa")),
        scaleChange("vscaleline", "warning1EndValue", Variable(40.0)),
        pipeChange(
            "pen",
            [](kx::DbObject& o) { o.set("pen", Variable(kx::KxPen(QPen(QColor(0, 160, 0), 3)))); }),
        pipeChange(
            "dark",
            [](kx::DbObject& o) { o.set("dark", Variable(kx::KxColor(QColor(120, 0, 0)))); }),
        pipeChange("node", [](kx::DbObject& o) { addNode(o, QPointF(80, 90)); }),
    };
    Placement place;
    place.scale = 1.3;
    place.at = QPointF(30, 30);
    for (const ChangeCase& c : cases) {
        auto entity = c.make(false);
        const QImage before = paintCached(*entity, scene.view, place, true);
        // The result is dropped on purpose: this paint only makes sure that the kept picture has
        // been used once before the property changes.
        paintCached(*entity, scene.view, place, true);
        c.change(*entity);
        const QImage after = paintCached(*entity, scene.view, place, true);
        // An entity made with the change and painted the same way shows exactly that.
        auto fresh = c.make(true);
        // Painted through the cache too, so both images take the same path and can be compared
        // with a tolerance of 0. A direct paint could differ slightly at the edges.
        const QImage expected = paintCached(*fresh, scene.view, place, true);
        EXPECT_GT(shapetest::differingPixels(before.convertToFormat(QImage::Format_ARGB32),
                                             expected.convertToFormat(QImage::Format_ARGB32)),
                  0)
            << c.name << ": the change shows at all";
        // No differing pixel is allowed, so even a small leftover of the old picture is noticed.
        EXPECT_EQ(shapetest::differingPixels(after.convertToFormat(QImage::Format_ARGB32),
                                             expected.convertToFormat(QImage::Format_ARGB32), 0),
                  0)
            << c.name;
    }
}

// The two dials differ in title and background, so a picture left over from the first one would be
// plain to see.
TEST_F(PaintCacheTest, ACopiedGaugeDrawsItsOwnDial) {
    auto a = gaugeOf([](kx::DbObject& o) { o.set("title", Variable("A")); });
    auto b = gaugeOf([](kx::DbObject& o) {
        o.set("title", Variable("B"));
        o.set("background", Variable(kx::KxColor(QColor(0, 0, 120))));
    });
    Placement place;
    // Two paints leave the first gauge with a filled cache before it is overwritten. The
    // assignment then goes through DbGaugeWatch references so that the gauge's own assignment
    // runs; the casts hold because gaugeOf makes that class.
    paintCached(*a, scene.view, place, true);
    paintCached(*a, scene.view, place, true);
    *static_cast<kx::DbGaugeWatch*>(a.get()) = *static_cast<kx::DbGaugeWatch*>(b.get());
    // C++ doesn't fix which argument is painted first. That does no harm here, because the two
    // paints use different entities and each sets the cache switch itself.
    expectSamePaint(paintCached(*b, scene.view, place, false),
                    paintCached(*a, scene.view, place, true), "copied gauge");
}

}  // namespace
