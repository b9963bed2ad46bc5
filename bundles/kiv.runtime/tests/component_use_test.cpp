// Component uses: a component reached through a weak reference stays whole while a call through
// it runs, whichever thread releases it.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "component_testkit.h"
#include "eventslot_testkit.h"
#include "kiv/component/business.h"
#include "kiv/component/componentuse.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/icomponentwrapper.h"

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

// Told of the release on the releasing thread; notes whether a use through the handle still
// reached the component then.
class ReleaseWatch : public kiv::IComponentWrapper {
public:
    explicit ReleaseWatch(const kiv::BusinessObject& handle) : handle_(handle) {}
    void onComponentRelease(kiv::IComponent* component) override {
        reachedThen = kiv::ComponentUse(handle_).get() == component;
        told = true;
    }
    std::atomic<bool> told{false};
    std::atomic<bool> reachedThen{false};

private:
    const kiv::BusinessObject& handle_;
};

// A release on another thread takes nothing away while a use is under way: a send made through
// the use after the release began still reaches its listener, and the observers are told only
// after the use ends, still reaching the component through its handles themselves.
TEST(ComponentUseAcrossARelease, NothingIsTornDownUnderAUseOfAnotherThread) {
    kivtest::ProbeClass probes;
    kivtest::Journal journal;
    auto* sender = new kivtest::Probe(probes.meta, "sender", journal);
    auto* listener = new kivtest::Probe(probes.meta, "listener", journal);
    ASSERT_TRUE(sender->runtimeData().connectEventListener(kivtest::ProbeClass::ping(), listener,
                                                           "onInt", false));
    const kiv::BusinessObject handle(sender);
    ReleaseWatch watch(handle);
    sender->runtimeData().connect(&watch);

    std::atomic<bool> inUse{false};
    std::atomic<bool> releaseBegun{false};
    std::atomic<bool> toldDuringUse{true};
    kiv::RESULT sent = kiv::RESULT_NONE;
    std::thread user([&] {
        const kiv::ComponentUse use(handle);
        inUse = true;
        while (!releaseBegun) std::this_thread::yield();
        int value = 7;
        auto args = kivtest::argsOf(&value);
        sent = use.get()->runtimeData().sendEvent(kivtest::ProbeClass::ping(), args.data());
        toldDuringUse = watch.told.load();
    });
    while (!inUse) std::this_thread::yield();
    std::thread releaser([&] { sender->release(); });
    // Seen gone by a thread with no use of it once the release has begun.
    while (kiv::ComponentUse(handle).get() != nullptr) std::this_thread::yield();
    releaseBegun = true;
    user.join();
    releaser.join();

    EXPECT_EQ(sent, kiv::RESULT_OK);
    EXPECT_EQ(journal.of("listener"), std::vector<std::string>{"onInt:7"});
    EXPECT_FALSE(toldDuringUse.load());
    EXPECT_TRUE(watch.told.load());
    EXPECT_TRUE(watch.reachedThen.load());
    EXPECT_FALSE(handle.isValid());
    listener->release();
}

}  // namespace

namespace {

// A thread already in a use of the component takes a nested use (a call through another of its
// handles) while another thread's release waits for it.
TEST_F(ComponentUses, ANestedUseOfAThreadInAUseReachesTheComponentWhileAReleaseWaits) {
    const kiv::BusinessObject handle(widget_);
    const kiv::BusinessObject other(widget_);
    std::atomic<bool> inUse{false};
    std::atomic<bool> closed{false};
    kiv::IComponent* outerSaw = nullptr;
    kiv::IComponent* nestedSaw = nullptr;
    bool otherValid = false;
    std::thread user([&] {
        const kiv::ComponentUse use(handle);
        outerSaw = use.get();
        inUse = true;
        while (!closed) std::this_thread::yield();
        const kiv::ComponentUse nested(other);
        nestedSaw = nested.get();
        otherValid = other.isValid();
    });
    while (!inUse) std::this_thread::yield();
    std::thread releaser([&] { widget_->release(); });
    while (kiv::ComponentUse(handle).get() != nullptr) std::this_thread::yield();
    closed = true;
    user.join();
    releaser.join();
    EXPECT_EQ(outerSaw, nestedSaw);
    EXPECT_FALSE(otherValid);  // a plain read still sees it going
}

}  // namespace

namespace {

// Runs `work` on a thread of its own; false, the thread left behind, when it has not finished
// within the limit (a release waiting for its own thread's uses never does).
bool finishesWithin(std::function<void()> work, std::chrono::seconds limit) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread runner([work = std::move(work), done] {
        work();
        done->set_value();
    });
    if (finished.wait_for(limit) != std::future_status::ready) {
        runner.detach();
        return false;
    }
    runner.join();
    return true;
}

