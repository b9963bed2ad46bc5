#include <QImage>
#include <QPainter>
#include <cmath>

#include "entity_testsupport.h"

using entitytest::expectNear;
using entitytest::Frame;
using entitytest::poly;
using entitytest::Scene;
using entitytest::TestEditor;
using kx::DbObject;
using kx::EntityMouseEvent;
using kx::IEditor;
using kx::Variable;

namespace {

double angleOf(const DbObject& object) {
    Variable value;
    double angle = -1;
    object.get("angle", value);
    value.get(angle);
    return angle;
}

TEST(EntityFrame, MatrixMapsScaleRotateThenBase) {
    Frame frame;
    EXPECT_TRUE(frame.status(DbObject::StatusShowBaseGrip));
    expectNear(frame.matrix().map(QPointF(3, 4)), QPointF(3, 4));
    frame.setBase(QPointF(10, 20));
    expectNear(frame.matrix().map(QPointF(0, 0)), QPointF(10, 20));
    frame.setBase(QPointF(0, 0));
    frame.setAngle(90);
    expectNear(frame.matrix().map(QPointF(1, 0)), QPointF(0, -1));
    frame.setScaleX(2);
    frame.setScaleY(3);
    frame.setBase(QPointF(5, 5));
    // (1, 1) scaled to (2, 3), turned to (3, -2), moved to (8, 3).
    expectNear(frame.matrix().map(QPointF(1, 1)), QPointF(8, 3));
    expectNear(frame.ecs().inverse().map(QPointF(8, 3)), QPointF(1, 1));
    QPointF out;
    ASSERT_TRUE(frame.toParent(QPointF(1, 1), out));
    expectNear(out, QPointF(8, 3));
}

TEST(EntityFrame, ZeroScalesAreRefused) {
    Frame frame;
    frame.setScaleX(0);
    EXPECT_EQ(frame.scaleX(), 1);
    EXPECT_NE(frame.set("scale_x", Variable(0.0)), kx::RES_SUCCESS);
    EXPECT_NE(frame.set("scale_y", Variable(std::string("x"))), kx::RES_SUCCESS);
    EXPECT_EQ(frame.set("scale_y", Variable(2.5)), kx::RES_SUCCESS);
    EXPECT_EQ(frame.scaleX(), 1);
    EXPECT_EQ(frame.scaleY(), 2.5);
}

TEST(EntityFrame, AnglePropertyIsBroughtIntoRange) {
    struct Case {
        double written;
        double stored;
    };
    const Case cases[] = {{370, 10}, {-30, 330}, {360, 360}, {720, 360},
                          {45, 45},  {-360, 0},  {3610, 10}, {1e300, 360}};
    for (const Case& c : cases) {
        Frame frame;
        EXPECT_EQ(frame.set("angle", Variable(c.written)), kx::RES_SUCCESS) << c.written;
        EXPECT_DOUBLE_EQ(angleOf(frame), c.stored) << c.written;
    }
    Frame frame;
    frame.setAngle(720);
    EXPECT_EQ(frame.angle(), 720);
    EXPECT_NE(frame.set("angle", Variable(std::nan(""))), kx::RES_SUCCESS);
    EXPECT_EQ(frame.angle(), 720);
}

TEST(EntityFrame, StorageReadsLeaveDefaultsOut) {
    Frame frame;
    for (const char* name : {"base", "angle", "scale_x", "scale_y"}) {
        Variable value;
        EXPECT_EQ(frame.get(name, value, kx::PRR_SAVE), kx::RES_SUCCESS) << name;
        EXPECT_EQ(value.value(), nullptr) << name;
    }
    EXPECT_EQ(frame.set("base", Variable(QPointF(1, 2))), kx::RES_SUCCESS);
    Variable value;
    frame.get("base", value, kx::PRR_SAVE);
    QPointF base;
    ASSERT_TRUE(value.get(base));
    EXPECT_EQ(base, QPointF(1, 2));
    EXPECT_NE(frame.set("base", Variable(std::string("nowhere"))), kx::RES_SUCCESS);
    EXPECT_EQ(frame.base(), QPointF(1, 2));
}

TEST(EntityFrame, RotateMovesTheFrameNotTheGeometry) {
    Frame frame;
    frame.rotate(QPointF(0, 0), 0);
    EXPECT_EQ(frame.angle(), 0);
    frame.rotate(QPointF(0, 0), 30);
    EXPECT_EQ(frame.base(), QPointF(0, 0));
    EXPECT_DOUBLE_EQ(frame.angle(), 30);
    frame.rotate(QPointF(0, 0), 350);
    EXPECT_DOUBLE_EQ(frame.angle(), 20);  // kept in [0, 360)
    frame.rotate(QPointF(0, 0), -40);
    EXPECT_DOUBLE_EQ(frame.angle(), 340);

    Frame moved;
    moved.setBase(QPointF(10, 0));
    moved.rotate(QPointF(0, 0), 90);
    expectNear(moved.base(), QPointF(0, -10));
    EXPECT_DOUBLE_EQ(moved.angle(), 90);
    EXPECT_EQ(moved.rect, QRectF(-5, -5, 10, 10));
}

TEST(EntityFrame, ScaleIsIgnoredAndTransformMovesOnlyTheBase) {
    Frame frame;
    frame.setBase(QPointF(2, 3));
    frame.boundRect();
    frame.scale(QPointF(0, 0), 4, 4);
    EXPECT_EQ(frame.base(), QPointF(2, 3));
    EXPECT_EQ(frame.scaleX(), 1);
    frame.transform(QTransform::fromScale(2, 2));
    EXPECT_EQ(frame.base(), QPointF(4, 6));
    EXPECT_EQ(frame.scaleX(), 1);
    EXPECT_EQ(frame.rect, QRectF(-5, -5, 10, 10));
    EXPECT_FALSE(frame.status(DbObject::StatusBoundsValid));
    frame.translate(1, 1);
    EXPECT_EQ(frame.base(), QPointF(5, 7));
}

TEST(EntityFrame, BoundPolygonIsMappedIntoTheContainer) {
    Frame frame(QRectF(0, 0, 2, 1));
    frame.setBase(QPointF(10, 10));
    frame.setAngle(90);
    QPolygonF polygon;
    ASSERT_TRUE(frame.getBoundRect(polygon));
    ASSERT_EQ(polygon.size(), 4);
    expectNear(polygon[0], QPointF(10, 10));
    expectNear(polygon[1], QPointF(10, 8));
    expectNear(polygon[2], QPointF(11, 8));
    expectNear(polygon[3], QPointF(11, 10));
}

TEST(EntityFrame, HitTestsWorkInOwnCoordinates) {
    Scene scene;
    Frame frame(QRectF(0, 0, 10, 2));
    frame.setBase(QPointF(100, 100));
    frame.setAngle(90);  // the bar now points up from the base
    frame.setStatus(DbObject::StatusPressListener, true);
    std::vector<EntityMouseEvent> events;
    EXPECT_TRUE(
        frame.hintTest(scene.view, QPointF(101, 95), 0, events, 0, false, EntityMouseEvent::Press));
    ASSERT_EQ(events.size(), 1u);
    expectNear(events[0].position(), QPointF(5, 1));
    EXPECT_FALSE(frame.hintTest(scene.view, QPointF(105, 101), 0, events, 0, false,
                                EntityMouseEvent::Press));

    entitytest::TestFilter filter;
    EXPECT_TRUE(frame.hintTest(scene.view, QPointF(101, 95), 0, &filter, false, 0));
    EXPECT_EQ(scene.view.selectedEntity().object(), &frame);

    scene.view.select(nullptr);
    const QPolygonF window =
        poly({QPointF(99, 89), QPointF(103, 89), QPointF(103, 101), QPointF(99, 101)});
    EXPECT_TRUE(frame.select(scene.view, window, false));
    const QPolygonF across =
        poly({QPointF(90, 95), QPointF(110, 95), QPointF(110, 96), QPointF(90, 96)});
    EXPECT_FALSE(frame.select(scene.view, across, false));
    EXPECT_TRUE(frame.select(scene.view, across, true));
    EXPECT_EQ(scene.view.selectedEntity().object(), &frame);
}

TEST(EntityFrame, PaintingCombinesTheFrameAndRestores) {
    Scene scene;
    QImage image(4, 4, QImage::Format_ARGB32);
    QPainter painter(&image);
    Frame frame;
    frame.setBase(QPointF(3, 4));
    frame.setOpacity(static_cast<char>(51));
    TestEditor editor(entitytest::testEditorDefine(0), scene.view, 0);
    frame.drawDesign(scene.view, painter, &editor);
    EXPECT_EQ(frame.calls.draws, 1);
    EXPECT_NEAR(frame.calls.drawnOpacity, 0.2, 1e-3);
    EXPECT_EQ(editor.decorated.size(), 1u);
    EXPECT_TRUE(painter.transform().isIdentity());
    EXPECT_DOUBLE_EQ(painter.opacity(), 1.0);
}

TEST(EntityFrame, BaseGripComesFirstWithTheGripEditor) {
    Scene scene;
    Frame frame(QRectF(0, 0, 4, 4));
    frame.setBase(QPointF(10, 10));

    entitytest::useEditor(scene.view, "SelectEditor");
    kx::EntityGrip plain(scene.view, nullptr);
    EXPECT_EQ(frame.getGripPoints(plain), 2);
    ASSERT_EQ(plain.count(), 2);
    EXPECT_EQ(plain.at(0)->point(), QPointF(10, 10));  // own (0, 0) in the container
    EXPECT_EQ(plain.at(1)->point(), QPointF(14, 14));

    entitytest::useEditor(scene.view, "GripEditor");
    kx::EntityGrip withBase(scene.view, nullptr);
    EXPECT_EQ(frame.getGripPoints(withBase), 2);  // 1 for the base plus 1 for the rest
    ASSERT_EQ(withBase.count(), 3);
    EXPECT_EQ(withBase.at(0)->type(), 3);
    EXPECT_EQ(withBase.at(0)->point(), QPointF(10, 10));
    EXPECT_EQ(withBase.at(0)->snapMode(), 33);
    EXPECT_EQ(withBase.at(0)->fillBrush().color(), QColor(80, 80, 80, 255));
    EXPECT_EQ(withBase.at(2)->point(), QPointF(14, 14));

    QPointF point(12, 13);
    EXPECT_FALSE(frame.setGripPoints(withBase, 0, point, kx::GripDragMove));
    EXPECT_TRUE(frame.calls.gripMoves.empty());
    EXPECT_TRUE(frame.setGripPoints(withBase, 3, point, kx::GripDragMove));
    ASSERT_EQ(frame.calls.gripMoves.size(), 1u);
    EXPECT_EQ(frame.calls.gripMoves[0].first, 2);
    expectNear(frame.calls.gripMoves[0].second, QPointF(2, 3));

    frame.movesBase = true;
    kx::EntityGrip again(scene.view, nullptr);
    frame.getGripPoints(again);
    EXPECT_EQ(again.at(0)->fillBrush().color(), QColor(200, 50, 50, 255));
    EXPECT_TRUE(frame.setGripPoints(again, 0, point, kx::GripDragEnd));
    EXPECT_EQ(frame.calls.gripMoves.back().first, -1);

    frame.setShowBaseGripPoint(false);
    EXPECT_TRUE(frame.setGripPoints(again, 0, point, kx::GripDragEnd));
    EXPECT_EQ(frame.calls.gripMoves.back().first, 0);
    scene.view.setEditor("DefaultEditor");
}

}  // namespace
