// The example project's screen painted by the scene view offscreen: every entity paints at the
// place its base gives, not at the drawing's origin.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <cstdlib>
#include <string>

#include "kiv.dkmview1/drawing/pxlsceneimpl.h"
#include "kiv.dkmview1/drawing/pxlviewwidget.h"
#include "kx/base/encoding.h"
#include "kx/base/resource.h"
#include "kx/model/blockref.h"
#include "kx/object/dbobject.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "viewtesting.h"

namespace {

using kiv::dkmview1::PXLSceneImpl;
using kiv::dkmview1::PxlViewWidget;

// Pixels inside `area` that stand out from the background.
int inkIn(const QImage& image, const QRect& area, const QColor& background) {
    // QRect counts its right and bottom edges as inside, so the loops run to them with <=: an 8 by
    // 8 area gives exactly 64 pixels. The area has to lie within the image.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The three channel differences are added, so 765 is the largest distance. Only sums
            // above 96 count, which leaves out faint anti-aliased edges; alpha takes no part.
            const int d = std::abs(c.red() - background.red()) +
                          std::abs(c.green() - background.green()) +
                          std::abs(c.blue() - background.blue());
            if (d > 96) ++count;
        }
    }
    return count;
}

class ExampleDrawingTest : public viewtest::ViewBundleTest {
protected:
    void SetUp() override {
        ViewBundleTest::SetUp();
        // The urls in the tests start with ":gpxexample", so the alias has to stand before a test
        // calls setPxlUrl.
        kx::appendResourceAlias(L"gpxexample",
                                kx::toWString(std::string(KIV_SOURCE_DIR) + "/examples/demo"));
        scene = dynamic_cast<PXLSceneImpl*>(make("kiv.dkmview1.PXLScene"));
        // A failed assertion here keeps the test body from running, so the bodies use scene
        // without checking it again.
        ASSERT_NE(scene, nullptr);
    }
    PxlViewWidget* widget() const {
        // The component hands out its widget as a plain integer. The cast back is unchecked and
        // holds only while the scene has its widget.
        return reinterpret_cast<PxlViewWidget*>(static_cast<uintptr_t>(scene->owner()));
    }
    QPointF baseOf(const char* id) const {
        kx::DbObject* entity = widget()->kxmodel().block().find(id);
        // EXPECT and not ASSERT: a fatal assertion returns without a value and cannot stand in a
        // function that returns one. Hence the second null test below.
        EXPECT_NE(entity, nullptr) << id;
        kx::Variable value;
        // The start value matches none of the expected bases, so a missing entity or an unreadable
        // "base" also fails the caller's comparison.
        QPointF base(-1, -1);
        if (entity != nullptr && entity->get("base", value) == kx::RES_SUCCESS) value.get(base);
        return base;
    }

    PXLSceneImpl* scene = nullptr;
};

