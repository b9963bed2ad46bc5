// Two framed channels joined on loopback: large messages each way and many threads sending at
// once arrive whole, each thread's messages in its order.

#include <gtest/gtest.h>

#include <map>

#include "channel_testkit.h"

namespace {

using boost::asio::ip::tcp;
using kiv::net::FramedChannel;
using nettest::RecordingChannel;

// Both ends are real channels on one context served by two threads, so sending and receiving
// overlap as they would between processes.
class ChannelLink : public ::testing::Test {
protected:
    ChannelLink() : guard_(boost::asio::make_work_guard(io_)) {
        server = std::make_shared<RecordingChannel>(io_, FramedChannel::End::Server);
        client = std::make_shared<RecordingChannel>(io_, FramedChannel::End::Client);
        tcp::acceptor acceptor(io_, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0));
        client->socket().connect(acceptor.local_endpoint());
        // The client's connect has already finished against the listening acceptor; accept only
        // picks up the waiting connection.
        acceptor.accept(server->socket());
        for (int i = 0; i < 2; ++i) threads_.emplace_back([this] { io_.run(); });
        server->start();
        client->start();
    }
    // The order matters: close the channels, let run() return, join the threads, and only then
    // release the channels, so that no handler is still running on them. The context must outlive
    // their sockets.
    ~ChannelLink() override {
        server->close();
        client->close();
        guard_.reset();
        io_.stop();
        for (auto& thread : threads_) thread.join();
        server.reset();
        client.reset();
    }

    static kiv::ByteArray bytesOf(const std::string& text) {
        kiv::ByteArray bytes;
        bytes.create(reinterpret_cast<const unsigned char*>(text.data()),
                     static_cast<unsigned>(text.size()));
        return bytes;
    }

private:
    boost::asio::io_context io_;
    // Declared after io_ because it is built from it, and members are initialised in the order of
    // declaration.
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> guard_;
    std::vector<std::thread> threads_;

protected:
    std::shared_ptr<RecordingChannel> server;
    std::shared_ptr<RecordingChannel> client;
};

TEST_F(ChannelLink, OneMegabyteEachWayArrivesWhole) {
    std::string up(1 << 20, '\0');
    std::string down(1 << 20, '\0');
    for (size_t i = 0; i < up.size(); ++i) {
        // i * 31 alone repeats every 256 bytes. Adding i >> 12 shifts the pattern every 4096
        // bytes: byte 0 is 0 but byte 4096 is 1, so a misplaced block shows.
        up[i] = static_cast<char>(i * 31 + (i >> 12));
        down[i] = static_cast<char>(i * 17 + 5);
    }
    ASSERT_TRUE(client->send(bytesOf(up)));
    // Sent before either side is waited for, so the two large messages cross on the connection.
    ASSERT_TRUE(server->send(bytesOf(down)));
    ASSERT_TRUE(server->waitMessages(1));
    ASSERT_TRUE(client->waitMessages(1));
    // Compared inside EXPECT_TRUE, so a failure does not print a megabyte of text.
    EXPECT_TRUE(server->messages()[0] == up);
    EXPECT_TRUE(client->messages()[0] == down);
}

TEST_F(ChannelLink, FourThreadsOfAThousandMessagesKeepTheirContentAndOrder) {
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t) {
        senders.emplace_back([this, t] {
            for (int i = 0; i < 1000; ++i) {
                // Sizes around the frame size, so that many messages take two frames.
                std::string text = std::to_string(t) + ":" + std::to_string(i) + ":";
                // With i = 0 the text has 4004 bytes and fits one frame; with i = 15 it has about
                // 4110 and needs two.
                text.append(4000 + (i * 7) % 200, static_cast<char>('a' + t));
                EXPECT_TRUE(client->send(bytesOf(text)));
            }
        });
    }
    for (auto& sender : senders) sender.join();
    ASSERT_TRUE(server->waitMessages(4000));
    // A thread not yet seen starts at 0, the value a map gives a new key.
    std::map<int, int> next;
    for (const std::string& message : server->messages()) {
        const size_t colon = message.find(':');
        const size_t second = message.find(':', colon + 1);
        const int t = std::stoi(message.substr(0, colon));
        // For "2:15:ccc" the colons are at 1 and 4, so the number is the 2 characters from
        // position 2.
        const int i = std::stoi(message.substr(colon + 1, second - colon - 1));
        EXPECT_EQ(i, next[t]) << "thread " << t;
        // Continues from the number received, so one gap is reported once and not for every later
        // message.
        next[t] = i + 1;
        const std::string tail = message.substr(second + 1);
        // Filler length and letter are worked out again from the parsed numbers, so bytes mixed in
        // from another thread's message show.
        EXPECT_EQ(tail, std::string(4000 + (i * 7) % 200, static_cast<char>('a' + t)));
    }
    EXPECT_EQ(server->messages().size(), 4000u);
}

}  // namespace
