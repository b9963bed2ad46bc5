// The TCP server, the connection manager and the TCP client made by id, against raw loopback
// sockets: start and stop, the announcements of connections, the client's status and queue.

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include "channel_testkit.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/runtime/componentmanager.h"
#include "kiv/runtime/config.h"
#include "kivtest/runlaterhost.h"
#include "net_testkit.h"
#include "signalspy.h"

namespace {

using boost::asio::ip::tcp;
using nettest::call;
using nettest::SignalSpy;

class TcpComponentsTest : public nettest::NetBundleTest {
protected:
    kiv::IComponent* server(unsigned short port = 0) {
        kiv::IComponent* made = make("kiv.net.TCPServer");
        kiv::data::Record record;
        record.setValueByName("_port", port);
        EXPECT_EQ(made->setProperty("Port", record, kiv::Order()), kiv::RESULT_OK);
        return made;
    }
    static unsigned short portOf(kiv::IComponent* server) {
        unsigned short port = 0;
        call(server, "getPort", port);
        return port;
    }
    // A raw socket connected to the port.
    std::unique_ptr<tcp::socket> connectRaw(unsigned short port) {
        auto socket = std::make_unique<tcp::socket>(io_);
        socket->connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port));
        return socket;
    }
    // Reads one frame header's type; -1 at the end of the stream.
    static int readType(tcp::socket& socket) {
        unsigned char header[18];
        boost::system::error_code error;
        boost::asio::read(socket, boost::asio::buffer(header), error);
        return error ? -1 : header[4] | header[5] << 8;
    }
    // Sets the client's "Address" to 127.0.0.1 and its "Port" to the text.
    static void aimAt(kiv::IComponent* client, const std::string& port) {
        kiv::data::Record record;
        record.setValueByName("_address", std::string("127.0.0.1"));
        client->setProperty("Address", record, kiv::Order());
        record.setValueByName("_port", port);
        client->setProperty("Port", record, kiv::Order());
    }
    // A port nobody listens on.
    unsigned short closedPort() {
        tcp::acceptor probe(io_, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0));
        return probe.local_endpoint().port();
    }

    boost::asio::io_context io_;
};

TEST_F(TcpComponentsTest, ServerWithoutPortRefusesToStart) {
    kiv::IComponent* unset = make("kiv.net.TCPServer");
    EXPECT_EQ(call(unset, "start"), kiv::RESULT_NONE);
    EXPECT_EQ(call(unset, "stop"), kiv::RESULT_NONE);
}

TEST_F(TcpComponentsTest, PortZeroServesAFreePortOnLoopback) {
    kiv::IComponent* made = server();
    ASSERT_EQ(call(made, "start"), kiv::RESULT_OK);
    ASSERT_NE(portOf(made), 0);
    kiv::data::Record out;
    kiv::Order order;
    ASSERT_EQ(made->getProperty("BindAddress", out, order), kiv::RESULT_OK);
    std::string address;
    EXPECT_TRUE(out.getValueByName("_bindAddress", address));
    EXPECT_EQ(address, "127.0.0.1");
    auto socket = connectRaw(portOf(made));
    EXPECT_EQ(readType(*socket), 2) << "the first frame is a heartbeat";
}

TEST_F(TcpComponentsTest, PortInUseIsRefusedAndMayBeTriedAgain) {
    kiv::IComponent* first = server();
    ASSERT_EQ(call(first, "start"), kiv::RESULT_OK);
    kiv::IComponent* second = server(portOf(first));
    EXPECT_EQ(call(second, "start"), kiv::RESULT_NONE);
    ASSERT_EQ(call(first, "stop"), kiv::RESULT_OK);
    EXPECT_EQ(call(second, "start"), kiv::RESULT_OK);
}

TEST_F(TcpComponentsTest, StartAfterStopServesAgainAndStopClosesConnections) {
    kiv::IComponent* made = server();
    ASSERT_EQ(call(made, "start"), kiv::RESULT_OK);
    EXPECT_EQ(call(made, "start"), kiv::RESULT_OK) << "a second start changes nothing";
    const unsigned short port = portOf(made);
    auto before = connectRaw(port);
    ASSERT_EQ(readType(*before), 2);
    ASSERT_EQ(call(made, "stop"), kiv::RESULT_OK);
    EXPECT_EQ(readType(*before), -1) << "stop closes the open connection";
    ASSERT_EQ(call(made, "start"), kiv::RESULT_OK);
    EXPECT_EQ(portOf(made), port);
    auto after = connectRaw(port);
    EXPECT_EQ(readType(*after), 2);
}

