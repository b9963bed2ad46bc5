#include <QImage>
#include <QPainter>

#include "entity_testsupport.h"
#include "kx/base/runmode.h"
#include "kx/model/blockref.h"
#include "kx/object/eventslot.h"

using entitytest::Box;
using entitytest::poly;
using entitytest::Scene;
using entitytest::TestEditor;
using entitytest::TestFilter;
using kx::DbObject;
using kx::EntityMouseEvent;
using kx::Variable;

namespace {

// ---- geometry tests

struct BoxCase {
    const char* name;
    double x1, y1, x2, y2;
    bool expected;
};

TEST(EntityIntersects, RectangleAndBoxMeetWithBordersIncluded) {
    const QRectF rect(0, 0, 10, 10);
    const BoxCase cases[] = {
        {"inside", 2, 2, 3, 3, true},
        {"around", -5, -5, 15, 15, true},
        {"touching the right side", 10, 2, 12, 3, true},
        {"touching a corner", -2, -2, 0, 0, true},
        {"left of it", -5, 2, -0.001, 3, false},
        {"below it", 2, 10.001, 3, 12, false},
        {"x meets but y not", 2, 20, 3, 30, false},
    };
    for (const BoxCase& c : cases) {
        EXPECT_EQ(kx::intersects(rect, c.x1, c.y1, c.x2, c.y2), c.expected) << c.name;
    }
}

TEST(EntityIntersects, PolylinesAreOpenAndNeedACrossing) {
    const QPolygonF cross1 = poly({QPointF(0, 0), QPointF(10, 10)});
    const QPolygonF cross2 = poly({QPointF(0, 10), QPointF(10, 0)});
    EXPECT_TRUE(kx::intersects(cross1, cross2));
    // The closing segment of an open polyline does not count.
    const QPolygonF vee = poly({QPointF(0, 0), QPointF(5, 10), QPointF(10, 0)});
    const QPolygonF stub = poly({QPointF(5, -1), QPointF(5, 0.5)});
    EXPECT_FALSE(kx::intersects(vee, stub));
    EXPECT_FALSE(kx::intersects(poly({QPointF(0, 0)}), cross2));
    EXPECT_FALSE(kx::intersects(cross1, QPolygonF()));
}

TEST(EntityIntersects, RectangleIsAClosedShapeForPolygons) {
    const QRectF rect(0, 0, 10, 10);
    struct Case {
        const char* name;
        QPolygonF polygon;
        bool expected;
    };
    const Case cases[] = {
        {"a short segment wholly inside", poly({QPointF(2, 2), QPointF(3, 3)}), true},
        {"crossing only the left side", poly({QPointF(-5, 5), QPointF(5, 5)}), true},
        {"crossing the top side", poly({QPointF(5, -5), QPointF(5, 5)}), true},
        {"passing by outside", poly({QPointF(-5, -5), QPointF(-5, 20)}), false},
        {"around without touching", poly({QPointF(-1, -1), QPointF(11, -1), QPointF(11, 11)}),
         false},
        {"a single point", poly({QPointF(5, 5)}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(kx::intersects(rect, c.polygon), c.expected) << c.name;
}

TEST(EntityIntersects, PathAgainstPolylineBySubpaths) {
    QPainterPath path;
    path.addRect(0, 0, 10, 10);
    path.moveTo(20, 0);  // a lone point is skipped
    EXPECT_TRUE(kx::intersects(path, poly({QPointF(5, 5), QPointF(5, 20)})));
    EXPECT_FALSE(kx::intersects(path, poly({QPointF(2, 2), QPointF(3, 3)})));
    EXPECT_FALSE(kx::intersects(path, poly({QPointF(5, 5)})));
}

// ---- construction, bounds cache, regen

TEST(EntityBasics, NewEntityStateAndBoundsCache) {
    Box box(QRectF(0, 0, 10, 10), nullptr, nullptr);
    EXPECT_TRUE(box.visible());
    EXPECT_TRUE(box.enabled());
    EXPECT_EQ(static_cast<unsigned char>(box.opacity()), 255);
    EXPECT_FALSE(box.status(DbObject::StatusBoundsValid));
    EXPECT_EQ(box.boundRect(), QRectF(0, 0, 10, 10));
    EXPECT_EQ(box.calls.bounds, 1);
    box.boundRect();
    EXPECT_EQ(box.calls.bounds, 1);
    box.regen();
    box.boundRect();
    EXPECT_EQ(box.calls.bounds, 2);
}

TEST(EntityBasics, EmptyBoundsAreAskedForEveryTime) {
    Box box(QRectF(), nullptr, nullptr);
    box.boundRect();
    box.boundRect();
    EXPECT_EQ(box.calls.bounds, 2);
}

TEST(EntityBasics, RegenWalksUpThroughSetsIntoTheBlock) {
    auto blockClass = classdeftest::makeClass("et.top1", "", "");
    kx::BlockRef block(blockClass.get());
    auto* set = new kx::DbSet(nullptr, nullptr);
    ASSERT_TRUE(block.append(set, false));
    auto* box = new Box(QRectF(0, 0, 10, 10), nullptr, set);
    box->boundRect();
    set->boundRect();
    block.boundRect();
    ASSERT_TRUE(block.boundsValid());
    box->regen();
    EXPECT_FALSE(box->status(DbObject::StatusBoundsValid));
    EXPECT_FALSE(set->status(DbObject::StatusBoundsValid));
    EXPECT_FALSE(block.boundsValid());
}

TEST(EntityBasics, BoundPolygonIsTheFourCorners) {
    Box box(QRectF(1, 2, 3, 4), nullptr, nullptr);
    QPolygonF polygon = poly({QPointF(9, 9)});
    ASSERT_TRUE(box.getBoundRect(polygon));
    EXPECT_EQ(polygon, poly({QPointF(1, 2), QPointF(4, 2), QPointF(4, 6), QPointF(1, 6)}));
}

// ---- painting

TEST(EntityPaint, OpacityScalesThePainterAndIsRestored) {
    Scene scene;
    QImage image(4, 4, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setOpacity(0.5);
    Box box(QRectF(0, 0, 1, 1), nullptr, nullptr);
    box.setOpacity(static_cast<char>(128));
    box.draw(scene.view, painter);
    EXPECT_NEAR(box.calls.drawnOpacity, 0.5 * 128 / 255.0, 1e-3);
    EXPECT_DOUBLE_EQ(painter.opacity(), 0.5);

    TestEditor editor(entitytest::testEditorDefine(0), scene.view, 0);
    box.drawDesign(scene.view, painter, &editor);
    EXPECT_EQ(box.calls.draws, 2);
    ASSERT_EQ(editor.decorated.size(), 1u);
    EXPECT_EQ(editor.decorated[0], &box);
    EXPECT_DOUBLE_EQ(painter.opacity(), 0.5);
}

// ---- hit tests

TEST(EntityHit, MouseEventsNeedVisibleEnabledAndAListener) {
    Scene scene;
    Box box(QRectF(0, 0, 10, 10), nullptr, nullptr);
    std::vector<EntityMouseEvent> events;
    // Hit, but nobody listens: true and no event.
    EXPECT_TRUE(
        box.hintTest(scene.view, QPointF(5, 5), 1, events, 0, false, EntityMouseEvent::Press));
    EXPECT_TRUE(events.empty());

    box.setStatus(DbObject::StatusPressListener, true);
    EXPECT_TRUE(box.hintTest(scene.view, QPointF(5, 5), 1, events, 3, false,
                             EntityMouseEvent::Press | EntityMouseEvent::Release));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].entity().object(), &box);
    EXPECT_EQ(events[0].level(), 3);
    EXPECT_EQ(events[0].eventType(), EntityMouseEvent::Press | EntityMouseEvent::Release);

    events.clear();
    box.setStatus(DbObject::StatusEnabled, false);
    EXPECT_FALSE(
        box.hintTest(scene.view, QPointF(5, 5), 1, events, 0, false, EntityMouseEvent::Press));
    box.setStatus(DbObject::StatusEnabled, true);
    box.setVisible(false);
    EXPECT_FALSE(
        box.hintTest(scene.view, QPointF(5, 5), 1, events, 0, false, EntityMouseEvent::Press));
    EXPECT_TRUE(events.empty());
}

TEST(EntityHit, BoundDataIsNotAMoveListener) {
    Scene scene;
    Box box(QRectF(0, 0, 10, 10), nullptr, nullptr);
    box.setStatus(DbObject::StatusBound, true);
    std::vector<EntityMouseEvent> events;
    EXPECT_TRUE(
        box.hintTest(scene.view, QPointF(5, 5), 0, events, 0, false, EntityMouseEvent::Move));
    EXPECT_TRUE(events.empty());
    box.setStatus(DbObject::StatusMoveListener, true);
    EXPECT_TRUE(
        box.hintTest(scene.view, QPointF(5, 5), 0, events, 0, false, EntityMouseEvent::Move));
    EXPECT_EQ(events.size(), 1u);
}

TEST(EntityHit, ToleranceBoxTouchingTheBoundsPasses) {
    Scene scene;
    Box box(QRectF(0, 0, 10, 10), nullptr, nullptr);
    std::vector<EntityMouseEvent> events;
    EXPECT_TRUE(box.hintTest(scene.view, QPointF(12, 5), 2, events, 0, false, 0));
    EXPECT_FALSE(box.hintTest(scene.view, QPointF(12.5, 5), 2, events, 0, false, 0));
}

TEST(EntityHit, PickingRunsTheFilterAndRecordsTheEntity) {
    Scene scene;
    Box box(QRectF(0, 0, 10, 10), nullptr, nullptr);
    TestFilter filter;
    filter.accept = false;
    EXPECT_FALSE(box.hintTest(scene.view, QPointF(5, 5), 0, &filter, false, 0));
    EXPECT_EQ(filter.checked.size(), 1u);
    EXPECT_TRUE(filter.hits.empty());

    filter.accept = true;
    filter.acceptHit = false;
    EXPECT_FALSE(box.hintTest(scene.view, QPointF(5, 5), 0, &filter, false, 0));
    EXPECT_EQ(scene.view.selectedEntity().object(), nullptr);

    filter.acceptHit = true;
    // A disabled entity can still be picked.
    box.setStatus(DbObject::StatusEnabled, false);
    EXPECT_TRUE(box.hintTest(scene.view, QPointF(5, 5), 0, &filter, false, 0));
    EXPECT_EQ(scene.view.selectedEntity().object(), &box);

    scene.view.select(nullptr);
    EXPECT_FALSE(
        box.hintTest(scene.view, QPointF(5, 5), 0, nullptr, false, DbObject::StatusPressListener));
    box.setVisible(false);
    EXPECT_FALSE(box.hintTest(scene.view, QPointF(5, 5), 0, nullptr, false, 0));
    EXPECT_EQ(scene.view.selectedEntity().object(), nullptr);
}

TEST(EntityHit, WindowAndCrossingSelection) {
    Scene scene;
    Box box(QRectF(0, 0, 10, 10), nullptr, nullptr);
    const QPolygonF around =
        poly({QPointF(-1, -1), QPointF(11, -1), QPointF(11, 11), QPointF(-1, 11)});
    EXPECT_TRUE(box.select(scene.view, around, false));
    EXPECT_EQ(scene.view.selectedEntity().object(), nullptr);  // a window hit records nothing

    const QPolygonF half =
        poly({QPointF(5, -1), QPointF(15, -1), QPointF(15, 11), QPointF(5, 11), QPointF(5, -1)});
    EXPECT_FALSE(box.select(scene.view, half, false));
    EXPECT_TRUE(box.select(scene.view, half, true));
    EXPECT_EQ(scene.view.selectedEntity().object(), &box);

    const QPolygonF apart = poly({QPointF(20, 20), QPointF(30, 20), QPointF(30, 30)});
    EXPECT_FALSE(box.select(scene.view, apart, true));
    box.setVisible(false);
    EXPECT_FALSE(box.select(scene.view, around, false));
}

// ---- transforms

TEST(EntityTransform, RotateScaleTranslateAboutAPoint) {
    Box box(QRectF(10, 0, 2, 2), nullptr, nullptr);
    box.boundRect();
    box.rotate(QPointF(0, 0), 90);
    // Counter-clockwise on a y-down screen: (10, 0) goes to (0, -10).
    EXPECT_NEAR(box.rect.left(), 0, 1e-9);
    EXPECT_NEAR(box.rect.top(), -12, 1e-9);
    EXPECT_FALSE(box.status(DbObject::StatusBoundsValid));

    Box other(QRectF(2, 2, 2, 2), nullptr, nullptr);
    other.scale(QPointF(2, 2), 3, 2);
    EXPECT_EQ(other.rect, QRectF(2, 2, 6, 4));
    other.translate(1, -1);
    EXPECT_EQ(other.rect, QRectF(3, 1, 6, 4));
}

TEST(EntityTransform, RotateCommandNeedsBothArguments) {
    Box box(QRectF(10, 0, 2, 2), nullptr, nullptr);
    Variable centre(QPointF(0, 0));
    Variable angle(180.0);
    Variable text(std::string("x"));
    EXPECT_EQ(box.runCommand("rotate", {&centre}), kx::RES_SUCCESS);
    EXPECT_EQ(box.runCommand("rotate", {&centre, &text}), kx::RES_SUCCESS);
    EXPECT_EQ(box.rect, QRectF(10, 0, 2, 2));
    EXPECT_EQ(box.runCommand("rotate", {&centre, &angle}), kx::RES_SUCCESS);
    EXPECT_NEAR(box.rect.left(), -12, 1e-9);
    EXPECT_EQ(box.runCommand("spin", {}), kx::RES_UNDEFINE_COMMAND);
}

// ---- properties

TEST(EntityProperties, VisibleOpacityAndEnable) {
    Box box(QRectF(), nullptr, nullptr);
    Variable value;
    EXPECT_EQ(box.set("opacity", Variable(300LL)), kx::RES_SUCCESS);
    EXPECT_EQ(static_cast<unsigned char>(box.opacity()), 255);
    EXPECT_EQ(box.set("opacity", Variable(-5LL)), kx::RES_SUCCESS);
    EXPECT_EQ(box.opacity(), 0);
    EXPECT_EQ(box.set("opacity", Variable(std::string("x"))), kx::RES_SUCCESS);
    EXPECT_EQ(box.opacity(), 0);
    EXPECT_EQ(box.set("visible", Variable(false)), kx::RES_SUCCESS);
    EXPECT_FALSE(box.visible());
    EXPECT_EQ(box.get("visible", value), kx::RES_SUCCESS);
    bool on = true;
    ASSERT_TRUE(value.get(on));
    EXPECT_FALSE(on);
    EXPECT_NE(box.set("nothing", Variable(1LL)), kx::RES_SUCCESS);
}

TEST(EntityProperties, StorageReadsLeaveDefaultsOut) {
    Box box(QRectF(), nullptr, nullptr);
    for (const char* name : {"visible", "opacity", "enable"}) {
        Variable value;
        EXPECT_EQ(box.get(name, value, kx::PRR_SAVE), kx::RES_SUCCESS) << name;
        EXPECT_EQ(value.value(), nullptr) << name;
    }
    box.setOpacity(static_cast<char>(7));
    Variable value;
    box.get("opacity", value, kx::PRR_SAVE);
    long long opacity = 0;
    ASSERT_TRUE(value.get(opacity));
    EXPECT_EQ(opacity, 7);
}

// The entity class with the signals a mouse listener connects to.
class ListenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        classDefine_ = classdeftest::makeClass("et.signals", "", R"d(r{ interface{ signals{
            click{} dbclick{} mousepress{} mouserelease{} mousemove{} enter{} leave{}
            mousewheel{} enablechanged{}
        } } })d",
                                               entitytest::makeBox);
        targetClass_ = classdeftest::makeClass("et.target", "", R"d(r{ script{ signalslots{
            s1{ code="x"; sender="b"; signal="click" }
            s2{ code="x"; sender="b"; signal="mousepress" }
            s3{ code="x"; sender="b"; signal="mousemove" }
            s4{ code="x"; sender="b"; signal="mousewheel" }
        } } })d",
                                               classdeftest::makeTestObject);
    }

    std::unique_ptr<kx::ClassDefine> classDefine_;
    std::unique_ptr<kx::ClassDefine> targetClass_;
};

