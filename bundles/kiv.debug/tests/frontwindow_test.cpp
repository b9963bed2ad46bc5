// The runner's window that was in front at a debug stop comes to the front again when the run
// goes on, offscreen: the window kept at the stop, the modal window when that one is gone, and
// nothing kept from a thread other than the GUI thread.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <memory>
#include <thread>

#include "kiv.debug/frontwindow.h"
#include "kivtest/bundletesting.h"

namespace {

using kiv::debug::FrontWindow;

class FrontWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        kivtest::testApplication();
        module_ = std::make_unique<QWidget>();
        designer_ = std::make_unique<QWidget>();
        for (QWidget* window : {module_.get(), designer_.get()}) {
            window->resize(200, 100);
            window->show();
        }
        activate(*module_);
    }
    // Another process's window stands for the designer's in front: this one, active instead.
    static void activate(QWidget& window) {
        window.activateWindow();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), &window);
    }

    std::unique_ptr<QWidget> module_;
    std::unique_ptr<QWidget> designer_;
};

TEST_F(FrontWindowTest, TheWindowInFrontAtTheStopComesBackOnce) {
    FrontWindow front;
    front.remember();
    activate(*designer_);
    EXPECT_TRUE(front.bringBack());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), module_.get());
    // Forgotten once brought back: a later resume without a stop moves nothing.
    activate(*designer_);
    EXPECT_FALSE(front.bringBack());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), designer_.get());
}

// A step that leaves the handler lets the program take in that it lost the front; its next
// stop finds no window of its own active and keeps the one of the stop before.
TEST_F(FrontWindowTest, AStopWithNoActiveWindowKeepsTheOneOfTheStopBefore) {
    FrontWindow front;
    front.remember();
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    front.remember();
    activate(*designer_);
    EXPECT_TRUE(front.bringBack());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), module_.get());
}

TEST_F(FrontWindowTest, AClosedWindowGivesWayToTheModalWindow) {
    FrontWindow front;
    front.remember();
    module_->hide();
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    activate(*designer_);
    EXPECT_TRUE(front.bringBack());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &dialog);
    dialog.hide();
    FrontWindow none;
    EXPECT_FALSE(none.bringBack());
}

TEST_F(FrontWindowTest, AStopOnAnotherThreadKeepsNothing) {
    FrontWindow front;
    std::thread other([&front] { front.remember(); });
    other.join();
    activate(*designer_);
    EXPECT_FALSE(front.bringBack());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), designer_.get());
}

}  // namespace
