// The task indicator with the test task centre: the bar's width and text, the click debounce on
// an injected clock, the popup's place and height, its rows following the tasks, and its
// closing by focus loss, by its own close and with the indicator.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <string>

#include "guitestsupport.h"
#include "kiv.gui/window/uitasklist.h"
#include "kiv.gui/window/uitaskmanager.h"

namespace {

using guitest::call;
using guitest::Made;
using kiv::gui::UiTaskDialog;
using kiv::gui::UiTaskManager;

// Runs the task indicator against a test task centre whose tasks the tests change directly, mostly
// telling the indicator afterwards through taskAdded(), taskChanged() or taskRemoved(). A click on
// its bar opens or closes the task list, and now_ stands in for the time, so the wait after a
// close is tested without sleeping. The indicator drops its pointer to a closed list at once, but
// the list is deleted later, so checks for deletion send the deferred deletes first.
constexpr const char* kCenter = "kiv.guitest.TaskCenter";

class GuiTaskProgress : public ::testing::Test {
protected:
    // Clears tasks that another test may have left in the centre; the destructor does the same for
    // the next one.
    GuiTaskProgress() { call(center_.get(), "reset"); }
    ~GuiTaskProgress() override {
        call(center_.get(), "reset");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Text arguments come by value because call() needs the address of each argument.
    void addTask(std::string name, int percent, std::wstring label = L"任务") {
        bool canStop = true, canPause = false;
        call(center_.get(), "addTask", {&name, &label, &percent, &canStop, &canPause});
    }
    void removeTask(std::string name) { call(center_.get(), "removeTask", {&name}); }
    // The indicator on a host window whose top left corner is at (x, y) of the screen.
    UiTaskManager* indicatorAt(int x, int y) {
        host_.setGeometry(x, y, 200, 24);
        auto* manager = new UiTaskManager(&host_, kCenter);
        manager->setGeometry(0, 0, 200, 24);
        // The clock reads now_ at each call, so a test moves time on by assigning to it.
        manager->setClock([this] { return now_; });
        host_.show();
        return manager;
    }
    // Sends a real mouse click through the bar, while several tests call onClick() directly.
    void click(UiTaskManager* manager) { QTest::mouseClick(manager->bar(), Qt::LeftButton); }

    kiv::IComponent* application_ = guitest::application();
    Made center_{kCenter};
    QWidget host_;
    qint64 now_ = 0;
};

TEST_F(GuiTaskProgress, TheBarShowsTheCountAndTheFilledShare) {
    UiTaskManager manager(nullptr, kCenter);
    EXPECT_EQ(manager.bar()->sizeHint().width(), 60);
    EXPECT_EQ(manager.bar()->caption(), QStringLiteral("无任务"));

    addTask("a", 40);
    // The percentages are not added up: two tasks at 40 show 40%, not 80%.
    addTask("b", 40);
    // One notice for two new tasks still gives a count of 2, so the number comes from the centre
    // and not from counting notices.
    manager.taskAdded("a");
    EXPECT_EQ(manager.bar()->sizeHint().width(), 120);
    EXPECT_EQ(manager.bar()->caption(), QStringLiteral("40% 任务数量 2"));
    // The fixed width makes the filled share predictable: 40% of 116 is 46.4, cut to 46. The two
    // pixels tested, 44 and 48, lie on either side of its end.
    manager.bar()->resize(120, 20);
    const QImage painted = manager.bar()->grab().toImage();
    const QColor highlight = manager.bar()->palette().color(QPalette::Highlight);
    // The bar's rectangle is 116 wide: 46 pixels are filled.
    EXPECT_EQ(painted.pixelColor(44, 1), highlight);
    EXPECT_NE(painted.pixelColor(48, 1), highlight);

    removeTask("a");
    removeTask("b");
    manager.taskRemoved("b");
    EXPECT_EQ(manager.bar()->sizeHint().width(), 60);
}

TEST_F(GuiTaskProgress, TheShownPercentStaysWithinZeroAndHundred) {
    UiTaskManager manager(nullptr, kCenter);
    addTask("a", 10);
    manager.taskAdded("a");
    // 150 is cut to 100 and -20 raised to 0, while 55 passes unchanged. The caption is read right
    // after the call, with no notice from the test.
    for (const auto& [given, shown] : {std::pair{150, 100}, std::pair{-20, 0}, std::pair{55, 55}}) {
        int total = given;
        call(center_.get(), "setTotalPercent", {&total});
        EXPECT_EQ(manager.bar()->caption(), QStringLiteral("%1% 任务数量 1").arg(shown)) << given;
    }
}

// The task exists in the test centre, but the indicator is given a name that no centre has, so it
// must show none.
TEST_F(GuiTaskProgress, WithoutATaskCentreThereAreNoTasks) {
    addTask("a", 10);
    UiTaskManager manager(nullptr, "kiv.guitest.NoSuchCenter");
    EXPECT_EQ(manager.bar()->caption(), QStringLiteral("无任务"));
    // At 10000 ms the wait after a close is long over, so the missing list can only come from the
    // missing centre.
    manager.setClock([] { return 10000; });
    manager.onClick();
    EXPECT_EQ(manager.taskList(), nullptr);
}

TEST_F(GuiTaskProgress, ClicksToggleTheListButNotWithinHalfASecondOfAClose) {
    UiTaskManager* manager = indicatorAt(300, 600);
    // The last close counts as time 0 at the start, and more than 500 ms must have passed since. A
    // click at 400 is therefore refused even once there is a task, and one at 501 opens the list.
    now_ = 400;
    click(manager);  // no tasks
    EXPECT_EQ(manager->taskList(), nullptr);
    addTask("a", 10);
    manager->taskAdded("a");
    click(manager);  // 400 ms after construction: still the first close's time
    EXPECT_EQ(manager->taskList(), nullptr);
    now_ = 501;
    click(manager);
    ASSERT_NE(manager->taskList(), nullptr);
    EXPECT_TRUE(manager->bar()->isOpen());
    QPointer<UiTaskDialog> first = manager->taskList();
    click(manager);  // the open list's bar closes it
    EXPECT_EQ(manager->taskList(), nullptr);
    EXPECT_FALSE(manager->bar()->isOpen());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    // The list was closed at 501, so 1001 is exactly 500 ms later and still refused; 1002 is the
    // first time that opens it again.
    now_ = 1001;
    click(manager);
    EXPECT_EQ(manager->taskList(), nullptr);
    now_ = 1002;
    click(manager);
    EXPECT_NE(manager->taskList(), nullptr);
}

TEST_F(GuiTaskProgress, ThePopupSitsAboveTheIndicatorAsHighAsThereIsRoom) {
    for (const char* name : {"a", "b", "c"}) addTask(name, 10);
    struct Case {
        int top;
        int height;
    };
    // At top 800 the three rows fit in full, at 60 pixels each plus 60 for the rest, which makes
    // 240.
    for (const Case& c : {Case{200, 50}, Case{100, 200}, Case{800, 240}}) {
        SCOPED_TRACE(c.top);
        UiTaskManager* manager = indicatorAt(400, c.top);
        // The window system may place a window elsewhere, and the expected popup position holds
        // only if the host really is where it was put.
        ASSERT_EQ(manager->mapToGlobal(QPoint()), QPoint(400, c.top));
        now_ += 1000;
        manager->onClick();
        UiTaskDialog* list = manager->taskList();
        ASSERT_NE(list, nullptr);
        // The popup's right edge lines up with the indicator's: 400 + 200 - 370 puts its left edge
        // at 230. Its bottom touches the indicator's top.
        EXPECT_EQ(list->geometry(), QRect(400 + 200 - 370, c.top - c.height, 370, c.height));
        EXPECT_EQ(list->rowCount(), 3);
        // Removes the indicator and its open list before the next round puts a new one on the same
        // host.
        delete manager;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(GuiTaskProgress, RowsFollowTheTasksWhileTheListIsOpen) {
    addTask("a", 10);
    UiTaskManager* manager = indicatorAt(0, 1000);
    now_ = 1000;
    manager->onClick();
    UiTaskDialog* list = manager->taskList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->height(), 120);
    // The centre is changed before the notice, since the list has to find the task there. The
    // second row raises the height from 120 to 180, and removing one brings it back.
    addTask("b", 20);
    manager->taskAdded("b");
    ASSERT_EQ(list->rowCount(), 2);
    ASSERT_NE(list->row("b"), nullptr);
    EXPECT_GT(list->row("b")->y(), list->row("a")->y());
    EXPECT_EQ(list->height(), 180);
    manager->taskChanged("b");  // a known row only repaints
    EXPECT_EQ(list->rowCount(), 2);
    removeTask("a");
    manager->taskRemoved("a");
    EXPECT_EQ(list->row("a"), nullptr);
    EXPECT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->height(), 120);
}

TEST_F(GuiTaskProgress, FocusLossOwnCloseAndTheIndicatorsEndCloseTheList) {
    addTask("a", 10);
    UiTaskManager* manager = indicatorAt(0, 1000);
    now_ = 1000;
    manager->onClick();
    ASSERT_NE(manager->taskList(), nullptr);
    // The event is made by hand and sent directly, so closing does not depend on the desktop
    // really moving the focus and can be checked on the next line.
    QFocusEvent deactivated(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(manager->taskList(), &deactivated);
    EXPECT_EQ(manager->taskList(), nullptr);
    EXPECT_FALSE(manager->bar()->isOpen());

    // Moves past the wait that began with the close at 1000; otherwise this click would be
    // refused.
    now_ = 2000;
    manager->onClick();
    ASSERT_NE(manager->taskList(), nullptr);
    manager->taskList()->close();
    EXPECT_EQ(manager->taskList(), nullptr);

    now_ = 3000;
    manager->onClick();
    QPointer<UiTaskDialog> list = manager->taskList();
    ASSERT_FALSE(list.isNull());
    // The indicator is deleted while its list is open, and the list must go with it.
    delete manager;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list.isNull());
}

}  // namespace