// Connections that arrive as the server stops: an accept that completed before the stop is
// dropped, not started on a connection already let go.
TEST_F(TcpComponentsTest, StopWhileConnectionsArriveEndsCleanly) {
    kiv::IComponent* made = server();
    for (int round = 0; round < 20; ++round) {
        ASSERT_EQ(call(made, "start"), kiv::RESULT_OK) << round;
        std::vector<std::unique_ptr<tcp::socket>> sockets;
        for (int c = 0; c < 20; ++c) sockets.push_back(connectRaw(portOf(made)));
        ASSERT_EQ(call(made, "stop"), kiv::RESULT_OK) << round;
        for (auto& socket : sockets) {
            while (readType(*socket) != -1) {
            }
        }
    }
}

TEST_F(TcpComponentsTest, TheSettingsRecordBoundsTheConnectionsOfTheNextStart) {
    kiv::data::Record settings;
    settings.setValueByName("maxConnections", 1);
    ASSERT_TRUE(kiv::writeConfig("kiv.net.TCPServer", settings));
    kiv::IComponent* made = server();
    const kiv::RESULT started = call(made, "start");
    kiv::deleteConfig("kiv.net.TCPServer");
    ASSERT_EQ(started, kiv::RESULT_OK);
    auto first = connectRaw(portOf(made));
    EXPECT_EQ(readType(*first), 2);
    auto second = connectRaw(portOf(made));
    EXPECT_EQ(readType(*second), -1) << "a connection past the cap is closed";
}

TEST_F(TcpComponentsTest, ConnectionIsAnnouncedThenItsCloseOnTheRunLaterThread) {
    kivtest::RunLaterHost host;
    kiv::IComponent* made = server();
    kiv::IComponent* manager = make("kiv.net.ConnectionManager");
    SignalSpy spy;
    ASSERT_TRUE(spy.listenToServer(made));
    ASSERT_TRUE(spy.listenToManager(manager));
    ASSERT_EQ(call(made, "start"), kiv::RESULT_OK);

    auto socket = connectRaw(portOf(made));
    ASSERT_EQ(readType(*socket), 2);
    ASSERT_TRUE(host.serveUntil([&] { return spy.entries().size() >= 2; }));
    int count = 0;
    call(manager, "connectionCount", count);
    EXPECT_EQ(count, 1);

    socket->close();
    ASSERT_TRUE(host.serveUntil([&] { return spy.entries().size() >= 5; }));
    EXPECT_EQ(spy.whats(), (std::vector<std::string>{"manager 3", "server 3", "close", "manager 1",
                                                     "server 1"}));
    const auto entries = spy.entries();
    for (const auto& entry : entries) EXPECT_EQ(entry.about, entries[0].about) << entry.what;
    call(manager, "connectionCount", count);
    EXPECT_EQ(count, 0);
    call(made, "stop");  // while the run-later host is there
}

TEST_F(TcpComponentsTest, EachServerAnnouncesItsOwnConnections) {
    kivtest::RunLaterHost host;
    kiv::IComponent* first = server();
    kiv::IComponent* second = server();
    SignalSpy firstSpy;
    SignalSpy secondSpy;
    ASSERT_TRUE(firstSpy.listenToServer(first));
    ASSERT_TRUE(secondSpy.listenToServer(second));
    ASSERT_EQ(call(first, "start"), kiv::RESULT_OK);
    ASSERT_EQ(call(second, "start"), kiv::RESULT_OK);
    auto socket = connectRaw(portOf(first));
    ASSERT_TRUE(host.serveUntil([&] { return !firstSpy.entries().empty(); }));
    EXPECT_EQ(firstSpy.whats(), std::vector<std::string>{"server 3"});
    EXPECT_TRUE(secondSpy.entries().empty());
    call(first, "stop");  // while the run-later host is there
}

TEST_F(TcpComponentsTest, ClientToAClosedPortSignalsFailureThenCloseSignalsClosed) {
    kiv::IComponent* client = make("kiv.net.TCPClient");
    SignalSpy spy;
    ASSERT_TRUE(spy.listenToClient(client));
    std::string address = "127.0.0.1";
    std::string port = std::to_string(closedPort());
    ASSERT_EQ(call(client, "connect", address, port), kiv::RESULT_OK);
    ASSERT_TRUE(spy.waitCount(1));
    EXPECT_EQ(spy.whats(), std::vector<std::string>{"client 2"});
    int state = 0;
    call(client, "getState", state);
    EXPECT_EQ(state, 1);
    ASSERT_EQ(call(client, "close"), kiv::RESULT_OK);
    ASSERT_TRUE(spy.waitCount(2));
    EXPECT_EQ(spy.whats(), (std::vector<std::string>{"client 2", "client 1"}));
    EXPECT_EQ(spy.entries()[0].about, client);
}

