// The shape commands driven through a view: rectangles, circles, three-point arcs, chords and
// pies, and rings whose radii follow the pointer; each result undone and redone.

#include <QBrush>
#include <QColor>
#include <QMessageBox>
#include <cmath>
#include <string>
#include <vector>

#include "command_testsupport.h"
#include "kx/base/encoding.h"
#include "kx/value/themecolor.h"
#include "viewcommand_testsupport.h"

namespace {

using commandtest::CommandFixture;

// Each test first lines up its pointer input with click, hover, rightClick or escape and then
// calls run, which consumes that input in the same order. The results are read back from the
// drawing by class name and property name.
class ShapeCommand : public CommandFixture {
protected:
    // The last object of the class in the drawing; the test fails when there is none.
    kx::DbObject* last(const std::string& className) {
        // Relies on objectsOf listing the newest object last, as expectOneUndoStep does too. The
        // check is an EXPECT because an ASSERT can't be used in a function that returns a value,
        // so a failing test goes on with a null pointer.
        const std::vector<kx::DbObject*> found = objectsOf(className);
        EXPECT_FALSE(found.empty()) << "no " << className;
        return found.empty() ? nullptr : found.back();
    }

    // The command's creation is one undo step that removes and restores exactly its entity.
    void expectOneUndoStep(const std::string& command, const std::string& className) {
        EXPECT_EQ(lastUndo(), "命令:" + kx::toString(kx::Command::labelOf(command)));
        // Both are taken before undoing, as the drawing may already hold shapes of this class.
        // With three rectangles, undo has to leave two and redo has to give three again.
        const size_t count = objectsOf(className).size();
        kx::DbObject* made = last(className);
        undoRedo([&] { EXPECT_EQ(objectsOf(className).size(), count - 1); },
                 [&] {
                     // Fatal on purpose, since back() on an empty list is undefined. The next
                     // check compares pointers: redo has to bring back the same object, not an
                     // equal new one.
                     ASSERT_EQ(objectsOf(className).size(), count);
                     EXPECT_EQ(objectsOf(className).back(), made);
                 });
    }

