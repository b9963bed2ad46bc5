// Remote calls between two processes: a peer program publishes services on a kiv.net.TCPServer
// and this process calls them through a kiv.net.TCPClient.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kiv/component/variantio.h"
#include "kiv/data/record.h"
#include "kiv/rmi/rmi.h"
#include "kiv/tasks/task.h"
#include "kivtest/peerprocess.h"
#include "net_testkit.h"
#include "signalspy.h"

namespace {

using nettest::call;

bool waitFor(const std::function<bool()>& done, int seconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Takes answers: "onSum" ("#l") and "onBytes" ("#A"), on the client's I/O thread.
class Answers : public kiv::BasicComponent {
public:
    explicit Answers(kiv::MetaObject* meta) { runtimeData().create(meta, this, nullptr, true); }

    static void define(kiv::MetaObject& meta) {
        meta.registerKpcCallBack("onSum", "#l", onSum);
        meta.registerKpcCallBack("onBytes", "#A", onBytes);
    }
    bool waitSums(size_t n) {
        std::unique_lock<std::mutex> hold(mutex_);
        return changed_.wait_for(hold, std::chrono::seconds(60), [&] { return sums_.size() >= n; });
    }
    bool waitBytes(size_t n) {
        std::unique_lock<std::mutex> hold(mutex_);
        return changed_.wait_for(hold, std::chrono::seconds(60),
                                 [&] { return bytes_.size() >= n; });
    }
    std::multiset<int> sums() {
        std::lock_guard<std::mutex> hold(mutex_);
        return sums_;
    }
    std::vector<std::string> bytes() {
        std::lock_guard<std::mutex> hold(mutex_);
        return bytes_;
    }

private:
    static kiv::RESULT onSum(kiv::IComponent* c, void** args) {
        auto& self = *static_cast<Answers*>(c);
        std::lock_guard<std::mutex> hold(self.mutex_);
        self.sums_.insert(*static_cast<int*>(args[1]));
        self.changed_.notify_all();
        return kiv::RESULT_OK;
    }
    static kiv::RESULT onBytes(kiv::IComponent* c, void** args) {
        auto& self = *static_cast<Answers*>(c);
        const auto& bytes = *static_cast<kiv::ByteArray*>(args[1]);
        std::lock_guard<std::mutex> hold(self.mutex_);
        self.bytes_.emplace_back(reinterpret_cast<const char*>(bytes.getBuffer()),
                                 bytes.getLength());
        self.changed_.notify_all();
        return kiv::RESULT_OK;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::multiset<int> sums_;
    std::vector<std::string> bytes_;
};

class RemoteCallTest : public nettest::NetBundleTest {
protected:
    void SetUp() override {
        NetBundleTest::SetUp();
        kiv::startTaskManage();
        kiv::rmi::RMI::instance().start();
        meta_->incRef();
        Answers::define(*meta_);
        answers_ = new Answers(meta_);
    }
    void TearDown() override {
        peer_.reset();
        NetBundleTest::TearDown();
        answers_->release();
        meta_->decRef();
        kiv::stopTaskManage();
        kiv::startTaskManage();
    }

    // Starts the peer (with an access token when given, on a free port unless one is given).
    void startPeer(const std::string& token = std::string(), const std::string& port = "0") {
        peer_ = std::make_unique<kivtest::PeerProcess>(std::vector<std::string>{
            KIV_NET_RMIPEER, KIV_BUNDLE_ROOT, token.empty() ? "-" : token, port});
        EXPECT_TRUE(peer_->running());
        port_.clear();
        const std::string line = peer_->readLine(60000);
        ASSERT_EQ(line.rfind("port ", 0), 0u) << "the peer told no port within a minute: " << line;
        port_ = line.substr(5);
    }
    // Starts the peer and connects a client to it.
    kiv::IComponent* connectToPeer(const std::string& token = std::string(),
                                   const std::string& clientToken = std::string()) {
        startPeer(token);
        kiv::IComponent* client = make("kiv.net.TCPClient");
        if (!clientToken.empty()) {
            kiv::data::Record record;
            record.setValueByName("_accessToken", clientToken);
            client->setProperty("AccessToken", record, kiv::Order());
        }
        std::string address = "127.0.0.1";
        EXPECT_EQ(call(client, "connect", address, port_), kiv::RESULT_OK);
        EXPECT_TRUE(waitFor([&] { return state(client) == 3; }));
        return client;
    }
    static int state(kiv::IComponent* client) {
        int value = 0;
        call(client, "getState", value);
        return value;
    }
    kiv::RMITask task(kiv::IComponent* client, const std::string& service, const char* callback,
                      uint32_t timeout = 0) {
        return kiv::RMITask(client, service, answers_, callback, true, std::string(), timeout);
    }
    static size_t pending(kiv::IComponent* client) {
        return kiv::rmi::RMI::instance().pendingCount(client);
    }

    kiv::MetaObject* meta_ =
        new kiv::MetaObject(nullptr, "kiv.test.Answers", "kiv.test.Answers", nullptr, false);
    Answers* answers_ = nullptr;
    std::unique_ptr<kivtest::PeerProcess> peer_;
    std::string port_;
};

TEST_F(RemoteCallTest, ServiceAnswersItsResult) {
    kiv::IComponent* client = connectToPeer();
    ASSERT_EQ(kiv::asyncall(task(client, "calc.add", "onSum"), 2, 40), kiv::RESULT_OK);
    ASSERT_TRUE(answers_->waitSums(1));
    EXPECT_EQ(answers_->sums(), std::multiset<int>{42});
    EXPECT_EQ(pending(client), 0u);
}

TEST_F(RemoteCallTest, FailureAndRefusalsTakeThePendingCallWithoutAnAnswer) {
    kiv::IComponent* client = connectToPeer();
    const kiv::VariantIO one(1);
    struct Case {
        const char* service;
        std::vector<const kiv::VariantIO*> args;
    };
    const std::vector<Case> cases = {
        {"calc.fail", {&one}},    // answers 0
        {"calc.secret", {&one}},  // not published
        {"calc.add", {&one}},     // an argument short
    };
    for (const Case& c : cases) {
        std::vector<const kiv::VariantIO*> list = c.args;
        ASSERT_EQ(task(client, c.service, "onSum").asyncallList(list), kiv::RESULT_OK) << c.service;
        EXPECT_TRUE(waitFor([&] { return pending(client) == 0; })) << c.service;
    }
    // The connection still serves.
    ASSERT_EQ(kiv::asyncall(task(client, "calc.add", "onSum"), 1, 1), kiv::RESULT_OK);
    ASSERT_TRUE(answers_->waitSums(1));
    EXPECT_EQ(answers_->sums(), std::multiset<int>{2});
}

TEST_F(RemoteCallTest, OneMegabyteArgumentsTravelBothWays) {
    kiv::IComponent* client = connectToPeer();
    std::string payload(1 << 20, '\0');
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(i * 131 + i / 7);
    kiv::ByteArray bytes;
    bytes.create(reinterpret_cast<const unsigned char*>(payload.data()),
                 static_cast<unsigned>(payload.size()));
    ASSERT_EQ(kiv::asyncall(task(client, "calc.echo", "onBytes"), kiv::VariantIO(bytes)),
              kiv::RESULT_OK);
    ASSERT_TRUE(answers_->waitBytes(1));
    EXPECT_TRUE(answers_->bytes()[0] == payload);
}

TEST_F(RemoteCallTest, FourThreadsOfAThousandCallsEachGetTheirAnswers) {
    kiv::IComponent* client = connectToPeer();
    std::multiset<int> expected;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        for (int i = 0; i < 1000; ++i) expected.insert(t * 100000 + i);
        threads.emplace_back([&, t] {
            for (int i = 0; i < 1000; ++i) {
                EXPECT_EQ(kiv::asyncall(task(client, "calc.add", "onSum"), t * 100000, i),
                          kiv::RESULT_OK);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    ASSERT_TRUE(answers_->waitSums(4000));
    EXPECT_EQ(answers_->sums(), expected);
}

TEST_F(RemoteCallTest, PeerKilledMidCallClosesAndTheCallExpires) {
    kiv::IComponent* client = connectToPeer();
    ASSERT_EQ(kiv::asyncall(task(client, "calc.hang", "onSum", 1500), 1), kiv::RESULT_OK);
    ASSERT_EQ(peer_->readLine(60000), "hanging");
    EXPECT_EQ(pending(client), 1u);
    peer_->kill();
    EXPECT_TRUE(waitFor([&] { return state(client) == 1; }));
    EXPECT_TRUE(waitFor([&] { return pending(client) == 0; }));
    EXPECT_TRUE(answers_->sums().empty());
}

TEST_F(RemoteCallTest, ServerWithATokenServesOnlyTheClientThatKnowsIt) {
    kiv::IComponent* client = connectToPeer("tok-1", "tok-1");
    ASSERT_EQ(kiv::asyncall(task(client, "calc.add", "onSum"), 20, 1), kiv::RESULT_OK);
    ASSERT_TRUE(answers_->waitSums(1));

    // A client without the token connects, then the server closes it before it serves it.
    kiv::IComponent* stranger = make("kiv.net.TCPClient");
    nettest::SignalSpy spy;
    ASSERT_TRUE(spy.listenToClient(stranger));
    std::string address = "127.0.0.1";
    ASSERT_EQ(call(stranger, "connect", address, port_), kiv::RESULT_OK);
    ASSERT_TRUE(spy.waitCount(2));
    EXPECT_EQ(spy.whats(), (std::vector<std::string>{"client 3", "client 1"}));
    EXPECT_EQ(answers_->sums(), std::multiset<int>{21});
}

// Ten processes of a thousand calls each, all sent before the first answer: every caller gets
// exactly its own sums. Callers without the token or with a wrong one run nothing.
TEST_F(RemoteCallTest, TenCallerProcessesGetTheirOwnAnswersAndStrangersRunNothing) {
    kiv::IComponent* client = connectToPeer("tok-10", "tok-10");
    std::vector<std::unique_ptr<kivtest::PeerProcess>> callers;
    auto start = [&](const std::string& token, int base, int count) {
        callers.push_back(std::make_unique<kivtest::PeerProcess>(
            std::vector<std::string>{KIV_NET_RMIPEER, KIV_BUNDLE_ROOT, "--call", port_, token,
                                     std::to_string(base), std::to_string(count)}));
        EXPECT_TRUE(callers.back()->running());
    };
    for (int p = 0; p < 10; ++p) start("tok-10", p * 100000, 1000);
    start("-", 5000000, 100);
    start("tok-1x", 6000000, 100);
    for (int p = 0; p < 10; ++p)
        EXPECT_EQ(callers[p]->readLine(120000), "answers 1000 wrong 0") << p;
    EXPECT_EQ(callers[10]->readLine(120000), "answers 0 wrong 0");
    EXPECT_EQ(callers[11]->readLine(120000), "answers 0 wrong 0");
    callers.clear();

    // The server ran exactly the callers' additions.
    ASSERT_EQ(kiv::asyncall(task(client, "calc.count", "onSum")), kiv::RESULT_OK);
    ASSERT_TRUE(answers_->waitSums(1));
    EXPECT_EQ(answers_->sums(), std::multiset<int>{10000});
}

// Clients go away while the server still answers their calls: each sends 500 calls and is
// released once a few answers came; the server keeps serving a new client after them. A soak of
// the whole road (the answer through a released connection is proved in the remote calls' own
// tests, where a send is held in place).
TEST_F(RemoteCallTest, ClientsReleasedAmidTheirAnswersLeaveTheServerServing) {
    startPeer();
    std::string address = "127.0.0.1";
    const std::vector<size_t> answersBeforeRelease = {0, 1, 20, 100};
    for (int round = 0; round < 8; ++round) {
        const size_t wait = answersBeforeRelease[round % answersBeforeRelease.size()];
        kiv::IComponent* client = kiv::createComponent("kiv.net.TCPClient", nullptr);
        ASSERT_NE(client, nullptr);
        ASSERT_EQ(call(client, "connect", address, port_), kiv::RESULT_OK);
        ASSERT_TRUE(waitFor([&] { return state(client) == 3; })) << round;
        const size_t before = answers_->sums().size();
        for (int i = 0; i < 500; ++i) {
            ASSERT_EQ(kiv::asyncall(task(client, "calc.add", "onSum"), round, i), kiv::RESULT_OK);
        }
        if (wait > 0) {
            ASSERT_TRUE(answers_->waitSums(before + wait)) << round;
        }
        client->release();
    }
    kiv::IComponent* client = make("kiv.net.TCPClient");
    ASSERT_EQ(call(client, "connect", address, port_), kiv::RESULT_OK);
    ASSERT_TRUE(waitFor([&] { return state(client) == 3; }));
    const size_t before = answers_->sums().size();
    ASSERT_EQ(kiv::asyncall(task(client, "calc.add", "onSum"), 1000, 1), kiv::RESULT_OK);
    ASSERT_TRUE(answers_->waitSums(before + 1));
    EXPECT_EQ(answers_->sums().count(1001), 1u);
}

// The server process dies under five connected clients and a new one starts on the same port:
// each client sees the close, connects again and its calls are served.
TEST_F(RemoteCallTest, ClientsReconnectToARestartedServerAndResume) {
    std::vector<kiv::IComponent*> clients = {connectToPeer()};
    std::string address = "127.0.0.1";
    for (int c = 1; c < 5; ++c) {
        clients.push_back(make("kiv.net.TCPClient"));
        ASSERT_EQ(call(clients.back(), "connect", address, port_), kiv::RESULT_OK);
    }
    std::multiset<int> expected;
    for (int c = 0; c < 5; ++c) {
        ASSERT_TRUE(waitFor([&] { return state(clients[c]) == 3; })) << c;
        ASSERT_EQ(kiv::asyncall(task(clients[c], "calc.add", "onSum"), c, 0), kiv::RESULT_OK);
        expected.insert(c);
    }
    ASSERT_TRUE(answers_->waitSums(5));

    const std::string port = port_;
    peer_->kill();
    for (int c = 0; c < 5; ++c) EXPECT_TRUE(waitFor([&] { return state(clients[c]) == 1; })) << c;
    startPeer(std::string(), port);
    ASSERT_EQ(port_, port);
    for (int c = 0; c < 5; ++c) {
        ASSERT_EQ(call(clients[c], "connect", address, port_), kiv::RESULT_OK);
        ASSERT_TRUE(waitFor([&] { return state(clients[c]) == 3; })) << c;
        ASSERT_EQ(kiv::asyncall(task(clients[c], "calc.add", "onSum"), c, 100), kiv::RESULT_OK);
        expected.insert(c + 100);
    }
    ASSERT_TRUE(answers_->waitSums(10));
    EXPECT_EQ(answers_->sums(), expected);
    for (kiv::IComponent* client : clients) EXPECT_EQ(pending(client), 0u);
}

}  // namespace
