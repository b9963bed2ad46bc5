// Component uses: a component reached through a weak reference stays whole while a call through
// it runs, whichever thread releases it.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "component_testkit.h"
#include "kiv/component/business.h"
#include "kiv/component/componentuse.h"
#include "kiv/component/eventslotweakhandle.h"

namespace {

class ComponentUses : public ::testing::Test {
protected:
    void SetUp() override {
        kivtest::Widget::nextTrace = &trace_;
        widget_ = classes_.widget->create(nullptr);
        kivtest::Widget::nextTrace = nullptr;
    }
    void TearDown() override {
        if (trace_.destroyed == 0) widget_->release();
    }

    kivtest::ServicesGuard guard_;
    kivtest::WidgetClasses classes_;
    kivtest::Widget::Trace trace_;
    kiv::IComponent* widget_ = nullptr;
};

TEST_F(ComponentUses, ReleaseOnAnotherThreadWaitsUntilTheUseEnds) {
    const kiv::BusinessObject handle(widget_);
    std::atomic<bool> released{false};
    std::thread releaser;
    {
        const kiv::ComponentUse use(handle);
        ASSERT_EQ(use.get(), widget_);
        releaser = std::thread([&] {
            widget_->release();
            released = true;
        });
        // The release has cleared the reference and waits: the widget is still whole.
        while (handle.isValid()) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(released.load());
        EXPECT_TRUE(static_cast<kivtest::Widget*>(use.get())->alive);
    }
    releaser.join();
    EXPECT_TRUE(released.load());
    EXPECT_EQ(trace_.destroyed, 1);
}

TEST_F(ComponentUses, NoUseIsTakenOfAComponentGoneOrNeverNamed) {
    const kiv::BusinessObject handle(widget_);
    kiv::ComponentWeakHandle weak(widget_);
    widget_->release();
    ASSERT_EQ(trace_.destroyed, 1);
    EXPECT_EQ(kiv::ComponentUse(handle).get(), nullptr);
    EXPECT_EQ(kiv::ComponentUse(weak).get(), nullptr);
    EXPECT_EQ(kiv::ComponentUse(kiv::BusinessObject()).get(), nullptr);
    EXPECT_EQ(kiv::ComponentUse(kiv::ComponentWeakHandle()).get(), nullptr);
}

// A thread that releases what it uses itself (a call through a component that ends it) does not
// wait for itself, with its uses nested or not; a second component's use does not hold it up.
TEST_F(ComponentUses, ReleaseFromInsideItsOwnUsesGoesAhead) {
    kiv::IComponent* other = classes_.widget->create(nullptr);
    const kiv::BusinessObject handle(widget_);
    const kiv::BusinessObject otherHandle(other);
    {
        const kiv::ComponentUse outer(handle);
        const kiv::ComponentUse otherUse(otherHandle);
        const kiv::ComponentUse inner(handle);
        ASSERT_EQ(inner.get(), widget_);
        widget_->release();
        EXPECT_EQ(trace_.destroyed, 1);
        EXPECT_FALSE(handle.isValid());
        EXPECT_EQ(otherUse.get(), other);
    }
    other->release();
    EXPECT_FALSE(otherHandle.isValid());
}

// Uses and releases from many threads at once: every use either finds the component whole or
// finds none.
TEST_F(ComponentUses, ConcurrentUsesNeverSeeAReleasedComponent) {
    for (int round = 0; round < 200; ++round) {
        kivtest::Widget::Trace trace;
        kivtest::Widget::nextTrace = &trace;
        kiv::IComponent* widget = classes_.widget->create(nullptr);
        kivtest::Widget::nextTrace = nullptr;
        const kiv::BusinessObject handle(widget);
        std::atomic<int> wholeSeen{0};
        std::atomic<int> brokenSeen{0};
        std::vector<std::thread> users;
        for (int t = 0; t < 3; ++t) {
            users.emplace_back([&] {
                for (;;) {
                    const kiv::ComponentUse use(handle);
                    auto* seen = static_cast<kivtest::Widget*>(use.get());
                    if (seen == nullptr) return;
                    ++(seen->alive ? wholeSeen : brokenSeen);
                }
            });
        }
        while (wholeSeen.load() < 3) std::this_thread::yield();
        widget->release();
        for (std::thread& user : users) user.join();
        EXPECT_EQ(brokenSeen.load(), 0) << round;
        EXPECT_EQ(trace.destroyed, 1);
    }
}

}  // namespace
