// A record view's grid under the pointer and the keyboard, offscreen: a click makes the row the
// data cursor's, a double click activates it, Down and Up move the cursor, Ctrl+Down and Ctrl+Up
// ask to move a row among its siblings, and nothing changes the data directly.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "gridwidgettesting.h"
#include "kiv.grid3/engine/ggrid.h"
#include "kiv.grid3/engine/gridlayout.h"
#include "kiv.grid3/igridbase.h"
#include "kiv.grid3/view/gridwidget.h"
#include "kiv.grid3/view/recordviewimpl.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/tasks/runlater.h"
#include "kivtest/kpccall.h"
#include "kivtest/runlaterhost.h"

namespace {

using kiv::data::Record;

class GridInputTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        component = make("kiv.grid3.RecordView");
        view = dynamic_cast<kiv::grid3::RecordViewImpl*>(component);
        ASSERT_NE(view, nullptr);
        spy = make("kiv.grid3test.DBComponentSpy");
        const std::pair<const char*, const char*> signals[] = {
            {"kiv.mvc3.signal.dataview.AfterSelect", "onAfterSelect"},
            {"kiv.grid3.signal.grid.action", "onGridAction"},
            {"kiv.grid3.signal.grid.requestMove", "onRequestMove"}};
        const char* keys[] = {"#B #C", "#B #C", "#B #B"};
        for (std::size_t i = 0; i < 3; ++i) {
            ASSERT_TRUE(kiv::connectSignal(component, kiv::EventId(signals[i].first, keys[i]), spy,
                                           signals[i].second, false));
        }
        Record record("root");
        record.push("a").setValueByName("n", 1);
        Record& b = record.push("b");
        b.setValueByName("n", 2);
        b.push("c").setValueByName("n", 3);
        record.push("e").setValueByName("n", 5);
        ASSERT_EQ(view->setRecord(record, false), kiv::RESULT_OK);
        widget = reinterpret_cast<G3::GridWidget*>(static_cast<uintptr_t>(component->owner()));
        ASSERT_NE(widget, nullptr);
        widget->resize(400, 300);
        widget->show();
        settle();
        journal();
    }
    void settle() { grid3test::settleGrid(); }
    std::vector<std::string> journal() {
        std::vector<std::string> out;
        kivtest::call(spy, "journal", out);
        return out;
    }
    // The record id of the n-th top-level record.
    std::string idOf(unsigned n) {
        kiv::BTree tree;
        view->tree(tree);
        return tree.at(n).id();
    }
    // A point inside the first data cell of the record's line, in widget pixels.
    QPoint pointOf(const std::string& id) {
        GGrid& grid = widget->grid();
        const float s = grid.unitScale();
        for (const auto& entry : grid.view.frames) {
            const GCellFrame& frame = *entry.second;
            if (frame.line == nullptr || frame.line->object == nullptr || frame.bind == nullptr ||
                frame.line->object->tree().id() != id) {
                continue;
            }
            const QPointF centre = frame.visible.center();
            return QPoint(int(centre.x() * s), int(centre.y() * s));
        }
        ADD_FAILURE() << "no cell for " << id;
        return QPoint();
    }
    void mouse(QEvent::Type type, const QPoint& at, Qt::KeyboardModifiers modifiers = {}) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, button, button, modifiers);
        QApplication::sendEvent(widget, &event);
    }
    void clickAt(const QPoint& at, Qt::KeyboardModifiers modifiers = {}) {
        mouse(QEvent::MouseMove, at);
        mouse(QEvent::MouseButtonPress, at, modifiers);
        mouse(QEvent::MouseButtonRelease, at, modifiers);
        settle();
    }
    void key(int code, Qt::KeyboardModifiers modifiers = {}) {
        QKeyEvent event(QEvent::KeyPress, code, modifiers);
        QApplication::sendEvent(widget, &event);
        settle();
    }

    kivtest::RunLaterHost host;
    kiv::IComponent* component = nullptr;
    kiv::IComponent* spy = nullptr;
    kiv::grid3::RecordViewImpl* view = nullptr;
    G3::GridWidget* widget = nullptr;
};

TEST_F(GridInputTest, AClickMakesTheRowTheCursorsAndADoubleClickActivatesIt) {
    const std::string b = idOf(1);
    clickAt(pointOf(b));
    std::vector<std::string> heard = journal();
    ASSERT_FALSE(heard.empty());
    EXPECT_NE(heard.back().find("afterselect " + b + " "), std::string::npos) << heard.back();
    std::vector<std::string> selected;
    widget->grid().view.selection.selectedIds(selected);
    EXPECT_EQ(selected, std::vector<std::string>{b});

    const QPoint at = pointOf(b);
    mouse(QEvent::MouseMove, at);
    mouse(QEvent::MouseButtonDblClick, at);
    settle();
    heard = journal();
    ASSERT_FALSE(heard.empty());
    EXPECT_NE(heard.back().find("action " + b + " "), std::string::npos) << heard.back();
}

