// The chart placeholder: its frame, size, configuration, slots, grips and stored form.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "entity_testsupport.h"
#include "kx/data/data.h"
#include "kx/edit/entitygrip.h"
#include "kx/model/blockref.h"
#include "kx/object/classdefine.h"
#include "kx/value/variable.h"
#include "libpxlent/entities/chart.h"

namespace {

using kx::DbChart;
using kx::Variable;

// Drives a chart entity from outside, through properties, commands, grips, selection and stored
// form. Each test starts with a fresh 600 by 400 chart appended to a block in the scene, so
// nothing carries over between tests. Sizes are read twice, as the real-valued property through
// side() and as the whole-numbered side of model(), because a write must reach both. The editor
// set on the view decides whether grips respond, and TearDown puts the default one back.
class EntityChart : public ::testing::Test {
protected:
    void SetUp() override {
        entitytest::ensureGuiApplication();
        block_ = new kx::BlockRef();
        scene_.model.attach(*block_);
        chart_ = dynamic_cast<DbChart*>(kx::createObject("chart", nullptr));
        // The cast gives null both when creation fails and when the object is of another type. A
        // fatal failure in SetUp keeps the test body from running, so the tests use chart_ without
        // a null check.
        ASSERT_NE(chart_, nullptr);
        block_->append(chart_, false);
    }
    // Runs even after a fatal assertion in a test body, so the view has its default editor again
    // before scene_ is destroyed.
    void TearDown() override { entitytest::useEditor(scene_.view, "DefaultEditor"); }

    double side(const char* name) const {
        Variable value;
        EXPECT_EQ(chart_->get(name, value), kx::RES_SUCCESS);
        // -1 is not a side the setter accepts, so if the read writes nothing, the caller's
        // comparison fails.
        double out = -1;
        value.get(out);
        return out;
    }