TEST_F(ListenerTest, BitsFollowEverySignalThatMapsToThem) {
    Box box(QRectF(0, 0, 10, 10), classDefine_.get(), nullptr);
    classdeftest::TestObject target(targetClass_.get(), nullptr);
    ASSERT_TRUE(targetClass_->findSignalSlot("_on_b_click").isValid());
    ASSERT_TRUE(box.connect("click", &target, "_on_b_click"));
    EXPECT_TRUE(box.status(DbObject::StatusPressListener));
    EXPECT_TRUE(box.status(DbObject::StatusReleaseListener));
    ASSERT_TRUE(box.connect("mousepress", &target, "_on_b_mousepress"));
    box.disconnect("click", &target);
    // "mousepress" still listens for presses.
    EXPECT_TRUE(box.status(DbObject::StatusPressListener));
    EXPECT_FALSE(box.status(DbObject::StatusReleaseListener));
    box.disconnect("mousepress", &target);
    EXPECT_FALSE(box.status(DbObject::StatusPressListener));

    ASSERT_TRUE(box.connect("mousemove", &target, "_on_b_mousemove"));
    EXPECT_TRUE(box.status(DbObject::StatusMoveListener));
    EXPECT_FALSE(box.status(DbObject::StatusBound));
    EXPECT_EQ(box.listenedKinds(), EntityMouseEvent::Move);
    ASSERT_TRUE(box.connect("mousewheel", &target, "_on_b_mousewheel"));
    EXPECT_EQ(box.listenedKinds(), EntityMouseEvent::Move | EntityMouseEvent::Wheel);
}