TEST_F(ExampleDrawingTest, TextsAndGaugePaintAtTheirBases) {
    ASSERT_EQ(scene->setPxlUrl(L":gpxexample/画面/总览.pxl"), kiv::RESULT_OK);
    PxlViewWidget& view = *widget();
    view.resize(1280, 800);
    // World units are widget pixels.
    kx::View& kxview = view.kxview();
    // With scale 1, angle 0 and base (0, 0), an entity based at (540, 640) is looked for at pixel
    // (540, 640). The probes below rest on all of these settings.
    kxview.setMask(kx::View::MaskKeepViewport, true);
    kxview.setScale(1);
    kxview.setAngle(0);
    kxview.setBase(QPointF(0, 0));
    const QImage image = view.grab().toImage();
    // On a screen with a pixel ratio other than 1 the grabbed image would have another size, and
    // each probe below would look at the wrong place.
    ASSERT_EQ(image.size(), QSize(1280, 800));

    struct Placed {
        const char* id;
        QPointF base;
    };
    const Placed texts[] = {{"temperature_label", {540, 640}},
                            {"temperature_value", {720, 640}},
                            {"count_label", {540, 748}},
                            {"count_value", {720, 748}}};
    // The readings panel behind the texts and the gauge.
    const QColor panel = image.pixelColor(530, 630);
    for (const Placed& text : texts) {
        SCOPED_TRACE(text.id);
        EXPECT_EQ(baseOf(text.id), text.base);
        // The text's box hangs from its base to the right and down.
        const QRect box(text.base.toPoint(), QSize(24, 16));
        EXPECT_GT(inkIn(image, box, panel), 3);
    }

    // The dial is centred on the gauge's base and lies inside the panel, clear of the texts.
    const QPointF centre = baseOf("temperature_gauge");
    EXPECT_EQ(centre, QPointF(960, 690));
    // Spans x 950 to 969 and y 680 to 699, 400 pixels, of which more than half must differ from
    // the panel.
    const QRect middle(centre.toPoint() - QPoint(10, 10), QSize(20, 20));
    EXPECT_GT(inkIn(image, middle, panel), 200);
    // Four probes of 16 pixels, 30 pixels out from the centre. A dial shifted to one side would
    // leave a probe on the opposite side blank.
    for (const QPoint& side : {QPoint(-30, 0), QPoint(30, 0), QPoint(0, -30), QPoint(0, 30)}) {
        // Folds the offset into one number for the failure message: (-30, 0) shows as -30000 and
        // (0, 30) as 30.
        SCOPED_TRACE(side.x() * 1000 + side.y());
        EXPECT_GT(inkIn(image, QRect(centre.toPoint() + side - QPoint(2, 2), QSize(4, 4)), panel),
                  8);
    }
    // Covers x 900 to 1019, while the value texts' boxes below end at x 779.
    const QRect dial(centre.toPoint() - QPoint(60, 60), QSize(120, 120));
    for (const Placed& text : texts) {
        EXPECT_FALSE(dial.intersects(QRect(text.base.toPoint(), QSize(60, 16)))) << text.id;
    }

    // The drawing's origin shows the header bar only, no entity left at its origin.
    EXPECT_EQ(inkIn(image, QRect(0, 0, 8, 8), image.pixelColor(10, 10)), 0);

    // A value longer than the first text still shows whole: the box keeps its size.
    for (const char* id : {"temperature_value", "count_value"}) {
        SCOPED_TRACE(id);
        kx::DbObject* entity = view.kxmodel().block().find(id);
        ASSERT_NE(entity, nullptr);
        ASSERT_EQ(entity->set("text", kx::Variable("100.0")), kx::RES_SUCCESS);
    }
    // The first image is a snapshot from before the new texts, so a second grab is needed.
    const QImage values = view.grab().toImage();
    for (const QPoint& base : {QPoint(720, 640), QPoint(720, 748)}) {
        // Looks at x 740 to 753, past the first characters. A box still cut to the earlier,
        // shorter text would leave this strip empty.
        EXPECT_GT(inkIn(values, QRect(base + QPoint(20, 0), QSize(14, 16)), panel), 3);
    }
}

// Pixels that differ between two images of the same size inside `area`.
int changedIn(const QImage& before, const QImage& after, const QRect& area) {
    // Unlike inkIn this compares whole pixel values with no threshold, so the slightest change of
    // shade counts.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) ++count;
    return count;
}

TEST_F(ExampleDrawingTest, GaugeAndTankRepaintWhenTheDrawingsVariablesChange) {
    ASSERT_EQ(scene->setPxlUrl(L":gpxexample/画面/总览.pxl"), kiv::RESULT_OK);
    PxlViewWidget& view = *widget();
    view.resize(1280, 800);
    kx::View& kxview = view.kxview();
    kxview.setMask(kx::View::MaskKeepViewport, true);
    kxview.setScale(1);
    kxview.setAngle(0);
    kxview.setBase(QPointF(0, 0));
    kx::BlockRef& drawing = view.kxmodel().block();

    struct Instant {
        double temperature;
        double level;
    };
    QImage images[2];
    const Instant instants[] = {{20, 1.0}, {80, 4.0}};
    // Both variables are set before each grab, so each image shows one complete state of the
    // drawing.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(drawing.set("temperature", kx::Variable(instants[i].temperature)),
                  kx::RES_SUCCESS);
        ASSERT_EQ(drawing.set("level_raw", kx::Variable(instants[i].level)), kx::RES_SUCCESS);
        images[i] = view.grab().toImage();
    }
    kx::Variable shown;
    double needle = 0;
    // The test wrote 80 only to the drawing's variable. Finding it in the gauge's own "value"
    // shows that the change was carried over to the entity.
    ASSERT_EQ(drawing.find("temperature_gauge")->get("value", shown), kx::RES_SUCCESS);
    shown.get(needle);
    EXPECT_EQ(needle, 80);
    double height = 0;
    ASSERT_EQ(drawing.find("raw_fill")->get("height", shown), kx::RES_SUCCESS);
    shown.get(height);
    // Level 4.0 has to give 268.8. Exact equality holds only while the drawing's product rounds as
    // this one does.
    EXPECT_EQ(height, 4.0 * 67.2);

    // The same square as the dial in the test above: 60 pixels to each side of (960, 690).
    const QRect gauge(900, 630, 120, 120);
    const QRect tank(200, 180, 180, 340);
    EXPECT_GT(changedIn(images[0], images[1], gauge), 20) << "the gauge did not repaint";
    EXPECT_GT(changedIn(images[0], images[1], tank), 2000) << "the tank's fill did not move";
}

}  // namespace