    // The shift by 20 keeps the outline at the origin clear of the image edge: a 600 by 400 frame
    // covers x 20 to 620 and y 20 to 420 of the 700 by 500 image.
    QImage paint(const std::function<void(QPainter&)>& draw) {
        QImage image(700, 500, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(20, 20);
        draw(painter);
        return image;
    }

    entitytest::Scene scene_;
    kx::BlockRef* block_ = nullptr;
    DbChart* chart_ = nullptr;
};

TEST_F(EntityChart, NewChartPaintsADashedFrameAtTheOrigin) {
    EXPECT_EQ(side("width"), 600);
    EXPECT_EQ(side("height"), 400);
    EXPECT_EQ(chart_->model().width(), 600);
    EXPECT_EQ(chart_->model().height(), 400);
    EXPECT_FALSE(chart_->model().ready());
    EXPECT_EQ(chart_->boundRect(), QRectF(0, 0, 600, 400));

    const QImage drawn = paint([&](QPainter& painter) { chart_->draw(scene_.view, painter); });
    // Drawn through the same helper, so shift, background and dash phase match the chart's own
    // painting and the images can be compared pixel by pixel.
    const QImage reference = paint([](QPainter& painter) {
        QPen pen;
        pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        QPainterPath frame;
        frame.addRect(QRectF(0, 0, 600, 400));
        painter.drawPath(frame);
    });
    int differing = 0;
    int dark = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            // Each comparison adds 0 or 1, which makes both sums pixel counts.
            differing += drawn.pixel(x, y) != reference.pixel(x, y);
            dark += qGray(drawn.pixel(x, y)) < 128;
        }
    EXPECT_LE(differing, 20);
    // Dashes: part of the outline is inked, part is not.
    EXPECT_GT(dark, 600);
    // The outline is 2000 pixels long, and a solid one-pixel line would ink about that many. A
    // count between 600 and 2000 therefore rules out both a solid and a nearly absent frame.
    EXPECT_LT(dark, 2 * (600 + 400));
    // The middle of the frame, shifted by 20, must stay white: the placeholder has no fill.
    EXPECT_EQ(drawn.pixel(20 + 300, 20 + 200), qRgb(255, 255, 255));
}

TEST_F(EntityChart, SidesMustBePositive) {
    // stored is the property after the write and model the whole-numbered side, which drops the
    // fraction: 250.7 gives 250, not 251.
    struct Row {
        const char* name;
        Variable value;
        kx::RESULT result;
        double stored;
        int model;
    };
    // The rows run in order on one chart, and a refused write must leave the earlier value. The
    // refused widths therefore still read 600, and height -1 reads the 80 set just before it.
    const Row rows[] = {
        {"width", Variable(0.0), kx::RES_ERROR, 600, 600},
        {"width", Variable(-5.0), kx::RES_ERROR, 600, 600},
        {"width", Variable("wide"), kx::RES_ERROR, 600, 600},
        {"width", Variable(std::numeric_limits<double>::infinity()), kx::RES_ERROR, 600, 600},
        {"width", Variable(250.7), kx::RES_SUCCESS, 250.7, 250},
        {"height", Variable(80LL), kx::RES_SUCCESS, 80, 80},
        {"height", Variable(-1LL), kx::RES_ERROR, 80, 80},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(chart_->set(row.name, row.value), row.result);
        EXPECT_EQ(side(row.name), row.stored);
        const bool width = std::string(row.name) == "width";
        EXPECT_EQ(width ? chart_->model().width() : chart_->model().height(), row.model);
    }
    // The extent follows the real width 250.7, not the model's 250.
    EXPECT_EQ(chart_->boundRect(), QRectF(0, 0, 250.7, 80));
    Variable none;
    EXPECT_NE(chart_->set("depth", Variable(1.0)), kx::RES_SUCCESS);
    EXPECT_NE(chart_->get("depth", none), kx::RES_SUCCESS);
}

TEST_F(EntityChart, ConfigurationIsCopiedAndRefusesTheNilNode) {
    // A pointer to the nil node is refused just like a value that is no tree at all.
    EXPECT_EQ(chart_->set("config", Variable(&kx::Data::none())), kx::RES_ERROR);
    EXPECT_EQ(chart_->set("config", Variable(3LL)), kx::RES_ERROR);
    kx::Data tree("config");
    tree.setValue("kind", "line");
    // The nested node makes the comparison below cover children as well as a value on the root.
    tree.push("series").setValue("field", "level");
    ASSERT_EQ(chart_->set("config", Variable(tree)), kx::RES_SUCCESS);
    Variable back;
    ASSERT_EQ(chart_->get("config", back), kx::RES_SUCCESS);
    kx::Data read;
    ASSERT_TRUE(back.get(read));
    EXPECT_TRUE(kx::Data::compare(read, tree, true));
}

TEST_F(EntityChart, SlotsCheckTheirArguments) {
    // The braces matter: with parentheses this line would declare a function with a parameter
    // named chart_.
    Variable sender{kx::DbObjectReader(chart_)};
    Variable pos(QPointF(3, 4));
    Variable key(2LL);
    Variable text("x");
    // onClick wants sender, position and key. One argument too few, or a text in place of the
    // position or the sender, gives RES_ERROR.
    EXPECT_EQ(chart_->command("onClick", sender, pos), kx::RES_ERROR);
    EXPECT_EQ(chart_->command("onClick", sender, pos, key), kx::RES_SUCCESS);
    EXPECT_EQ(chart_->command("onClick", sender, text, key), kx::RES_ERROR);
    EXPECT_EQ(chart_->command("onClick", text, pos, key), kx::RES_ERROR);
    for (const char* slot : {"onMousePress", "onMouseRelease", "onMouseMove", "onEnter", "onLeave"})
        EXPECT_EQ(chart_->command(slot, sender, pos, key), kx::RES_SUCCESS) << slot;
    EXPECT_EQ(chart_->command("onDbClick", sender, pos), kx::RES_SUCCESS);
    // onDbClick takes no key, so the argument list that suits the other mouse slots is refused
    // here.
    EXPECT_EQ(chart_->command("onDbClick", sender, pos, key), kx::RES_ERROR);
    EXPECT_EQ(chart_->command("loadChartData"), kx::RES_SUCCESS);
    kx::Data data("rows");
    Variable rows(data);
    EXPECT_EQ(chart_->command("loadChartData", rows), kx::RES_SUCCESS);
    // An unknown command has its own code, distinct from the RES_ERROR for bad arguments.
    EXPECT_EQ(chart_->command("explode"), kx::RES_UNDEFINE_COMMAND);
}

TEST_F(EntityChart, GripsOnlyUnderTheSelectEditor) {
    entitytest::useEditor(scene_.view, "GripEditor");
    {
        kx::EntityGrip grip(scene_.view, chart_);
        chart_->getGripPoints(grip);
        QPointF point(100, 100);
        EXPECT_FALSE(chart_->setGripPoints(grip, 1, point, kx::GripDragMove));
    }
    EXPECT_EQ(side("width"), 600);

    entitytest::useEditor(scene_.view, "SelectEditor");
    kx::EntityGrip grip(scene_.view, chart_);
    chart_->getGripPoints(grip);
    std::vector<QPointF> points;
    for (int i = 0; i < grip.count(); ++i) points.push_back(grip.at(i)->point());
    // The base point comes first when the editor shows it.
    ASSERT_GE(points.size(), 2u);
    // The side grips are the last two, whether or not a base point precedes them: with three
    // points, first is 1.
    const int first = static_cast<int>(points.size()) - 2;
    // The right grip sits a quarter down the height (400 / 4 = 100), the bottom grip a quarter
    // along the width (600 / 4 = 150).
    entitytest::expectNear(points[first], QPointF(600, 100));
    entitytest::expectNear(points[first + 1], QPointF(150, 400));

    QPointF wider(350, 100);
    EXPECT_TRUE(chart_->setGripPoints(grip, first, wider, kx::GripDragMove));
    EXPECT_EQ(side("width"), 350);
    QPointF lower(150, 120);
    EXPECT_TRUE(chart_->setGripPoints(grip, first + 1, lower, kx::GripDragMove));
    EXPECT_EQ(side("height"), 120);
    // The right grip reads x alone. x equals the current width and y = 7 is ignored, so nothing
    // changes and the call reports false.
    QPointF same(350, 7);
    EXPECT_FALSE(chart_->setGripPoints(grip, first, same, kx::GripDragMove));
    // x = -10 would give a negative width; the move is refused and both copies of the width stay
    // at 350.
    QPointF inverted(-10, 100);
    EXPECT_FALSE(chart_->setGripPoints(grip, first, inverted, kx::GripDragMove));
    EXPECT_EQ(side("width"), 350);
    EXPECT_EQ(chart_->model().width(), 350);
}

TEST_F(EntityChart, SelectedByEnclosingNotByCrossing) {
    // This square covers just the chart's top left corner, while the second polygon surrounds all
    // of 0 to 600 by 0 to 400.
    const QPolygonF crossing = entitytest::poly({{-10, -10}, {100, -10}, {100, 100}, {-10, 100}});
    EXPECT_FALSE(chart_->select(scene_.view, crossing, true));
    const QPolygonF enclosing = entitytest::poly({{-10, -10}, {700, -10}, {700, 500}, {-10, 500}});
    EXPECT_TRUE(chart_->select(scene_.view, enclosing, true));
    std::vector<kx::DbEntity*> hits;
    // A point in the empty middle still hits the chart; x = 700 lies 100 beyond its right edge.
    EXPECT_TRUE(block_->hintTest(scene_.view, QPointF(300, 200), 1, nullptr, hits));
    EXPECT_FALSE(block_->hintTest(scene_.view, QPointF(700, 200), 1, nullptr, hits));
}

TEST_F(EntityChart, SavedAndReloadedEqual) {
    ASSERT_EQ(chart_->set("width", Variable(320.5)), kx::RES_SUCCESS);
    kx::Data config("config");
    config.setValue("title", "flow");
    ASSERT_EQ(chart_->set("config", Variable(config)), kx::RES_SUCCESS);
    kx::Data stored;
    ASSERT_TRUE(chart_->classDefine()->writeObject(chart_, stored, false));

    // The copy starts with the default width 600, so reading 320.5 from it proves that the value
    // came out of the stored tree.
    std::unique_ptr<kx::DbObject> made(kx::createObject("chart", nullptr));
    auto* copy = dynamic_cast<DbChart*>(made.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->classDefine()->readObject(copy, stored));
    EXPECT_EQ(copy->width(), 320.5);
    EXPECT_EQ(copy->height(), 400);
    kx::Data back;
    Variable value;
    ASSERT_EQ(copy->get("config", value), kx::RES_SUCCESS);
    ASSERT_TRUE(value.get(back));
    EXPECT_EQ(back.getString("title", ""), "flow");
}

TEST_F(EntityChart, ClassDefinitionDeclaresItsInterface) {
    const kx::ClassDefine* define = chart_->classDefine();
    ASSERT_NE(define, nullptr);
    EXPECT_EQ(define->findPropertyDefine("config").access(), 147);
    EXPECT_TRUE(define->findPropertyDefine("width").isValid());
    EXPECT_TRUE(define->findServiceDefine("loadChartData").isValid());
    EXPECT_EQ(define->findServiceDefine("loadChartData").count(), 1);
}

}  // namespace
