// Qt events of the plain widget sent as framework signals: mouse, wheel, keys, timer, resize,
// paint and destruction, each with its arguments and in order with the widget's action.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/signals.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"

namespace {

using guitest::heard;
using guitest::Made;
using guitest::qtWidget;
using Texts = std::vector<std::wstring>;
namespace gui = kiv::gui;

// Qt events are sent to one framework widget, and the lines a spy component recorded are compared
// with the expected text. The spy listens to the signals in this table and to the action's exec
// signal, so both kinds land in one list and their order can be checked. A line holds the signal's
// name, the sender's kind and the arguments. Resizing, showing or reparenting may add lines of its
// own, so tests call clear() after their set-up and before the events they check.
const std::initializer_list<gui::SignalDef> kEvents = {
    gui::kEnterEventSignal,   gui::kLeaveEventSignal,   gui::kHideEventSignal,
    gui::kDestroyEventSignal, gui::kKeyPressSignal,     gui::kKeyReleaseSignal,
    gui::kMousePressSignal,   gui::kMouseReleaseSignal, gui::kMouseDoubleClickSignal,
    gui::kMouseMoveSignal,    gui::kMouseWheelSignal,   gui::kTimerEventSignal,
    gui::kResizeEventSignal,  gui::kPaintEventSignal};

class GuiWidgetEvents : public ::testing::Test {
protected:
    // A fatal failure here, including one inside listenTo, keeps gtest from running the test body.
    void SetUp() override {
        ASSERT_NE(qtWidget(widget_.get()), nullptr);
        listenTo(widget_.get());
    }
    // Also used for further widgets. The lines name only the sender's kind, so two widgets of the
    // same kind give identical text and are told apart only by count or order.
    void listenTo(kiv::IComponent* sender) {
        ASSERT_TRUE(guitest::listen(sender, spy_.get(), kEvents));
        ASSERT_TRUE(kiv::connectSignal(
            sender, kiv::EventId(gui::kActionExecSignal.id, gui::kActionExecSignal.key), spy_.get(),
            "onActionExec", false));
    }
    void clear() { guitest::call(spy_.get(), "clear"); }
    QWidget* ui() { return qtWidget(widget_.get()); }