TEST_F(ListenerTest, EnableSendsItsSignalOnlyOnChange) {
    struct Counter : kx::ISignalEventHandler {
        int count = 0;
        bool onSignalEvent(const std::string& signal, const std::vector<Variable*>&) override {
            if (signal == "enablechanged") ++count;
            return true;
        }
    } counter;
    Box box(QRectF(), classDefine_.get(), nullptr);
    box.ensureEventSlot().setSignalEventSlot(&counter);
    const bool wasRunning = kx::runMode();
    kx::setRunMode(true);
    EXPECT_EQ(box.set("enable", Variable(true)), kx::RES_SUCCESS);
    EXPECT_EQ(counter.count, 0);
    EXPECT_EQ(box.set("enable", Variable(false)), kx::RES_SUCCESS);
    EXPECT_FALSE(box.enabled());
    EXPECT_EQ(counter.count, 1);
    kx::setRunMode(wasRunning);
}

// ---- parent chain

TEST(EntityChain, ParentsMappingAndVisibility) {
    auto topClass = classdeftest::makeClass("et.top2", "", "");
    kx::BlockRef block(topClass.get());
    auto* outer = new kx::DbSet(nullptr, nullptr);
    block.append(outer, false);
    auto* inner = new kx::DbSet(nullptr, outer);
    auto* box = new Box(QRectF(0, 0, 1, 1), nullptr, inner);
    outer->setBase(QPointF(100, 0));
    inner->setBase(QPointF(10, 0));

    EXPECT_EQ(box->parentEntity(false), inner);
    EXPECT_EQ(inner->parentEntity(false), outer);
    EXPECT_EQ(outer->parentEntity(false), nullptr);
    EXPECT_EQ(outer->parentEntity(true), nullptr);  // the top drawing has no insert

    QMatrix matrix;
    ASSERT_TRUE(box->mapToParent(nullptr, matrix, false));
    EXPECT_EQ(matrix.map(QPointF(1, 1)), QPointF(111, 1));
    QMatrix upToOuter;
    ASSERT_TRUE(box->mapToParent(outer, upToOuter, false));
    EXPECT_EQ(upToOuter.map(QPointF(1, 1)), QPointF(11, 1));
    QMatrix none;
    EXPECT_FALSE(box->mapToParent(inner, none, false));

    EXPECT_TRUE(box->isVisible());
    outer->setVisible(false);
    EXPECT_FALSE(box->isVisible());
    outer->setVisible(true);

    // A drawing that is not the top drawing and that no insert shows.
    auto partClass = classdeftest::makeClass("et.part", "", "r{ define{ singleton=false } }");
    kx::BlockRef part(partClass.get());
    auto* lone = new Box(QRectF(), nullptr, nullptr);
    part.append(lone, false);
    EXPECT_FALSE(lone->isVisible());
    EXPECT_FALSE(lone->grabMouse());  // no model
}

