// The stroke commands driven through a view: lines, chains of lines, polylines, curves and
// pipes, with their option keys; each result undone and redone.

#include <QInputDialog>
#include <QMessageBox>
#include <QPainterPath>
#include <string>
#include <vector>

#include "command_testsupport.h"
#include "kx/entity/curve.h"
#include "kx/value/themecolor.h"
#include "libpxlent/commands/linecommands.h"
#include "viewcommand_testsupport.h"

namespace {

using commandtest::CommandFixture;

// Commands are driven by queued clicks and option keys, and their results are read back as
// properties, prompts or painter paths.
class LineCommand : public CommandFixture {
protected:
    // The pipe width is remembered between commands for the whole process. Resetting it makes each
    // test independent of those that ran before.
    LineCommand() { kx::commands::setPipeWidth(16.0); }

    // Chooses the option key from the menu of a right click while a point is awaited.
    void key(const std::string& chosen) {
        // The menu answer is set inside the callback, just before the right click that opens the
        // menu. With several keys queued, each click then finds its own answer and not that of the
        // last key. The key is captured by copy because the caller's string may be gone by then.
        when([this] { return waiting(kx::WaitPoint); },
             [this, chosen] {
                 handler_.menuResult = true;
                 handler_.menuAnswer = chosen;
                 // The position is far from the clicked points, so it would show up in the results
                 // if the right click were taken as a point.
                 QMouseEvent event(QEvent::MouseButtonPress, QPointF(-1000, -1000), Qt::RightButton,
                                   Qt::RightButton, Qt::NoModifier);
                 view_->onMousePressEvent(&event);
             });
    }
    void clicks(std::initializer_list<QPointF> points) {
        for (const QPointF& point : points) click(point);
    }
    // The prompts of the point waits, in order.
    std::vector<std::wstring> prompts() const {
        std::vector<std::wstring> found;
        // rfind with position 0 is a "starts with" test. It skips other messages, such as the
        // command's label.
        for (const std::wstring& message : handler_.messages)
            if (message.rfind(L"输入", 0) == 0) found.push_back(message);
        return found;
    }
    static QLineF lineOf(const kx::DbObject* line) {
        return QLineF(valueOf<QPointF>(line, "start"), valueOf<QPointF>(line, "end"));
    }
    // The on-curve points of a path (move, line and cubic end points).
    static std::vector<QPointF> nodes(const QPainterPath& path) {
        std::vector<QPointF> found;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element element = path.elementAt(i);
            if (element.isMoveTo() || element.isLineTo()) found.push_back(element);
            // QPainterPath stores a cubic as three elements: first control point, second control
            // point, end point. The end point is therefore at i + 2. A move and one cubic fill
            // elements 0 to 3, and the nodes are elements 0 and 3.
            if (element.isCurveTo() && i + 2 < path.elementCount()) {
                found.push_back(path.elementAt(i + 2));
                // Together with the loop's own step this passes the remaining two elements of the
                // cubic.
                i += 2;
            }
        }
        return found;
    }
    // Counts each cubic once, because only its first element answers true to isCurveTo().
    static int cubics(const QPainterPath& path) {
        int count = 0;
        for (int i = 0; i < path.elementCount(); ++i)
            if (path.elementAt(i).isCurveTo()) ++count;
        return count;
    }
    // Relies on new objects being listed last. The result is null if the drawing has no curve.
    kx::DbCurve* lastCurve() {
        const std::vector<kx::DbObject*> found = objectsOf("curve");
        return found.empty() ? nullptr : dynamic_cast<kx::DbCurve*>(found.back());
    }
};

TEST_F(LineCommand, LineFromTwoPoints) {
    clicks({QPointF(10, 20), QPointF(110, 70)});
    ASSERT_EQ(run("line"), kx::CommandDone);
    ASSERT_EQ(objectsOf("line").size(), 1u);
    EXPECT_EQ(lineOf(objectsOf("line")[0]), QLineF(10, 20, 110, 70));
    EXPECT_EQ(prompts(), (std::vector<std::wstring>{L"输入第一个点:", L"输入第二个点:"}));
    EXPECT_EQ(lastUndo(), "命令:直线");
    undoRedo([&] { EXPECT_TRUE(objectsOf("line").empty()); },
             [&] { EXPECT_EQ(objectsOf("line").size(), 1u); });
}

