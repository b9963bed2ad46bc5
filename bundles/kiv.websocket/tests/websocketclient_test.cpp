// The websocket client component against a Beast server on loopback: plain and TLS round trips,
// a certificate for another host refused, URLs that are not websocket URLs refused.

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "kiv.websocket/iwebsocketclient.h"
#include "kiv.websocket/websocketurl.h"
#include "kiv/base/textutils.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/websocketserverdouble.h"

namespace {

using kiv::websocket::WebSocketUrl;

// The tests append file names straight to this value, so it has to end with a path separator.
const std::string kData = KIV_WEBSOCKET_TEST_DATA;

// Journals the client's signals as "status <n>" and "text <message>" / "binary <message>"; they
// arrive on the thread that serves the run-later queue.
class ClientSpy : public kiv::BasicComponent {
public:
    // The spy builds its meta object by hand: each callback is registered under a name first, then
    // a slot of the same name is bound to the client's signal and key. listenTo() connects by
    // these names, "status" and "receive", so the strings have to agree in both places. Both slots
    // are in the meta object before the runtime data is created from it.
    ClientSpy() {
        meta_ = new kiv::MetaObject(nullptr, "kiv.test.ClientSpy", "kiv.test.ClientSpy", nullptr,
                                    false);
        meta_->incRef();
        meta_->registerKpcCallBack("status", kiv::websocket::kStatusKey, &ClientSpy::onStatus);
        meta_->addSignalSlot(
            "status", kiv::EventId(kiv::websocket::kStatusSignal, kiv::websocket::kStatusKey));
        meta_->registerKpcCallBack("receive", kiv::websocket::kReceiveKey, &ClientSpy::onReceive);
        meta_->addSignalSlot(
            "receive", kiv::EventId(kiv::websocket::kReceiveSignal, kiv::websocket::kReceiveKey));
        runtimeData().create(meta_, this, nullptr, false);
    }
    // Runs in reverse order of the constructor: the runtime data was created with meta_, so it is
    // released before the reference taken by incRef() is given back.
    ~ClientSpy() override {
        runtimeData().release();
        meta_->decRef();
    }
    // Stops at the first connection that fails, so true means both signals are connected.
    bool listenTo(kiv::IComponent* client) {
        using namespace kiv::websocket;
        return kiv::connectSignal(client, kiv::EventId(kStatusSignal, kStatusKey), this, "status",
                                  false) &&
               kiv::connectSignal(client, kiv::EventId(kReceiveSignal, kReceiveKey), this,
                                  "receive", false);
    }
    // Serves the run-later queue until the journal holds `entry`.
    bool waitFor(kivtest::RunLaterHost& host, const std::string& entry) {
        // The search covers the whole journal, so an entry noted before the call ends the wait
        // too, and the order of entries is not checked here. The lock is taken anew for each look
        // and is free between looks, so note() can add entries in the meantime.
        return host.serveUntil([&] {
            std::lock_guard<std::mutex> hold(mutex_);
            return std::find(entries_.begin(), entries_.end(), entry) != entries_.end();
        });
    }
    std::vector<std::string> entries() {
        std::lock_guard<std::mutex> hold(mutex_);
        return entries_;
    }
    // True when a signal came on another thread than the one that made the spy.
    bool heardOnAnotherThread() {
        std::lock_guard<std::mutex> hold(mutex_);
        return heardElsewhere_;
    }

private:
    // Runs on whatever thread delivers the signal. The thread mark is never reset, so one foreign
    // delivery shows for the rest of the spy's life.
    void note(std::string entry) {
        std::lock_guard<std::mutex> hold(mutex_);
        entries_.push_back(std::move(entry));
        if (std::this_thread::get_id() != owner_) heardElsewhere_ = true;
    }
    static kiv::RESULT onStatus(kiv::IComponent* c, void** args) {
        // The arguments start at args[1]; the slot before them is not read.
        static_cast<ClientSpy*>(c)->note("status " + std::to_string(*static_cast<int*>(args[1])));
        return kiv::RESULT_OK;
    }
    static kiv::RESULT onReceive(kiv::IComponent* c, void** args) {
        // The message is args[1] and its opcode args[2]. Opcode 1 is journalled as text, and every
        // other value as binary.
        const int op = *static_cast<int*>(args[2]);
        static_cast<ClientSpy*>(c)->note((op == 1 ? "text " : "binary ") +
                                         *static_cast<std::string*>(args[1]));
        return kiv::RESULT_OK;
    }

