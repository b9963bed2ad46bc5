// The broadcast sender component against a receiver on loopback, the UDP placeholders, and the
// one call that stops every server of the process.

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <condition_variable>
#include <mutex>

#include "kiv.net/broadcastreceiver.h"
#include "kiv/base/bytearray.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "net_testkit.h"

namespace {

using nettest::call;

// Keeps the datagrams a receiver hands over.
struct Inbox {
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::string> datagrams;

    kiv::net::BroadcastReceiver::Handler handler() {
        return [this](const kiv::ByteArray& bytes, uint32_t) {
            std::lock_guard<std::mutex> hold(mutex);
            datagrams.emplace_back(reinterpret_cast<const char*>(bytes.getBuffer()),
                                   bytes.getLength());
            arrived.notify_all();
        };
    }
    bool wait(size_t n) {
        std::unique_lock<std::mutex> hold(mutex);
        return arrived.wait_for(hold, std::chrono::seconds(20),
                                [&] { return datagrams.size() >= n; });
    }
};

kiv::ByteArray bytesOf(const std::string& text) {
    kiv::ByteArray bytes;
    bytes.create(reinterpret_cast<const unsigned char*>(text.data()),
                 static_cast<unsigned>(text.size()));
    return bytes;
}

class BroadcastComponentsTest : public nettest::NetBundleTest {};

TEST_F(BroadcastComponentsTest, SenderKeepsTheAddressOfItsFirstSend) {
    Inbox first;
    Inbox second;
    kiv::net::BroadcastReceiver one(0, first.handler());
    kiv::net::BroadcastReceiver other(0, second.handler());
    one.start();
    other.start();
    kiv::IComponent* sender = make("kiv.net.MulticastClient");
    std::string address = "127.0.0.1";
    unsigned short port = one.port();
    ASSERT_EQ(call(sender, "setBoardcastAddress", address), kiv::RESULT_OK);
    ASSERT_EQ(call(sender, "setPort", port), kiv::RESULT_OK);
    kiv::ByteArray hello = bytesOf("hello");
    ASSERT_EQ(call(sender, "send", hello), kiv::RESULT_OK);
    ASSERT_TRUE(first.wait(1));
    port = other.port();
    call(sender, "setPort", port);
    kiv::ByteArray again = bytesOf("again");
    ASSERT_EQ(call(sender, "send", again), kiv::RESULT_OK);
    ASSERT_TRUE(first.wait(2));
    EXPECT_EQ(first.datagrams, (std::vector<std::string>{"hello", "again"}));
    EXPECT_TRUE(second.datagrams.empty());
}

TEST_F(BroadcastComponentsTest, SenderWithoutAnAddressRefusesAndTriesAgainLater) {
    Inbox inbox;
    kiv::net::BroadcastReceiver receiver(0, inbox.handler());
    receiver.start();
    kiv::IComponent* sender = make("kiv.net.MulticastClient");
    kiv::ByteArray bytes = bytesOf("x");
    EXPECT_EQ(call(sender, "send", bytes), kiv::RESULT_NONE);
    std::string address = "127.0.0.1";
    unsigned short port = receiver.port();
    call(sender, "setBoardcastAddress", address);
    call(sender, "setPort", port);
    EXPECT_EQ(call(sender, "send", bytes), kiv::RESULT_OK);
    EXPECT_TRUE(inbox.wait(1));
}

TEST_F(BroadcastComponentsTest, DefaultPortIs30008) {
    for (const char* id : {"kiv.net.MulticastClient", "kiv.net.MulticastServer"}) {
        unsigned short port = 0;
        ASSERT_EQ(call(make(id), "getPort", port), kiv::RESULT_OK) << id;
        EXPECT_EQ(port, 30008) << id;
    }
}

TEST_F(BroadcastComponentsTest, UdpPlaceholdersAnswerSuccess) {
    kiv::IComponent* client = make("kiv.net.UDPClient");
    kiv::IComponent* server = make("kiv.net.UDPServer");
    kiv::ByteArray bytes = bytesOf("x");
    EXPECT_EQ(call(client, "send", bytes), kiv::RESULT_OK);
    EXPECT_EQ(call(server, "start"), kiv::RESULT_OK);
    EXPECT_EQ(call(server, "stop"), kiv::RESULT_OK);
}

TEST_F(BroadcastComponentsTest, StopAllStopsEveryServer) {
    kiv::IComponent* server = make("kiv.net.TCPServer");
    kiv::data::Record record;
    record.setValueByName("_port", static_cast<unsigned short>(0));
    server->setProperty("Port", record, kiv::Order());
    ASSERT_EQ(call(server, "start"), kiv::RESULT_OK);
    unsigned short port = 0;
    call(server, "getPort", port);

    void* none[] = {kiv::ProcArgs::countSlot(0)};
    ASSERT_EQ(kiv_bundle_call_service(kiv_bundle_get("kiv.net"), "kiv.net.service.stopAll", none),
              kiv::RESULT_OK);
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket socket(io);
    boost::system::error_code error;
    socket.connect({boost::asio::ip::make_address("127.0.0.1"), port}, error);
    EXPECT_TRUE(error) << "nobody listens any more";
    EXPECT_EQ(call(server, "stop"), kiv::RESULT_NONE) << "already stopped";
}

}  // namespace
