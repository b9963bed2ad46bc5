// The TCP client's end on the I/O threads its process's clients share: released or closed from
// its own status signal, released while a close is announced on an I/O thread, and fifty
// clients served by a few threads.

#include <gtest/gtest.h>

#include <dirent.h>
#include <poll.h>

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "net_testkit.h"
#include "signalspy.h"

namespace {

using boost::asio::ip::tcp;
using nettest::call;

// Runs a function on each status signal of the clients it listens to.
class StatusHook : public kiv::BasicComponent {
public:
    using Action = std::function<void(kiv::IComponent* client, int status)>;

    explicit StatusHook(Action action) : action_(std::move(action)) {
        meta_ = new kiv::MetaObject(nullptr, "kiv.test.StatusHook", "kiv.test.StatusHook", nullptr,
                                    false);
        meta_->incRef();
        meta_->registerKpcCallBack("status", nettest::kClientStatusKey, &StatusHook::onStatus);
        meta_->addSignalSlot("status", kiv::EventId(kSignal, nettest::kClientStatusKey));
        runtimeData().create(meta_, this, nullptr, false);
    }
    ~StatusHook() override {
        runtimeData().release();
        meta_->decRef();
    }
    bool listenTo(kiv::IComponent* client) {
        return kiv::connectSignal(client, kiv::EventId(kSignal, nettest::kClientStatusKey), this,
                                  "status", false);
    }

private:
    static constexpr char kSignal[] = "kiv.net.signal.tcpclient.ConnectStatueChange";
    static kiv::RESULT onStatus(kiv::IComponent* c, void** args) {
        static_cast<StatusHook*>(c)->action_(*static_cast<kiv::IComponent**>(args[1]),
                                             *static_cast<int*>(args[4]));
        return kiv::RESULT_OK;
    }

    kiv::MetaObject* meta_;
    Action action_;
};

// Statuses noted from any thread, waited for by the test.
class Journal {
public:
    void note(int status) {
        std::lock_guard<std::mutex> hold(mutex_);
        statuses_.push_back(status);
        changed_.notify_all();
    }
    bool waitCount(size_t n) {
        std::unique_lock<std::mutex> hold(mutex_);
        return changed_.wait_for(hold, std::chrono::seconds(20),
                                 [&] { return statuses_.size() >= n; });
    }
    std::vector<int> statuses() {
        std::lock_guard<std::mutex> hold(mutex_);
        return statuses_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int> statuses_;
};

int threadCount() {
    int count = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (dirent* entry = readdir(tasks)) count += entry->d_name[0] != '.' ? 1 : 0;
        closedir(tasks);
    }
    return count;
}

class ClientEndTest : public nettest::NetBundleTest {
protected:
    // True when the peer's stream ends (after any frames the client still writes) within ten
    // seconds; a close that never comes fails rather than hangs the run.
    static bool peerSeesClose(tcp::socket& peer) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        unsigned char bytes[256];
        boost::system::error_code error;
        while (!error) {
            pollfd ready{peer.native_handle(), POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || ::poll(&ready, 1, int(left.count())) <= 0) return false;
            peer.read_some(boost::asio::buffer(bytes), error);
        }
        return error == boost::asio::error::eof || error == boost::asio::error::connection_reset;
    }
    // True when the peer's stream ends within the time.
    static bool peerSeesCloseWithin(tcp::socket& peer, std::chrono::milliseconds time) {
        const auto deadline = std::chrono::steady_clock::now() + time;
        unsigned char bytes[256];
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd ready{peer.native_handle(), POLLIN, 0};
            if (::poll(&ready, 1, 50) <= 0) continue;
            boost::system::error_code error;
            peer.read_some(boost::asio::buffer(bytes), error);
            if (error) return true;
        }
        return false;
    }
    void connect(kiv::IComponent* client, unsigned short port) {
        std::string address = "127.0.0.1";
        std::string text = std::to_string(port);
        ASSERT_EQ(call(client, "connect", address, text), kiv::RESULT_OK);
    }

    boost::asio::io_context io_;
    tcp::acceptor listener_{io_, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0)};
};

// A listener that ends the client from the connected signal: a release calls nothing more (the
// peer's close announces nothing), a close announces the close after it.
TEST_F(ClientEndTest, EndedFromItsOwnConnectedSignal) {
    struct Case {
        const char* name;
        bool release;
        std::vector<int> statuses;
    };
    for (const Case& c : {Case{"release", true, {3}}, Case{"close", false, {3, 1}}}) {
        kiv::IComponent* client = kiv::createComponent("kiv.net.TCPClient", nullptr);
        ASSERT_NE(client, nullptr);
        Journal journal;
        StatusHook hook([&](kiv::IComponent* about, int status) {
            journal.note(status);
            if (status != 3) return;
            if (c.release) {
                about->release();
            } else {
                call(about, "close");
            }
        });
        ASSERT_TRUE(hook.listenTo(client));
        connect(client, listener_.local_endpoint().port());
        tcp::socket peer(io_);
        listener_.accept(peer);
        ASSERT_TRUE(journal.waitCount(1)) << c.name;
        EXPECT_TRUE(peerSeesClose(peer)) << c.name;
        if (!c.release) {
            ASSERT_TRUE(journal.waitCount(2)) << c.name;
        }
        EXPECT_EQ(journal.statuses(), c.statuses) << c.name;
        if (!c.release) client->release();
    }
}