    kiv::MetaObject* meta_;
    // Guards entries_ and heardElsewhere_.
    std::mutex mutex_;
    std::vector<std::string> entries_;
    // Taken when the spy is constructed, so the spy has to be made on the thread that later serves
    // the queue.
    const std::thread::id owner_ = std::this_thread::get_id();
    bool heardElsewhere_ = false;
};

// Each test gets its own component, spy and run-later queue. TearDown() runs before the members
// are destroyed, so the component is released while the spy and the host still exist.
class WebSocketClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Runs once ahead of the suite's first SetUp(), which already needs the bundle path to
        // create the component.
        kiv::appendResourcePath(kiv::toWString(KIV_BUNDLE_ROOT), L"bundles");
    }
    void SetUp() override {
        component_ = kiv::createComponent(kiv::websocket::kClientClass, nullptr);
        ASSERT_NE(component_, nullptr);
        client_ = kiv::websocket::IWebSocketClient::cast(component_);
        ASSERT_NE(client_, nullptr);
        ASSERT_NE(kiv::websocket::IClient::cast(component_), nullptr);
        ASSERT_TRUE(spy_.listenTo(component_));
        // The tests compare whole journals, so they count on one connection attempt per open(); a
        // second attempt would add entries.
        client_->setReconnectMs(0);
    }
    void TearDown() override {
        // A failed assertion in SetUp() skips the test body but not this method, so the pointer
        // can still be null here.
        if (component_ != nullptr) component_->release();
    }

    kivtest::RunLaterHost host_;
    ClientSpy spy_;
    kiv::IComponent* component_ = nullptr;
    kiv::websocket::IWebSocketClient* client_ = nullptr;
};

TEST_F(WebSocketClientTest, APlainConnectionCarriesTextBothWaysAndReportsItsClose) {
    // The 2 matches the two messages sent while connected; the one sent before open() is refused
    // and does not count.
    kivtest::WebSocketServerDouble server(2);
    int status = 0;
    EXPECT_EQ(client_->send("too early", kiv::websocket::kOpText), kiv::RESULT_NONE);
    client_->setUrl("ws://127.0.0.1:" + std::to_string(server.port()) + "/platform");
    ASSERT_EQ(client_->open(), kiv::RESULT_OK);
    ASSERT_TRUE(spy_.waitFor(host_, "status 3"));
    ASSERT_TRUE(spy_.waitFor(host_, "text hello 你好"));
    client_->getStatus(status);
    EXPECT_EQ(status, kiv::websocket::kConnected);
    EXPECT_EQ(client_->send("{\"publish\":1}", kiv::websocket::kOpText), kiv::RESULT_OK);
    EXPECT_EQ(client_->send("raw", kiv::websocket::kOpBinary), kiv::RESULT_OK);
    // The server's list is read after it has finished, so both messages are in it and their order
    // can be compared.
    ASSERT_TRUE(server.waitDone());
    EXPECT_EQ(server.received(), (std::vector<std::string>{"text {\"publish\":1}", "binary raw"}));
    ASSERT_TRUE(spy_.waitFor(host_, "status 1"));
    client_->getStatus(status);
    EXPECT_EQ(status, kiv::websocket::kClosed);
    EXPECT_EQ(client_->send("after", kiv::websocket::kOpText), kiv::RESULT_NONE);
    EXPECT_EQ(spy_.entries(),
              (std::vector<std::string>{"status 3", "text hello 你好", "status 1"}));
    EXPECT_FALSE(spy_.heardOnAnotherThread());
}