// A left click runs the widget's action, as a button's does; a right click does not.
TEST_F(GridInputTest, ALeftClickRunsTheWidgetsAction) {
    ASSERT_TRUE(kiv::connectSignal(
        component,
        kiv::EventId("kiv.common.feature.signal.action.exec", "~ZCkiv.common.feature.Action"), spy,
        "onActionExec", false));
    // The journal numbers its entries and keeps them.
    auto execs = [](const std::vector<std::string>& heard) {
        return std::count_if(heard.begin(), heard.end(), [](const std::string& entry) {
            return entry.size() >= 5 && entry.compare(entry.size() - 5, 5, " exec") == 0;
        });
    };
    const QPoint at = pointOf(idOf(0));
    clickAt(at);
    std::vector<std::string> heard = journal();
    EXPECT_EQ(execs(heard), 1);
    QMouseEvent press(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton, {});
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton, {});
    QApplication::sendEvent(widget, &release);
    settle();
    heard = journal();
    EXPECT_EQ(execs(heard), 1) << "no second run";
}

TEST_F(GridInputTest, DownAndUpMoveTheCursorAmongTheLines) {
    clickAt(pointOf(idOf(0)));
    journal();
    key(Qt::Key_Down);
    std::vector<std::string> heard = journal();
    ASSERT_FALSE(heard.empty());
    EXPECT_NE(heard.back().find("afterselect " + idOf(1) + " "), std::string::npos) << heard.back();
    key(Qt::Key_Up);
    heard = journal();
    ASSERT_FALSE(heard.empty());
    EXPECT_NE(heard.back().find("afterselect " + idOf(0) + " "), std::string::npos) << heard.back();
}

TEST_F(GridInputTest, CtrlDownAndUpAskToMoveARowAmongItsSiblings) {
    clickAt(pointOf(idOf(0)));
    const auto moves = [this] {
        std::vector<std::string> out;
        for (const std::string& line : journal()) {
            if (line.find("move ") != std::string::npos) out.push_back(line);
        }
        return out;
    };
    moves();
    key(Qt::Key_Up, Qt::ControlModifier);  // the first sibling has none above it
    EXPECT_TRUE(moves().empty());
    key(Qt::Key_Down, Qt::ControlModifier);
    const std::vector<std::string> heard = moves();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NE(heard[0].find("move " + idOf(0) + " " + idOf(1)), std::string::npos) << heard[0];
}

TEST_F(GridInputTest, ACtrlClickAddsARowAndAPlainClickLeavesOnlyItsOwn) {
    const std::string a = idOf(0);
    const std::string e = idOf(2);
    clickAt(pointOf(a));
    clickAt(pointOf(e), Qt::ControlModifier);
    GRowSelection& selection = widget->grid().view.selection;
    EXPECT_EQ(selection.selectedCount(), 2u);
    clickAt(pointOf(e));
    std::vector<std::string> ids;
    selection.selectedIds(ids);
    EXPECT_EQ(ids, std::vector<std::string>{e});
}

// A point on the right boundary of the first data column, in the line of the unit, and the
// point on the lower boundary of the unit's line in the first data column (widget pixels).
QPoint columnBoundaryIn(GGrid& grid, int unit) {
    const float s = grid.unitScale();
    for (const GAxisSegment& column : grid.layout.crossView.segments) {
        if (column.index < 1) continue;
        for (const GLineSegment& line : grid.layout.lineView.segments) {
            if (line.unit == unit)
                return QPoint(int(column.end * s), int((line.start + line.end) / 2 * s));
        }
    }
    ADD_FAILURE() << "no column boundary in unit " << unit;
    return QPoint();
}

QPoint lineBoundaryOf(GGrid& grid, int unit) {
    const float s = grid.unitScale();
    for (const GAxisSegment& column : grid.layout.crossView.segments) {
        if (column.index < 1) continue;
        for (const GLineSegment& line : grid.layout.lineView.segments) {
            if (line.unit == unit)
                return QPoint(int((column.start + column.end) / 2 * s), int(line.end * s));
        }
    }
    ADD_FAILURE() << "no line boundary of unit " << unit;
    return QPoint();
}

int afterSelects(const std::vector<std::string>& heard) {
    return int(std::count_if(heard.begin(), heard.end(), [](const std::string& entry) {
        return entry.find(" afterselect ") != std::string::npos;
    }));
}