TEST_F(TcpComponentsTest, EmptyPortTextIsRefused) {
    kiv::IComponent* client = make("kiv.net.TCPClient");
    std::string address = "127.0.0.1";
    std::string port;
    EXPECT_EQ(call(client, "connect", address, port), kiv::RESULT_NONE);
}

TEST_F(TcpComponentsTest, HundredAndFirstWaitingMessageIsRefusedWithItsBytes) {
    kiv::IComponent* client = make("kiv.net.TCPClient");
    SignalSpy spy;
    ASSERT_TRUE(spy.listenToClient(client));
    aimAt(client, std::to_string(closedPort()));
    for (int i = 0; i < 100; ++i) {
        kiv::ByteArray message;
        message.create(reinterpret_cast<const unsigned char*>("m"), 1);
        ASSERT_EQ(call(client, "requestSendData", message), kiv::RESULT_OK) << i;
    }
    kiv::ByteArray extra;
    extra.create(reinterpret_cast<const unsigned char*>("extra"), 5);
    EXPECT_EQ(call(client, "requestSendData", extra), kiv::RESULT_NONE);
    std::vector<SignalSpy::Entry> overflows;
    for (const auto& entry : spy.entries()) {
        if (entry.what == "overflow") overflows.push_back(entry);
    }
    ASSERT_EQ(overflows.size(), 1u);
    EXPECT_EQ(overflows[0].bytes, "extra");
}

TEST_F(TcpComponentsTest, MessageSentBeforeConnectGoesOutOnceConnected) {
    tcp::acceptor listener(io_, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0));
    kiv::IComponent* client = make("kiv.net.TCPClient");
    SignalSpy spy;
    ASSERT_TRUE(spy.listenToClient(client));
    aimAt(client, std::to_string(listener.local_endpoint().port()));
    kiv::ByteArray message;
    message.create(reinterpret_cast<const unsigned char*>("early"), 5);
    ASSERT_EQ(call(client, "requestSendData", message), kiv::RESULT_OK);

    tcp::socket peer(io_);
    listener.accept(peer);
    unsigned char header[18];
    boost::asio::read(peer, boost::asio::buffer(header));
    EXPECT_EQ(header[4], 0) << "the waiting message comes first";
    std::string body(header[14], '\0');
    boost::asio::read(peer, boost::asio::buffer(&body[0], body.size()));
    EXPECT_EQ(body, "early");
    ASSERT_TRUE(spy.waitCount(1));
    EXPECT_EQ(spy.whats()[0], "client 3");

    // A frame of an unknown type closes the client.
    boost::asio::write(peer, boost::asio::buffer(nettest::frameBytes(0, 5, 1, 0, "xx")));
    ASSERT_TRUE(spy.waitCount(2));
    EXPECT_EQ(spy.whats()[1], "client 1");
}

}  // namespace

namespace {

// Connections whose close the run-later thread never served when the bundle stops: their IO
// components go with it.
TEST_F(TcpComponentsTest, ConnectionIOsGoWhenTheBundleStops) {
    const size_t before = kiv::ComponentManager::instance().count();
    kiv::IComponent* made = kiv::createComponent("kiv.net.TCPServer", nullptr);
    ASSERT_NE(made, nullptr);
    kiv::data::Record record;
    record.setValueByName("_port", 0);
    ASSERT_EQ(made->setProperty("Port", record, kiv::Order()), kiv::RESULT_OK);
    ASSERT_EQ(call(made, "start"), kiv::RESULT_OK);
    std::vector<std::unique_ptr<tcp::socket>> sockets;
    for (int c = 0; c < 3; ++c) {
        sockets.push_back(connectRaw(portOf(made)));
        ASSERT_EQ(readType(*sockets.back()), 2);
    }
    const size_t open = kiv::ComponentManager::instance().count();
    ASSERT_EQ(call(made, "stop"), kiv::RESULT_OK);
    for (auto& socket : sockets) EXPECT_EQ(readType(*socket), -1);
    made->release();
    kiv::BundleManager::instance().unloadAll();
    EXPECT_EQ(kiv::ComponentManager::instance().count(), before) << "open: " << open;
}

}  // namespace
