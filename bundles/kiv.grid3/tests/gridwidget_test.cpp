// The grid widget: its wait message over a frozen picture and the size it hands its grid.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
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
    const struct { bool show; const wchar_t* text; bool changed; bool shown; } steps[] = {
        {true, L"请稍候", true, true},
        {true, L"请稍候", false, true},
        {true, L"加载中", true, true},
        {false, L"", true, false},
        {false, L"", false, false},
    };
    for (const auto& step : steps) {
        const bool changed =
            step.show ? widget().showMessage(step.text) : widget().hideMessage();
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

}  // namespace