    static void expectPoint(const QPointF& actual, const QPointF& expected) {
        EXPECT_NEAR(actual.x(), expected.x(), 1e-6);
        EXPECT_NEAR(actual.y(), expected.y(), 1e-6);
    }
};

TEST_F(ShapeCommand, RectangleNormalisesItsCorners) {
    struct Case {
        QPointF first, second;
    };
    // The pairs name the same rectangle from different corners: x runs from 20 to 100 and y from
    // 10 to 80, so the base is (20,10), the width 80 and the height 70 each time.
    const Case cases[] = {
        {QPointF(100, 80), QPointF(20, 10)},
        {QPointF(20, 10), QPointF(100, 80)},
        {QPointF(20, 80), QPointF(100, 10)},
    };
    for (const Case& c : cases) {
        click(c.first);
        click(c.second);
        ASSERT_EQ(run("rectangle"), kx::CommandDone);
        kx::DbObject* rect = last("rectangle");
        expectPoint(valueOf<QPointF>(rect, "base"), QPointF(20, 10));
        EXPECT_DOUBLE_EQ(valueOf<double>(rect, "width"), 80);
        EXPECT_DOUBLE_EQ(valueOf<double>(rect, "height"), 70);
    }
    // Nothing is removed between the cases, so three runs leave three rectangles and three undo
    // steps.
    EXPECT_EQ(objectsOf("rectangle").size(), 3u);
    EXPECT_EQ(undoCount(), 3u);
    expectOneUndoStep("rectangle", "rectangle");
}

TEST_F(ShapeCommand, CircleFromCentreAndRim) {
    struct Case {
        QPointF centre, rim;
        double radius;
    };
    // A rim point on the centre still makes a circle, of radius 0.
    const Case cases[] = {{QPointF(50, 50), QPointF(80, 90), 50},
                          {QPointF(5, 5), QPointF(5, 5), 0}};
    // In the first case the rim lies 30 across and 40 down from the centre, which gives a radius
    // of 50.
    for (const Case& c : cases) {
        click(c.centre);
        click(c.rim);
        ASSERT_EQ(run("circle"), kx::CommandDone);
        kx::DbObject* circle = last("circle");
        expectPoint(valueOf<QPointF>(circle, "base"), c.centre);
        EXPECT_NEAR(valueOf<double>(circle, "radius"), c.radius, 1e-9);
    }
    // The last circle is the one of radius 0, so this also shows that undo and redo handle a
    // circle without extent.
    expectOneUndoStep("circle", "circle");
}

TEST_F(ShapeCommand, ThreePointShapesStartAsTheHalfCircleOverTheFirstTwoPoints) {
    const std::pair<const char*, const char*> commands[] = {
        {"arc3p", "arc"}, {"chord3p", "chord"}, {"pie3p", "pie"}};
    for (const auto& command : commands) {
        SCOPED_TRACE(command.first);
        click(QPointF(0, 0));
        click(QPointF(100, 0));
        // The third click is not written; without a pointer move nothing reshapes the shape.
        click(QPointF(300, 300));
        ASSERT_EQ(run(command.first), kx::CommandDone);
        kx::DbObject* shape = last(command.second);
        // The centre is halfway between (0,0) and (100,0), and the radius is half their distance,
        // 50. Seen from the second point the first lies to the left, hence the start angle of 180.
        expectPoint(valueOf<QPointF>(shape, "center"), QPointF(50, 0));
        EXPECT_NEAR(valueOf<double>(shape, "radius"), 50, 1e-9);
        EXPECT_NEAR(valueOf<double>(shape, "startAngle"), 180, 1e-9);
        EXPECT_NEAR(valueOf<double>(shape, "spanAngle"), 180, 1e-9);
        expectOneUndoStep(command.first, command.second);
    }
}

TEST_F(ShapeCommand, TheStartAngleLooksFromTheSecondPointToTheFirst) {
    struct Case {
        QPointF a, b;
        double startAngle;
    };
    // Screen y grows downwards, angles run counter-clockwise on screen.
    const Case cases[] = {
        {QPointF(100, 0), QPointF(0, 0), 0},
        {QPointF(0, -100), QPointF(0, 0), 90},
        {QPointF(0, 100), QPointF(0, 0), 270},
    };
    // With b at (0,0), an a at (0,-100) is above it on screen and gives 90, while (0,100) is below
    // it and gives 270.
    for (const Case& c : cases) {
        click(c.a);
        click(c.b);
        // The command waits for a third point, but without a hover that click only ends it, so the
        // half circle keeps its start angle.
        click(c.b);
        ASSERT_EQ(run("arc3p"), kx::CommandDone);
        EXPECT_NEAR(valueOf<double>(last("arc"), "startAngle"), c.startAngle, 1e-9);
    }
}

TEST_F(ShapeCommand, TheThirdPointDragsTheMiddleGrip) {
    // The circle through (0,0), (50,-20) and (100,0): centre (50, 52.5), radius 72.5.
    for (const char* command : {"arc3p", "chord3p", "pie3p"}) {
        SCOPED_TRACE(command);
        click(QPointF(0, 0));
        click(QPointF(100, 0));
        // The hover does the reshaping; the click at the same place then ends the command.
        hover(QPointF(50, -20));
        click(QPointF(50, -20));
        ASSERT_EQ(run(command), kx::CommandDone);
    }
    for (const char* className : {"arc", "chord", "pie"}) {
        SCOPED_TRACE(className);
        kx::DbObject* shape = last(className);
        // The expected centre is 72.5 below (50,-20) and equally far from (0,0), as 50² + 52.5² =
        // 72.5².
        expectPoint(valueOf<QPointF>(shape, "center"), QPointF(50, 52.5));
        EXPECT_NEAR(valueOf<double>(shape, "radius"), 72.5, 1e-6);
    }
}

TEST_F(ShapeCommand, RingRadiiFollowThePointer) {
    const std::pair<const char*, const char*> commands[] = {{"torus", "torus"},
                                                            {"torusarc", "tarc"}};
    for (const auto& command : commands) {
        SCOPED_TRACE(command.first);
        click(QPointF(100, 100));
        // Gives an outer radius of 60 for the moment, which the next hover replaces.
        hover(QPointF(160, 100));
        hover(QPointF(100, 180));  // the last position before the click counts: 80
        click(QPointF(100, 180));
        // The outer radius is settled by now, so this distance of 30 from the centre becomes the
        // inner radius.
        hover(QPointF(130, 100));
        // Beyond the outer radius: ignored while the pointer stays outside.
        hover(QPointF(300, 100));
        // Ends the command from 200 away, yet r_in has to stay 30: the click's own position is not
        // taken as a radius.
        click(QPointF(300, 100));
        ASSERT_EQ(run(command.first), kx::CommandDone);
        kx::DbObject* ring = last(command.second);
        expectPoint(valueOf<QPointF>(ring, "base"), QPointF(100, 100));
        EXPECT_NEAR(valueOf<double>(ring, "r"), 80, 1e-9);
        EXPECT_NEAR(valueOf<double>(ring, "r_in"), 30, 1e-9);
        const kx::KxBrush brush = valueOf<kx::KxBrush>(ring, "brush");
        EXPECT_EQ(brush.brush().style(), Qt::SolidPattern);
        EXPECT_EQ(brush.brush().color(), QColor(192, 192, 192, 255));
        EXPECT_EQ(valueOf<kx::KxPen>(ring, "pen"), kx::KxPen());
        expectOneUndoStep(command.first, command.second);
    }
}

TEST_F(ShapeCommand, ARingWhoseInnerRadiusIsNotGivenAddsNothing) {
    click(QPointF(100, 100));
    hover(QPointF(160, 100));
    click(QPointF(160, 100));
    // A usable inner radius of 20 is showing when the right click comes. It must not be taken as
    // the answer, and the outer radius of 60 already given must not leave a ring behind.
    hover(QPointF(120, 100));
    rightClick(kx::WaitPoint);
    EXPECT_EQ(run("torus"), kx::CommandFailed);
    EXPECT_TRUE(objectsOf("torus").empty());
    EXPECT_EQ(undoCount(), 0u);
}

TEST_F(ShapeCommand, EndingAnyWaitEarlyLeavesTheDrawingAlone) {
    struct Case {
        const char* command;
        int points;  // points given before the wait that is ended
    };
    const Case cases[] = {
        {"rectangle", 0}, {"rectangle", 1}, {"circle", 0}, {"circle", 1}, {"arc3p", 0},
        {"arc3p", 2},     {"chord3p", 1},   {"pie3p", 2},  {"torus", 0},  {"torusarc", 1},
    };
    // The cases share one drawing without a reset. That works because each run has to leave it
    // empty, so a stray entity or undo step would also fail the cases after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command + std::string(" after ") + std::to_string(c.points));
        for (int i = 0; i < c.points; ++i) click(QPointF(10 + 40 * i, 20));
        // Chooses the way of ending by the number of points, so that both are covered: rectangle
        // ends with Escape after 0 points and with a right click after 1.
        if (c.points % 2) {
            rightClick(kx::WaitPoint);
        } else {
            escape(kx::WaitPoint);
        }
        EXPECT_EQ(run(c.command), kx::CommandFailed);
        EXPECT_EQ(block_->count(), 0);
        EXPECT_EQ(undoCount(), 0u);
    }
}

}  // namespace