TEST_F(LineCommand, LinesClosedWithCAreOneUndoStep) {
    clicks({QPointF(0, 0), QPointF(100, 0), QPointF(100, 100)});
    key("C");  // keys compare without case
    ASSERT_EQ(run("lines"), kx::CommandDone);
    const std::vector<kx::DbObject*> lines = objectsOf("line");
    // Three clicks give two segments, and the key adds the third, from the last point back to the
    // first.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lineOf(lines[0]), QLineF(0, 0, 100, 0));
    EXPECT_EQ(lineOf(lines[1]), QLineF(100, 0, 100, 100));
    EXPECT_EQ(lineOf(lines[2]), QLineF(100, 100, 0, 0));
    // The options are first named in the fourth prompt, once two segments exist. The key itself is
    // accepted earlier, as the next test shows.
    EXPECT_EQ(prompts(),
              (std::vector<std::wstring>{L"输入第一个点:", L"输入下一个点:", L"输入下一个点:",
                                         L"输入下一个点[闭合/显示对话框]:"}));
    // The segments are added one by one but must be undone together.
    EXPECT_EQ(undoCount(), 1u);
    EXPECT_EQ(lastUndo(), "命令:连续直线");
    undoRedo([&] { EXPECT_TRUE(objectsOf("line").empty()); },
             [&] { EXPECT_EQ(objectsOf("line").size(), 3u); });
}

TEST_F(LineCommand, LinesEndedAfterTheFirstPointRecordNothing) {
    // One point makes no segment, so Escape here must leave neither an object nor an undo step.
    click(QPointF(0, 0));
    escape(kx::WaitPoint);
    EXPECT_EQ(run("lines"), kx::CommandFailed);
    EXPECT_EQ(block_->count(), 0);
    EXPECT_EQ(undoCount(), 0u);

    // Closing at once draws the closing line back onto the first point.
    click(QPointF(5, 5));
    key("c");
    EXPECT_EQ(run("lines"), kx::CommandDone);
    ASSERT_EQ(objectsOf("line").size(), 1u);
    EXPECT_EQ(lineOf(objectsOf("line")[0]), QLineF(5, 5, 5, 5));
}

TEST_F(LineCommand, LinesTestDialogAndUnknownKeysRepeatTheWait) {
    commandtest::LeakCheckPause fonts;
    clicks({QPointF(0, 0), QPointF(10, 0), QPointF(20, 0)});
    // This key opens the test dialog, which has to be answered before the command can go on.
    key("a");
    QString title;
    QString text;
    answer<QMessageBox>([&](QMessageBox& box) {
        title = box.windowTitle();
        text = box.text();
        box.accept();
    });
    // A key that is not an option is ignored and the wait starts again.
    key("x");
    click(QPointF(30, 0));
    escape(kx::WaitPoint);
    ASSERT_EQ(run("lines"), kx::CommandDone);
    EXPECT_EQ(title, QStringLiteral("测试"));
    EXPECT_EQ(text, QStringLiteral("测试对话框\n关闭后继续执行命令"));
    const std::vector<kx::DbObject*> lines = objectsOf("line");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lineOf(lines[2]), QLineF(20, 0, 30, 0));
    // The same prompt after the dialog and after the unknown key.
    const std::vector<std::wstring> shown = prompts();
    // Seven waits: the first point, two plain prompts, then four with options, which are ended by
    // "a", "x", the click at (30, 0) and Escape.
    ASSERT_EQ(shown.size(), 7u);
    for (size_t i = 3; i < 7; ++i) EXPECT_EQ(shown[i], L"输入下一个点[闭合/显示对话框]:");
    EXPECT_EQ(undoCount(), 1u);
}