// Dragging a column boundary: steps of one pixel never resize, the first larger step applies
// the whole distance since the press; a release on the boundary after the drag is no click.
TEST_F(GridInputTest, ADraggedColumnBoundaryResizesItsColumn) {
    GGrid& grid = widget->grid();
    const QPoint at = columnBoundaryIn(grid, 1);
    int indices[2] = {-1, -1};
    ASSERT_EQ(grid.view.hitTest(at.x(), at.y(), indices), GGridView::CrossBoundary);
    const int column = indices[0];
    const float before = grid.layout.crossAxis.size(column);
    mouse(QEvent::MouseMove, at);
    EXPECT_EQ(widget->cursor().shape(), Qt::SplitHCursor);
    mouse(QEvent::MouseButtonPress, at);
    for (int step = 1; step <= 3; ++step) mouse(QEvent::MouseMove, at + QPoint(step, 0));
    EXPECT_FLOAT_EQ(grid.layout.crossAxis.size(column), before) << "one pixel at a time";
    const QPoint to = at + QPoint(20, 0);
    mouse(QEvent::MouseMove, to);
    const float s = grid.unitScale();
    EXPECT_NEAR(grid.layout.crossAxis.size(column), before + 20 / s, 1e-3);
    const int heardBefore = afterSelects(journal());
    settle();  // the queued relayout moves the boundary under the pointer
    ASSERT_EQ(grid.view.hitTest(to.x(), to.y(), indices), GGridView::CrossBoundary);
    mouse(QEvent::MouseButtonRelease, to);
    settle();
    EXPECT_EQ(afterSelects(journal()), 0) << heardBefore;
    // Without a drag, a left click on the handle is no click either; inside a cell it is one.
    clickAt(to);
    EXPECT_EQ(afterSelects(journal()), 0);
    clickAt(pointOf(idOf(1)));
    EXPECT_EQ(afterSelects(journal()), 1);
}

// Line boundaries drag only with AllowDragRepeatAxis; the header line (0) never resizes.
TEST_F(GridInputTest, LineBoundariesDragWithAllowDragRepeatAxisButNotTheHeaderLine) {
    GGrid& grid = widget->grid();
    auto* base = kiv::grid3::IGridBase::cast(component);
    ASSERT_NE(base, nullptr);
    const QPoint below = lineBoundaryOf(grid, 1);
    const float before = grid.layout.lines.lineSize(1);
    const auto dragBy = [&](const QPoint& from, int dy) {
        mouse(QEvent::MouseMove, from);
        mouse(QEvent::MouseButtonPress, from);
        mouse(QEvent::MouseMove, from + QPoint(0, dy));
        mouse(QEvent::MouseButtonRelease, from + QPoint(0, dy));
        settle();
    };
    dragBy(below, 15);
    EXPECT_FLOAT_EQ(grid.layout.lines.lineSize(1), before) << "not allowed yet";
    ASSERT_EQ(base->setAllowDragRepeatAxis(true), kiv::RESULT_OK);
    mouse(QEvent::MouseMove, below);
    EXPECT_EQ(widget->cursor().shape(), Qt::SplitVCursor);
    dragBy(below, 15);
    EXPECT_NEAR(grid.layout.lines.lineSize(1), before + 15 / grid.unitScale(), 1e-3);
    const float header = grid.layout.lines.lineSize(0);
    dragBy(lineBoundaryOf(grid, 0), 15);
    EXPECT_FLOAT_EQ(grid.layout.lines.lineSize(0), header);
    EXPECT_FALSE(grid.layout.lines.setLineSize(0, 20));
    EXPECT_FALSE(grid.layout.lines.setLineSize(1, grid.layout.lines.minLineSize));
}

// What a grid widget asked the host's timer for.
struct TimedRequest {
    int delay = 0;
    kiv::IComponent* component = nullptr;
    int code = 0;
    int calls = 0;
} timedRequest;

bool noteTimedRequest(int delay, kiv::IComponent* component, const kiv::data::Variant* value) {
    ++timedRequest.calls;
    timedRequest = {delay, component, value != nullptr ? value->toInt32() : 0, timedRequest.calls};
    return true;
}

// A move over a cell asks the component for the cell's tool tip (code 5) 600 ms later; a move
// off the cells asks nothing.
TEST_F(GridInputTest, AMoveOverACellAsksForItsToolTipLater) {
    kiv::TimerRunLaterCallback saved = kiv::RunLaterManager::instance().timerCallback();
    kiv_timer_runlater_set_callback(&noteTimedRequest);
    timedRequest = {};
    mouse(QEvent::MouseMove, QPoint(399, 299));
    EXPECT_EQ(timedRequest.calls, 0);
    mouse(QEvent::MouseMove, pointOf(idOf(0)));
    kiv_timer_runlater_set_callback(saved);
    EXPECT_EQ(timedRequest.calls, 1);
    EXPECT_EQ(timedRequest.delay, 600);
    EXPECT_EQ(timedRequest.component, component);
    EXPECT_EQ(timedRequest.code, 5);
}

}  // namespace