TEST_F(WebSocketClientTest, ATlsConnectionTrustsTheGivenCertificateForItsHost) {
    // The server's own certificate also serves as the client's CA file, and the URL names the host
    // it was made for, so both the trust check and the host check can pass.
    kivtest::WebSocketServerDouble server(1, kData + "localhost.crt", kData + "localhost.key");
    client_->setCaFile(kData + "localhost.crt");
    client_->setUrl("wss://localhost:" + std::to_string(server.port()));
    ASSERT_EQ(client_->open(), kiv::RESULT_OK);
    ASSERT_TRUE(spy_.waitFor(host_, "text hello 你好"));
    EXPECT_EQ(client_->send("secret", kiv::websocket::kOpText), kiv::RESULT_OK);
    ASSERT_TRUE(server.waitDone());
    EXPECT_EQ(server.received(), std::vector<std::string>{"text secret"});
}

TEST_F(WebSocketClientTest, ACertificateOfAnotherHostOrAnUntrustedOneIsRefused) {
    struct Case {
        const char* host;
        bool trustTheCertificate;
    };
    for (const Case& c : {Case{"127.0.0.1", true}, Case{"localhost", false}}) {
        SCOPED_TRACE(c.host);
        // A spy and a client of its own keep each case's journal apart from the other's; the
        // fixture's queue serves both. The component is released at the end of the round, before
        // its spy goes out of scope.
        ClientSpy spy;
        kiv::IComponent* component = kiv::createComponent(kiv::websocket::kClientClass, nullptr);
        ASSERT_NE(component, nullptr);
        auto* client = kiv::websocket::IWebSocketClient::cast(component);
        ASSERT_TRUE(spy.listenTo(component));
        client->setReconnectMs(0);
        kivtest::WebSocketServerDouble server(1, kData + "localhost.crt", kData + "localhost.key");
        if (c.trustTheCertificate) client->setCaFile(kData + "localhost.crt");
        client->setUrl("wss://" + std::string(c.host) + ":" + std::to_string(server.port()));
        ASSERT_EQ(client->open(), kiv::RESULT_OK);
        EXPECT_TRUE(spy.waitFor(host_, "status 2"));
        EXPECT_TRUE(server.waitDone());
        EXPECT_TRUE(server.received().empty());
        // "status 2" standing alone shows that the connected status was never reported on the way
        // to the refusal.
        EXPECT_EQ(spy.entries(), std::vector<std::string>{"status 2"});
        component->release();
    }
}

TEST_F(WebSocketClientTest, OpenRefusesWhatIsNotAWebsocketUrl) {
    // In order: no text, another scheme, no host, a port without a host, a port below and one
    // above the valid range, user information, a space in the host, and a bracket left open.
    for (const char* url : {"", "http://127.0.0.1/", "ws://", "ws://:80/", "ws://host:0/",
                            "ws://host:70000/", "ws://user@host/", "ws://ho st/", "wss://[::1/"}) {
        SCOPED_TRACE(url);
        client_->setUrl(url);
        EXPECT_EQ(client_->open(), kiv::RESULT_NONE);
    }
    EXPECT_TRUE(spy_.entries().empty());
}

TEST(WebSocketUrlTest, PartsAndDefaults) {
    struct Case {
        const char* text;
        bool secure;
        const char* host;
        const char* port;
        const char* target;
        const char* hostHeader;
    };
    // The rows cover an upper-case scheme, a default port that the Host header leaves out, a query
    // without a path ("?x" becomes "/?x"), and IPv6 brackets that are dropped from the host but
    // put back in the header.
    const Case cases[] = {
        {"ws://example.org", false, "example.org", "80", "/", "example.org"},
        {"WSS://example.org/a/b?c=1", true, "example.org", "443", "/a/b?c=1", "example.org"},
        {"ws://10.0.0.2:8080?x", false, "10.0.0.2", "8080", "/?x", "10.0.0.2:8080"},
        {"wss://[::1]:9443/p", true, "::1", "9443", "/p", "[::1]:9443"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<WebSocketUrl> url = WebSocketUrl::parse(c.text);
        // Has to be fatal, since the lines below dereference the optional.
        ASSERT_TRUE(url.has_value());
        EXPECT_EQ(url->secure, c.secure);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->target, c.target);
        EXPECT_EQ(url->hostHeader(), c.hostHeader);
    }
}

}  // namespace