// A thread deep in nested uses of a component, of it alone or interleaved with uses of another,
// releases it: the release goes ahead, however deep the uses nest, and the other stays whole.
TEST_F(ComponentUses, ReleaseUnderDeeplyNestedUsesOfItsOwnThreadGoesAhead) {
    struct Case {
        const char* name;
        int depth;
        bool interleaved;
    };
    const Case cases[] = {
        {"40 uses of it", 40, false},
        {"40 uses of it, each inside a use of another", 40, true},
        {"300 uses of it", 300, false},
    };
    for (const Case& c : cases) {
        // Everything the releasing thread reaches outlives a release that never returns.
        struct Shared {
            kivtest::Widget::Trace trace;
            kiv::IComponent* widget = nullptr;
            kiv::IComponent* other = nullptr;
            bool reachedUnderUses = false;
            bool otherWhole = false;
        };
        auto shared = std::make_shared<Shared>();
        kivtest::Widget::nextTrace = &shared->trace;
        shared->widget = classes_.widget->create(nullptr);
        kivtest::Widget::nextTrace = nullptr;
        shared->other = classes_.widget->create(nullptr);
        const bool finished = finishesWithin(
            [shared, c] {
                const kiv::BusinessObject handle(shared->widget);
                const kiv::BusinessObject otherHandle(shared->other);
                std::vector<std::unique_ptr<kiv::ComponentUse>> uses;
                bool reached = true;
                for (int i = 0; i < c.depth; ++i) {
                    if (c.interleaved) {
                        uses.push_back(std::make_unique<kiv::ComponentUse>(otherHandle));
                    }
                    uses.push_back(std::make_unique<kiv::ComponentUse>(handle));
                    reached = reached && uses.back()->get() == shared->widget;
                }
                shared->reachedUnderUses = reached;
                shared->widget->release();
                shared->otherWhole = kiv::ComponentUse(otherHandle).get() == shared->other;
                while (!uses.empty()) uses.pop_back();  // innermost first
            },
            std::chrono::seconds(30));
        ASSERT_TRUE(finished) << c.name << ": the release waited for its own thread's uses";
        EXPECT_TRUE(shared->reachedUnderUses) << c.name;
        EXPECT_EQ(shared->trace.destroyed, 1) << c.name;
        EXPECT_TRUE(shared->otherWhole) << c.name;
        shared->other->release();
    }
}

// Uses of a thread ended out of order leave its chain whole: a release on that thread of what
// a use still held reaches, or of what a use taken after reaches, goes ahead.
TEST_F(ComponentUses, UsesEndedOutOfOrderLeaveTheThreadsChainWhole) {
    struct Shared {
        kivtest::Widget::Trace firstTrace;
        kivtest::Widget::Trace secondTrace;
        kiv::IComponent* first = nullptr;
        kiv::IComponent* second = nullptr;
    };
    auto shared = std::make_shared<Shared>();
    kivtest::Widget::nextTrace = &shared->firstTrace;
    shared->first = classes_.widget->create(nullptr);
    kivtest::Widget::nextTrace = &shared->secondTrace;
    shared->second = classes_.widget->create(nullptr);
    kivtest::Widget::nextTrace = nullptr;
    const bool finished = finishesWithin(
        [shared] {
            const kiv::BusinessObject firstHandle(shared->first);
            const kiv::BusinessObject secondHandle(shared->second);
            auto outer = std::make_unique<kiv::ComponentUse>(firstHandle);
            auto inner = std::make_unique<kiv::ComponentUse>(secondHandle);
            outer.reset();  // the outer use ends first
            shared->second->release();
            inner.reset();
            const kiv::ComponentUse later(firstHandle);
            shared->first->release();
        },
        std::chrono::seconds(30));
    ASSERT_TRUE(finished) << "a release waited for its own thread's use";
    EXPECT_EQ(shared->secondTrace.destroyed, 1);
    EXPECT_EQ(shared->firstTrace.destroyed, 1);
}

// The releasing thread's own deep uses of other components are not taken for uses of the one
// it releases: the release still waits for another thread's use of it.
TEST_F(ComponentUses, ReleaseDeepInUsesOfAnotherComponentStillWaitsForAnotherThreadsUse) {
    kiv::IComponent* other = classes_.widget->create(nullptr);
    const kiv::BusinessObject handle(widget_);
    const kiv::BusinessObject otherHandle(other);
    std::atomic<bool> inUse{false};
    std::atomic<bool> released{false};
    bool wholeAfterWindow = false;
    bool releasedDuringUse = true;
    std::thread user([&] {
        const kiv::ComponentUse use(handle);
        inUse = true;
        // The release has begun once a plain read sees the component gone.
        while (handle.isValid()) std::this_thread::yield();
        // A release that does not wait would finish meanwhile.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
        while (!released && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        releasedDuringUse = released.load();
        wholeAfterWindow = static_cast<kivtest::Widget*>(use.get())->alive;
    });
    while (!inUse) std::this_thread::yield();
    std::thread releaser([&] {
        std::vector<std::unique_ptr<kiv::ComponentUse>> uses;
        for (int i = 0; i < 40; ++i) {
            uses.push_back(std::make_unique<kiv::ComponentUse>(otherHandle));
        }
        widget_->release();
        released = true;
        while (!uses.empty()) uses.pop_back();
    });
    user.join();
    releaser.join();
    EXPECT_FALSE(releasedDuringUse);
    EXPECT_TRUE(wholeAfterWindow);
    EXPECT_EQ(trace_.destroyed, 1);
    other->release();
}

}  // namespace