    kiv::IComponent* application_ = guitest::application();
    // Declared before widget_, so it is destroyed after it and the listener outlasts the sender.
    Made spy_{"kiv.guitest.Spy"};
    Made widget_{"kiv.gui.Widget"};
};

TEST_F(GuiWidgetEvents, AClickSendsPressAndReleaseThenRunsTheActionOncePerRelease) {
    // Makes the widget large enough for the click at 5,6 to fall inside it.
    ui()->resize(40, 30);
    clear();
    QTest::mouseClick(ui(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    // The arguments are x, y and the button, where Qt's left button is 1. The action comes after
    // the release signal.
    EXPECT_EQ(heard(spy_.get()),
              (Texts{L"widget.mousePressEvent kiv.gui.Widget 5,6,1",
                     L"widget.mouseReleaseEvent kiv.gui.Widget 5,6,1", L"exec kiv.gui.Widget"}));

    // Qt delivers a double click as press, release, double click, release.
    clear();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        // Qt's buttons() gives the state after the event, so a release no longer holds the button
        // it is about.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::RightButton);
        QMouseEvent event(type, QPointF(7, 8), Qt::RightButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(ui(), &event);
    }
    const Texts got = heard(spy_.get());
    EXPECT_EQ(std::count(got.begin(), got.end(), L"widget.mouseDbClickEvent kiv.gui.Widget 7,8,2"),
              1);
    // Four events hold two releases, so the action runs twice; the double click itself adds no
    // run. The right button, 2 in the text above, triggers it as well.
    EXPECT_EQ(std::count(got.begin(), got.end(), L"exec kiv.gui.Widget"), 2);
    EXPECT_EQ(got.back(), L"exec kiv.gui.Widget");
}

TEST_F(GuiWidgetEvents, MovesWithoutAButtonSendButtonZeroAndWheelNotchesSendButtonFour) {
    ui()->setMouseTracking(true);  // Qt passes moves without a button only then
    clear();
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 4), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ui(), &move);
    struct Notch {
        int delta;
        const wchar_t* expected;
    };
    // Qt counts 120 for one notch. A delta of 240 is expected as one signal carrying 240, not as
    // two of 120.
    const Notch notches[] = {{120, L"widget.mouseWheelEvent kiv.gui.Widget 9,2,4 120"},
                             {-120, L"widget.mouseWheelEvent kiv.gui.Widget 9,2,4 -120"},
                             {240, L"widget.mouseWheelEvent kiv.gui.Widget 9,2,4 240"}};
    for (const Notch& notch : notches) {
        // The position 9.7,2.2 is expected as 9,2: fractions are cut off, since rounding would
        // give 10.
        QWheelEvent wheel(QPointF(9.7, 2.2), ui()->mapToGlobal(QPoint(9, 2)), QPoint(),
                          QPoint(0, notch.delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(ui(), &wheel);
    }
    Texts expected{L"widget.mouseMoveEvent kiv.gui.Widget 3,4,0"};
    for (const Notch& notch : notches) expected.push_back(notch.expected);
    EXPECT_EQ(heard(spy_.get()), expected);
}

TEST_F(GuiWidgetEvents, AKeyIsSentAndPassedOnToTheParentWidget) {
    Made parent("kiv.gui.Widget");
    listenTo(parent.get());
    // As a child the widget is no longer a window, where Qt would stop passing an ignored key
    // event upwards.
    ui()->setParent(qtWidget(parent.get()));
    clear();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, "A");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::ShiftModifier, "A");
    QCoreApplication::sendEvent(ui(), &press);
    QCoreApplication::sendEvent(ui(), &release);
    const std::wstring shift = std::to_wstring(static_cast<int>(Qt::ShiftModifier));
    // Each event gives two equal lines, one from the child and one from the parent. Key_A is 65,
    // and the second number is 1 for a press and 0 for a release.
    EXPECT_EQ(heard(spy_.get()), (Texts{L"widget.keyPressEvent kiv.gui.Widget 65,1," + shift,
                                        L"widget.keyPressEvent kiv.gui.Widget 65,1," + shift,
                                        L"widget.keyReleaseEvent kiv.gui.Widget 65,0," + shift,
                                        L"widget.keyReleaseEvent kiv.gui.Widget 65,0," + shift}));
    // Taken out again because a QWidget deletes its children, and the local parent goes before the
    // fixture's widget.
    ui()->setParent(nullptr);
}

TEST_F(GuiWidgetEvents, ResizePaintTimerAndVisibilityAreSent) {
    ui()->resize(100, 50);
    ui()->show();
    // Qt holds back resize events of a hidden widget and does not paint it, so the events below
    // need a window on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ui()));
    clear();
    ui()->resize(120, 60);
    // repaint() paints at once, where update() would wait for the event loop.
    ui()->repaint();
    int timerId = 0;
    int interval = 1;
    // The interval goes in and the timer's id comes back through the second pointer; the expected
    // text can be built only after this call.
    ASSERT_EQ(guitest::call(widget_.get(), "startTimer", {&interval, &timerId}), kiv::RESULT_OK);
    const std::wstring timer = L"widget.timerEvent kiv.gui.Widget " + std::to_wstring(timerId);
    EXPECT_TRUE(guitest::waitUntil(
        [&] { return guitest::countRecords(spy_.get(), L"kiv.gui.signal." + timer) > 0; }));
    // Stopped before hiding, so that no late timer line can follow the hide line, which must be
    // the last.
    guitest::call(widget_.get(), "killTimer", {&timerId});
    ui()->hide();
    const Texts got = heard(spy_.get());
    // Looks for a line anywhere in the list, since the number of timer ticks and paints is not
    // fixed.
    auto has = [&](const std::wstring& text) {
        return std::find(got.begin(), got.end(), text) != got.end();
    };
    EXPECT_TRUE(has(L"widget.resizeEvent kiv.gui.Widget 120 60"));
    EXPECT_TRUE(has(L"widget.paintEvent kiv.gui.Widget address"));
    EXPECT_TRUE(has(timer));
    EXPECT_EQ(got.back(), L"widget.hideEvent kiv.gui.Widget");
}

TEST_F(GuiWidgetEvents, DeletingTheQtParentSendsTheDestroySignalOnce) {
    auto parent = std::make_unique<QWidget>();
    ui()->setParent(parent.get());
    clear();
    // Qt deletes the child along with its parent, so the widget goes without its component asking
    // for it. The component itself stays and can still be called.
    parent.reset();
    EXPECT_EQ(heard(spy_.get()), (Texts{L"widget.destoryEvent kiv.gui.Widget"}));
    EXPECT_EQ(widget_->owner(), 0u);
}

TEST_F(GuiWidgetEvents, AReleasedWidgetSendsNothingWhenItGoes) {
    QPointer<QWidget> gone = ui();
    Made other("kiv.gui.Widget");
    listenTo(other.get());
    auto parent = std::make_unique<QWidget>();
    // Two ways to go are covered: this widget sits under a Qt parent when released, the fixture's
    // widget stands alone.
    qtWidget(other.get())->setParent(parent.get());
    clear();
    other.release();
    widget_.release();
    // The Qt widget may outlive the release for a while, so the test lets events run until it is
    // gone; a signal sent that late would still be recorded.
    ASSERT_TRUE(guitest::waitUntil([&] { return gone.isNull(); }));
    parent.reset();
    EXPECT_EQ(guitest::records(spy_.get()), Texts{});
}

}  // namespace