TEST_F(LineCommand, PolylinePointsGoToItsAddService) {
    struct Case {
        const char* name;
        std::vector<QPointF> points;
        bool close;
        std::vector<QPointF> stored;  // empty: nothing is made
    };
    const Case cases[] = {
        {"open",
         {QPointF(0, 0), QPointF(50, 0), QPointF(50, 50)},
         false,
         {QPointF(0, 0), QPointF(50, 0), QPointF(50, 50)}},
        {"closed",
         {QPointF(0, 0), QPointF(50, 0), QPointF(50, 50)},
         true,
         {QPointF(0, 0), QPointF(50, 0), QPointF(50, 50), QPointF(0, 0)}},
        {"one segment", {QPointF(1, 2), QPointF(3, 4)}, false, {QPointF(1, 2), QPointF(3, 4)}},
        {"first point only", {QPointF(1, 2)}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Polylines of earlier cases stay in the drawing, so each case compares with the count
        // before it.
        const size_t before = objectsOf("pline").size();
        for (const QPointF& point : c.points) click(point);
        if (c.close) {
            // Closing stores the first point again at the end: three clicks give four points.
            key("c");
        } else {
            escape(kx::WaitPoint);
        }
        const kx::CommandResult result = run("pline");
        if (c.stored.empty()) {
            EXPECT_EQ(result, kx::CommandFailed);
            EXPECT_EQ(objectsOf("pline").size(), before);
            continue;
        }
        ASSERT_EQ(result, kx::CommandDone);
        ASSERT_EQ(objectsOf("pline").size(), before + 1);
        kx::DbObject* polyline = objectsOf("pline").back();
        EXPECT_EQ(valueOf<std::vector<QPointF>>(polyline, "points"), c.stored);
        EXPECT_EQ(valueOf<kx::KxPen>(polyline, "pen"), kx::KxPen());
        EXPECT_EQ(lastUndo(), "命令:多义线");
    }
    // The last case adds nothing, so the undo below takes back the "one segment" polyline and
    // leaves the two before it.
    const size_t count = objectsOf("pline").size();
    undoRedo([&] { EXPECT_EQ(objectsOf("pline").size(), count - 1); },
             [&] { EXPECT_EQ(objectsOf("pline").size(), count); });
}

TEST_F(LineCommand, CurveThroughThePoints) {
    clicks({QPointF(0, 0), QPointF(100, 0), QPointF(100, 100)});
    escape(kx::WaitPoint);
    ASSERT_EQ(run("curve"), kx::CommandDone);
    kx::DbCurve* open = lastCurve();
    ASSERT_NE(open, nullptr);
    // One cubic for each gap between neighbouring points: three points give two.
    EXPECT_EQ(cubics(open->path()), 2);
    EXPECT_EQ(nodes(open->path()),
              (std::vector<QPointF>{QPointF(0, 0), QPointF(100, 0), QPointF(100, 100)}));
    EXPECT_EQ(lastUndo(), "命令:曲线");

    // Closed: the smooth curve returns to the first point with a third segment.
    clicks({QPointF(0, 0), QPointF(100, 0), QPointF(100, 100)});
    key("c");
    ASSERT_EQ(run("curve"), kx::CommandDone);
    kx::DbCurve* closed = lastCurve();
    // If the second run had added nothing, lastCurve would return the first curve again and the
    // checks below would look at the wrong object.
    ASSERT_NE(closed, open);
    EXPECT_EQ(cubics(closed->path()), 3);
    EXPECT_EQ(nodes(closed->path()), (std::vector<QPointF>{QPointF(0, 0), QPointF(100, 0),
                                                           QPointF(100, 100), QPointF(0, 0)}));
    EXPECT_EQ(prompts().back(), L"输入下一个点[闭合:");
    EXPECT_EQ(objectsOf("curve").size(), 2u);
    // The two runs are separate undo steps, so the open curve survives the undo.
    undoRedo([&] { EXPECT_EQ(objectsOf("curve").size(), 1u); },
             [&] { EXPECT_EQ(objectsOf("curve").size(), 2u); });
}

TEST_F(LineCommand, CurveWithoutASecondPointMakesNothing) {
    // Closed before any further point, or ended at once.
    click(QPointF(0, 0));
    // Unlike "lines", which draws a line of zero length here, a curve needs a second point and the
    // command fails.
    key("c");
    EXPECT_EQ(run("curve"), kx::CommandFailed);
    click(QPointF(0, 0));
    escape(kx::WaitPoint);
    EXPECT_EQ(run("curve"), kx::CommandFailed);
    EXPECT_EQ(block_->count(), 0);
    EXPECT_EQ(undoCount(), 0u);
}

TEST_F(LineCommand, TwoPointCurveIsAnSShapedConnector) {
    clicks({QPointF(0, 0), QPointF(100, 50)});
    ASSERT_EQ(run("curve2p"), kx::CommandDone);
    kx::DbCurve* curve = lastCurve();
    ASSERT_NE(curve, nullptr);
    const QPainterPath& path = curve->path();
    // One move and one cubic, which takes three elements.
    ASSERT_EQ(path.elementCount(), 4);
    EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(0, 0));
    // Both control points lie halfway across, at x = (0 + 100) / 2 = 50. The first has the height
    // of the start and the second that of the end, so the curve leaves and arrives horizontally.
    EXPECT_EQ(QPointF(path.elementAt(1)), QPointF(50, 0));
    EXPECT_EQ(QPointF(path.elementAt(2)), QPointF(50, 50));
    EXPECT_EQ(QPointF(path.elementAt(3)), QPointF(100, 50));
    EXPECT_EQ(curve->pen(), QPen());
    // Without a brush the connector is a stroke and its inside is not filled.
    EXPECT_EQ(curve->brush().style(), Qt::NoBrush);
    undoRedo([&] { EXPECT_TRUE(objectsOf("curve").empty()); },
             [&] { EXPECT_EQ(objectsOf("curve").size(), 1u); });
}