TEST(EntityChain, TopDrawingOfAClassThatIsNoSingletonShowsItsEntities) {
    auto topClass = classdeftest::makeClass("et.top4", "", "r{ define{ singleton=false } }");
    Scene scene;
    auto* block = new kx::BlockRef(topClass.get());
    scene.model.attach(*block);
    auto* box = new Box(QRectF(0, 0, 1, 1), nullptr, nullptr);
    block->append(box, false);
    auto* set = new kx::DbSet(nullptr, nullptr);
    block->append(set, false);
    auto* inSet = new Box(QRectF(0, 0, 1, 1), nullptr, set);

    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(inSet->isVisible());
    set->setVisible(false);
    EXPECT_FALSE(inSet->isVisible());
    EXPECT_TRUE(box->isVisible());
    box->setVisible(false);
    EXPECT_FALSE(box->isVisible());
}

TEST(EntityChain, GrabMouseGoesThroughTheModel) {
    auto topClass = classdeftest::makeClass("et.top3", "", "r{ define{ singleton=false } }");
    Scene scene;
    auto* block = new kx::BlockRef(topClass.get());
    scene.model.attach(*block);
    auto* box = new Box(QRectF(), nullptr, nullptr);
    block->append(box, false);
    EXPECT_FALSE(box->isGrabMouse());
    EXPECT_TRUE(box->grabMouse());
    EXPECT_TRUE(box->isGrabMouse());
    Box alone(QRectF(), nullptr, nullptr);
    EXPECT_FALSE(alone.grabMouse());
    EXPECT_FALSE(alone.isGrabMouse());
}

}  // namespace
