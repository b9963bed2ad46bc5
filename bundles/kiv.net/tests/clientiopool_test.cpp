// The clients' shared I/O pool while it ends: a context asked for meanwhile is one that runs.

#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "kiv.net/iocontextpool.h"

namespace {

using Context = std::shared_ptr<boost::asio::io_context>;

// True once `done` is set, within ten seconds.
bool waitFor(const std::atomic<bool>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done;
}

// A client made while the pool's threads end (here from a handler the end waits for) gets a
// context of a new pool, which runs its work at once, not one of the stopped pool that only the
// end's drain would run.
TEST(ClientIoPool, AContextTakenWhileThePoolEndsRunsItsWork) {
    const Context first = kiv::net::nextClientContext();
    std::promise<void> entered;
    Context taken;
    std::atomic<bool> ran{false};
    bool ranWhileEnding = false;
    boost::asio::post(*first, [&] {
        entered.set_value();
        // The end has stopped the contexts and waits for this thread.
        while (!first->stopped()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        taken = kiv::net::nextClientContext();
        boost::asio::post(*taken, [&] { ran = true; });
        ranWhileEnding = waitFor(ran);
    });
    entered.get_future().wait();
    kiv::net::endClientIoPool();
    ASSERT_NE(taken, nullptr);
    EXPECT_NE(taken, first);
    EXPECT_TRUE(ranWhileEnding) << "the context was one of the stopped pool";
    EXPECT_FALSE(taken->stopped());
    kiv::net::endClientIoPool();
    EXPECT_TRUE(taken->stopped()) << "the new pool ends at the next end";
}

}  // namespace
