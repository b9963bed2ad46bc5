// The clients' shared I/O pool while it ends: no thread of it runs after the end, also for a
// client made meanwhile, whose release runs what its context still holds; the end's drain runs
// all the contexts hold, also what one drained handler posts to another context.

#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "kiv.net/iocontextpool.h"

namespace {

using Context = std::shared_ptr<boost::asio::io_context>;

// A client made from a handler the end waits for gets a context of the ending pool: after the end
// no thread runs it, and the client's release runs its work on the releasing thread.
TEST(ClientIoPool, NoThreadRunsAContextAfterTheEnd) {
    const Context first = kiv::net::nextClientContext();
    std::promise<void> entered;
    Context taken;
    boost::asio::post(*first, [&] {
        entered.set_value();
        // The end has stopped the contexts and waits for this thread.
        while (!first->stopped()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        taken = kiv::net::nextClientContext();
    });
    entered.get_future().wait();
    kiv::net::endClientIoPool();
    ASSERT_NE(taken, nullptr);
    std::atomic<bool> ran{false};
    std::thread::id ranOn;
    boost::asio::post(*taken, [&] {
        ranOn = std::this_thread::get_id();
        ran = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(ran) << "a pool thread still runs after endClientIoPool returned";
    kiv::net::runIfEnded(*taken);
    EXPECT_TRUE(ran) << "the release left the ended context's work unrun";
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    kiv::net::endClientIoPool();
}

// A client released from a handler the drain runs posts its close to its own context, which may
// come before the handler's in the pool: the drain runs that close too.
TEST(ClientIoPool, TheDrainRunsWorkPostedToAContextItDrainedBefore) {
    std::vector<int> ran;
    kiv::net::IoContextPool pool(3);
    const Context first = pool.next();
    const Context second = pool.next();
    const Context third = pool.next();
    boost::asio::post(*third, [&] {
        ran.push_back(3);
        boost::asio::post(*first, [&] {
            ran.push_back(1);
            boost::asio::post(*second, [&] { ran.push_back(2); });
        });
    });
    pool.stop();
    pool.drain();
    EXPECT_EQ(ran, (std::vector<int>{3, 1, 2}));
}

// Two handlers that post each other for ever: the drain still returns, having run a few hops.
// Should it not return, the pair is told to end, so that the test fails instead of hanging.
TEST(ClientIoPool, TheDrainEndsForHandlersThatPostEachOtherForEver) {
    std::atomic<bool> giveUp{false};
    std::atomic<int> hops{0};
    std::function<void(const Context&, const Context&)> hop = [&](const Context& to,
                                                                  const Context& back) {
        if (giveUp) return;
        ++hops;
        boost::asio::post(*to, [&hop, to, back] { hop(back, to); });
    };
    kiv::net::IoContextPool pool(2);
    const Context first = pool.next();
    const Context second = pool.next();
    boost::asio::post(*first, [&] { hop(second, first); });
    pool.stop();
    std::future<void> drained = std::async(std::launch::async, [&] { pool.drain(); });
    const bool returned = drained.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    giveUp = true;
    drained.wait();
    EXPECT_TRUE(returned) << "the drain did not end after " << hops << " hops";
    EXPECT_GE(hops, 4) << "the drain ran fewer passes than a close chain takes";
}

}  // namespace
