// The grid widget: its wait message over a frozen picture, the size it hands its grid, its
// scroll bars and the wheel.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <memory>
#include <string>

#include "grid3testing.h"
#include "kiv.grid3/view/gridwidget.h"

namespace {

class GridWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid3test::application();
        owned = std::make_unique<G3::GridWidget>();
    }
    std::unique_ptr<G3::GridWidget> owned;
    G3::GridWidget& widget() { return *owned; }
};

TEST_F(GridWidgetTest, TheSameWaitMessageChangesNothing) {
    const struct {
        bool show;
        const wchar_t* text;
        bool changed;
        bool shown;
    } steps[] = {
        {true, L"请稍候", true, true}, {true, L"请稍候", false, true},
        {true, L"加载中", true, true}, {false, L"", true, false},
        {false, L"", false, false},
    };
    for (const auto& step : steps) {
        const bool changed = step.show ? widget().showMessage(step.text) : widget().hideMessage();
        EXPECT_EQ(changed, step.changed) << std::string(step.show ? "show" : "hide");
        EXPECT_EQ(widget().messageShown(), step.shown);
        EXPECT_EQ(widget().message(), std::wstring(step.text));
    }
}

TEST_F(GridWidgetTest, AResizeReachesTheGridsView) {
    widget().resize(321, 123);
    widget().show();
    QApplication::processEvents();
    EXPECT_EQ(widget().grid().view.viewWidth, 321);
    EXPECT_EQ(widget().grid().view.viewHeight, 123);
}

TEST_F(GridWidgetTest, TheActionEventIsTakenWithNothingQueued) {
    QEvent action(static_cast<QEvent::Type>(GGrid::kActionEvent));
    EXPECT_TRUE(QApplication::sendEvent(&widget(), &action));
    EXPECT_EQ(widget().grid().postedActionCount(), 0u);
}

// The wheel moves the bar by 1.5 times 2500 over the milliseconds since the last step (200
// within one millisecond, at least 2); Alt picks the horizontal bar, a hidden bar stays.
TEST_F(GridWidgetTest, TheWheelStepFollowsTheTimeSinceTheLastStep) {
    unsigned int now = 4000000000u;  // wraps during the table
    widget().setTickSource([&now] { return now; });
    widget().resize(200, 200);
    widget().show();
    QApplication::processEvents();
    widget().setVertScrollBar(true, QRect(184, 0, 16, 200), 50000, 10, 100000);
    widget().setHoriScrollBar(false, QRect(), 0, 0, 0);
    const struct {
        unsigned int dt;
        int delta;
        bool alt;
        int vertical;
    } turns[] = {
        {0, -120, false, 50300}, {1, -120, false, 54050},        {1250, -120, false, 54053},
        {1, 120, false, 50303},  {400000000, 120, false, 50300}, {5, -120, true, 50300},
    };
    for (const auto& turn : turns) {
        now += turn.dt;
        QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, turn.delta),
                          Qt::NoButton, turn.alt ? Qt::AltModifier : Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&widget(), &wheel);
        EXPECT_EQ(widget().verticalBar().value(), turn.vertical) << turn.dt;
        EXPECT_EQ(widget().horizontalBar().value(), 0) << turn.dt;
    }
    widget().setHoriScrollBar(true, QRect(0, 184, 184, 16), 100, 10, 1000);
    now += 1000;
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::AltModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget(), &wheel);
    EXPECT_EQ(widget().horizontalBar().value(), 97);
    EXPECT_EQ(widget().verticalBar().value(), 50300);
}

TEST_F(GridWidgetTest, WhileWaitingTheWheelAndTheBarsRest) {
    unsigned int now = 10;
    widget().setTickSource([&now] { return now; });
    widget().resize(200, 200);
    widget().show();
    QApplication::processEvents();
    widget().setVertScrollBar(true, QRect(184, 0, 16, 200), 500, 10, 1000);
    ASSERT_TRUE(widget().verticalBar().isVisible());
    widget().showMessage(L"请稍候");
    EXPECT_FALSE(widget().verticalBar().isVisible());
    now += 1;
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget(), &wheel);
    EXPECT_EQ(widget().verticalBar().value(), 500);
}

}  // namespace
