#include "kiv.gui/widget/triggerguard.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "guitestsupport.h"

namespace {

namespace gui = kiv::gui;

// The guard tells the GUI thread by the Qt application's.
class GuiTriggerGuard : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(guitest::application(), nullptr); }
};

void runDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A tree: root > branch > fired, and an unrelated object beside it.
struct Tree {
    Tree() : root(new QObject), branch(new QObject(root)), fired(new QObject(branch)) {}
    ~Tree() {
        delete root;
        delete other;
    }
    QPointer<QObject> root;
    QPointer<QObject> branch;
    QPointer<QObject> fired;
    QPointer<QObject> other = new QObject;
};

// Under a guard only the firing object and its ancestors wait for the last trigger to end; any
// other object (a child of the firing one included) goes with the next deferred deletes.
TEST_F(GuiTriggerGuard, KeepsOnlyTheFiringObjectAndItsAncestors) {
    const struct {
        const char* name;
        QPointer<QObject> Tree::*let;
        bool kept;
    } cases[] = {{"firing object", &Tree::fired, true},
                 {"its parent", &Tree::branch, true},
                 {"its root", &Tree::root, true},
                 {"unrelated", &Tree::other, false}};
    for (const auto& c : cases) {
        Tree tree;
        QPointer<QObject> child = new QObject(tree.fired);
        QPointer<QObject> let = tree.*c.let;
        {
            gui::TriggerGuard running(tree.fired);
            {
                gui::TriggerGuard inner(nullptr);
                gui::retireLater(let);
                gui::retireLater(child);
                runDeferredDeletes();
                EXPECT_EQ(!let.isNull(), c.kept) << c.name;
                EXPECT_TRUE(child.isNull()) << c.name;
            }
            runDeferredDeletes();
            EXPECT_EQ(!let.isNull(), c.kept) << c.name << " after the inner trigger";
        }
        runDeferredDeletes();
        EXPECT_TRUE(let.isNull()) << c.name << " after the last trigger";
    }
}

// An object kept and then deleted by its owner before the trigger ends is passed over.
TEST_F(GuiTriggerGuard, AKeptObjectDeletedMeanwhileIsPassedOver) {
    auto* fired = new QObject;
    QPointer<QObject> watch = fired;
    {
        gui::TriggerGuard running(fired);
        gui::retireLater(fired);
        gui::retireLater(fired);
        delete fired;
        EXPECT_TRUE(gui::triggerRunning());
    }
    runDeferredDeletes();
    EXPECT_TRUE(watch.isNull());
    EXPECT_FALSE(gui::triggerRunning());
}

// A guard held on another thread is not a trigger for the GUI thread, nor there.
TEST_F(GuiTriggerGuard, AGuardOffTheGuiThreadChangesNothing) {
    std::promise<void> held;
    std::promise<void> release;
    std::future<void> released = release.get_future();
    bool runningThere = true;
    std::thread worker([&] {
        gui::TriggerGuard running(nullptr);
        runningThere = gui::triggerRunning();
        held.set_value();
        released.wait_for(std::chrono::seconds(10));
    });
    const bool heldInTime =
        held.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    EXPECT_TRUE(heldInTime);
    if (heldInTime) {
        EXPECT_FALSE(gui::triggerRunning());
        QPointer<QObject> let = new QObject;
        gui::retireLater(let);
        runDeferredDeletes();
        EXPECT_TRUE(let.isNull());
    }
    release.set_value();
    worker.join();
    EXPECT_FALSE(runningThere);
}

}  // namespace