TEST_F(LineCommand, PipeWidthIsRememberedAndTruncated) {
    commandtest::LeakCheckPause fonts;
    std::vector<double> proposed;
    const auto width = [&](double value, bool accept) {
        // The value and the choice are copied because the dialog opens after this lambda has
        // returned. The proposed width is recorded before it is overwritten.
        answer<QInputDialog>([&proposed, value, accept](QInputDialog& dialog) {
            proposed.push_back(dialog.doubleValue());
            dialog.setDoubleValue(value);
            if (accept) {
                dialog.accept();
            } else {
                dialog.reject();
            }
        });
    };
    width(12.7, true);
    clicks({QPointF(0, 0), QPointF(100, 0), QPointF(100, 60)});
    escape(kx::WaitPoint);
    ASSERT_EQ(run("pipe"), kx::CommandDone);
    ASSERT_EQ(objectsOf("pipe").size(), 1u);
    kx::DbObject* pipe = objectsOf("pipe")[0];
    // The width goes to every node.
    EXPECT_EQ(valueOf<std::vector<double>>(pipe, "ws"), (std::vector<double>{12, 12, 12}));
    EXPECT_EQ(valueOf<std::vector<QPointF>>(pipe, "ps"),
              (std::vector<QPointF>{QPointF(0, 0), QPointF(100, 0), QPointF(100, 60)}));
    EXPECT_EQ(lastUndo(), "命令:管道");
    EXPECT_DOUBLE_EQ(kx::commands::pipeWidth(), 12.7);

    // Too small or cancelled: no point is asked and the remembered width stays.
    width(1, true);
    EXPECT_EQ(run("pipe"), kx::CommandFailed);
    width(30, false);
    EXPECT_EQ(run("pipe"), kx::CommandFailed);
    // Only the first point: nothing is kept.
    width(20, true);
    click(QPointF(5, 5));
    escape(kx::WaitPoint);
    EXPECT_EQ(run("pipe"), kx::CommandFailed);

    // The first proposal is the 16 set by the fixture, the second the accepted 12.7. The refused 1
    // and the cancelled 30 leave it unchanged, so 12.7 comes up twice more.
    EXPECT_EQ(proposed, (std::vector<double>{16, 12.7, 12.7, 12.7}));
    // A width is remembered as soon as its dialog is accepted, even though the command that asked
    // for it then made no pipe.
    EXPECT_DOUBLE_EQ(kx::commands::pipeWidth(), 20);
    EXPECT_EQ(objectsOf("pipe").size(), 1u);
    // Only the first of the four runs made a pipe, so it alone is on the undo stack.
    EXPECT_EQ(undoCount(), 1u);
    undoRedo([&] { EXPECT_TRUE(objectsOf("pipe").empty()); },
             [&] { EXPECT_EQ(objectsOf("pipe").size(), 1u); });
}

}  // namespace