// The peer closes while the test releases the client: the close's signal, slowed down on the
// I/O thread, either ends before release returns or never comes.
TEST_F(ClientEndTest, NoSignalRunsAfterReleaseReturns) {
    for (int round = 0; round < 30; ++round) {
        kiv::IComponent* client = kiv::createComponent("kiv.net.TCPClient", nullptr);
        ASSERT_NE(client, nullptr);
        Journal journal;
        std::atomic<bool> released{false};
        std::atomic<int> late{0};
        StatusHook hook([&](kiv::IComponent*, int status) {
            journal.note(status);
            if (status == 3) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (released) ++late;
        });
        ASSERT_TRUE(hook.listenTo(client));
        connect(client, listener_.local_endpoint().port());
        tcp::socket peer(io_);
        listener_.accept(peer);
        ASSERT_TRUE(journal.waitCount(1)) << round;
        peer.close();
        std::this_thread::sleep_for(std::chrono::microseconds(round * 50));
        client->release();
        released = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(late, 0) << round;
    }
}

// A client still held when the bundle stops (by a bundle that stops after it) and released
// afterwards closes its connection all the same.
TEST_F(ClientEndTest, ReleasedAfterTheBundleStopsClosesItsConnection) {
    kiv::IComponent* client = kiv::createComponent("kiv.net.TCPClient", nullptr);
    ASSERT_NE(client, nullptr);
    Journal journal;
    StatusHook hook([&](kiv::IComponent*, int status) { journal.note(status); });
    ASSERT_TRUE(hook.listenTo(client));
    connect(client, listener_.local_endpoint().port());
    tcp::socket peer(io_);
    listener_.accept(peer);
    ASSERT_TRUE(journal.waitCount(1));
    kiv::BundleManager::instance().unloadAll();
    client->release();
    EXPECT_TRUE(peerSeesCloseWithin(peer, std::chrono::seconds(5)));
}

// A client released from a handler on a pool thread while the bundle stops: the stop ends
// (the release leaves its close to the pool's drain instead of waiting for the stop's end).
TEST_F(ClientEndTest, ReleasedFromAHandlerWhileTheBundleStopsLetsTheStopEnd) {
    kiv::IComponent* other = kiv::createComponent("kiv.net.TCPClient", nullptr);
    ASSERT_NE(other, nullptr);
    kiv::IComponent* client = kiv::createComponent("kiv.net.TCPClient", nullptr);
    ASSERT_NE(client, nullptr);
    std::atomic<bool> stopping{false};
    std::atomic<bool> released{false};
    StatusHook hook([&](kiv::IComponent*, int status) {
        if (status != 3) return;
        while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Long enough for the stop to be waiting for this thread.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        other->release();
        released = true;
    });
    ASSERT_TRUE(hook.listenTo(client));
    connect(client, listener_.local_endpoint().port());
    tcp::socket peer(io_);
    listener_.accept(peer);
    std::thread stopper([&] {
        stopping = true;
        kiv::BundleManager::instance().unloadAll();
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!released && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!released) {
        ADD_FAILURE() << "the release in the handler never returned";
        std::fflush(stdout);
        std::_Exit(1);  // the stop's thread waits for ever
    }
    stopper.join();
    client->release();
}

// Fifty connected clients add a few threads to the process, not one each; all of them connect
// and close.
TEST_F(ClientEndTest, FiftyClientsShareAFewIoThreads) {
    constexpr int kClients = 50;
    kiv::IComponent* server = make("kiv.net.TCPServer");
    kiv::data::Record record;
    record.setValueByName("_port", static_cast<unsigned short>(0));
    ASSERT_EQ(server->setProperty("Port", record, kiv::Order()), kiv::RESULT_OK);
    ASSERT_EQ(call(server, "start"), kiv::RESULT_OK);
    unsigned short port = 0;
    call(server, "getPort", port);
    const int before = threadCount();

    Journal journal;
    StatusHook hook([&](kiv::IComponent*, int status) { journal.note(status); });
    std::vector<kiv::IComponent*> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.push_back(make("kiv.net.TCPClient"));
        ASSERT_TRUE(hook.listenTo(clients.back()));
        connect(clients.back(), port);
    }
    ASSERT_TRUE(journal.waitCount(kClients));
    EXPECT_LE(threadCount() - before, 8) << "threads added for " << kClients << " clients";
    for (kiv::IComponent* client : clients) call(client, "close");
    ASSERT_TRUE(journal.waitCount(2 * kClients));
    std::vector<int> counts(4);
    for (int status : journal.statuses()) ++counts.at(status);
    EXPECT_EQ(counts[3], kClients);
    EXPECT_EQ(counts[1], kClients);
}

}  // namespace
