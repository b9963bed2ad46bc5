// A framed channel against a raw peer that writes crafted bytes: what is delivered, what
// closes the connection, the heartbeat, the close of a silent peer and the access token.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "channel_testkit.h"
#include "kiv.net/accessgate.h"
#include "kiv.net/fragmentbuffer.h"
#include "kiv.net/netlog.h"
#include "kiv/log/log.h"
#include "kiv/tasks/runlater.h"
#include "kivtest/loglistener.h"
#include "kivtest/runlaterhost.h"

namespace {

using kiv::net::ChannelSettings;
using kiv::net::FragmentBuffer;
using nettest::ChannelPair;
using nettest::frameBytes;

// A whole message sent after the bytes under test. Where the channel should stay open, its arrival
// shows that everything before it was read; where it should close, its absence shows that nothing
// after the bad frame was delivered.
const std::string kSentinel = frameBytes(99, 0, 1, 0, "end");

// One conversation from the raw peer. The delivered list is the complete one, including the
// sentinel's "end" if the channel stays open.
struct Script {
    const char* name;
    std::vector<std::string> writes;  // each written separately
    std::vector<std::string> delivered;
    bool closes;
};

std::vector<Script> scripts() {
    const std::string whole = frameBytes(1, 0, 1, 0, "hello");
    // 4078 bytes is the longest body a frame may carry: length4078 is delivered, while one byte
    // more closes the connection.
    const std::string big(4078, 'x');
    // The two fragments of message 2: a full frame, then a short tail. They are reused cut into
    // pieces and with a heartbeat between them, and neither may change the joined text.
    const std::string a = frameBytes(2, 0, 2, 0, big);
    const std::string b = frameBytes(2, 0, 2, 1, "tail");
    // The frameBytes arguments are id, type, count, index and body, with an optional length that
    // overrides the body's real size. The length4079 case uses it to announce 4079 bytes and then
    // supplies that many, so the close comes from the length itself and not from missing data.
    return {
        {"headerSplit",
         {whole.substr(0, 3), whole.substr(3, 9), whole.substr(12), kSentinel},
         {"hello", "end"},
         false},
        {"bodyInPieces",
         {a.substr(0, 100), a.substr(100, 2000), a.substr(2100), b, kSentinel},
         {big + "tail", "end"},
         false},
        {"heartbeatBetweenFragments",
         {a, frameBytes(0, 2, 0, 0, ""), b, kSentinel},
         {big + "tail", "end"},
         false},
        {"length4078", {frameBytes(3, 0, 1, 0, big), kSentinel}, {big, "end"}, false},
        {"length4079",
         {frameBytes(3, 0, 1, 0, "", 4079) + std::string(4079, 'y'), kSentinel},
         {},
         true},
        {"unknownType", {frameBytes(4, 5, 1, 0, std::string(40, 'z')), kSentinel}, {}, true},
        {"countZero", {frameBytes(5, 0, 0, 0, "a"), kSentinel}, {}, true},
        {"countHuge",
         {frameBytes(5, 0, FragmentBuffer::kMaxFragments + 1, 0, "a"), kSentinel},
         {},
         true},
        {"mixedIds",
         {frameBytes(6, 0, 2, 0, "a"), frameBytes(7, 0, 2, 1, "b"), kSentinel},
         {},
         true},
        {"outOfOrder",
         {frameBytes(6, 0, 3, 0, "a"), frameBytes(6, 0, 3, 2, "c"), kSentinel},
         {},
         true},
        {"heartbeatWithBody", {frameBytes(0, 2, 0, 0, "junk"), kSentinel}, {}, true},
    };
}

class CraftedBytes : public ::testing::TestWithParam<Script> {};

TEST_P(CraftedBytes, GiveTheSoundResult) {
    const Script& script = GetParam();
    ChannelPair pair;
    pair.channel->start();
    // TCP is a byte stream, so separate writes may reach the channel merged or split further. The
    // expected result must hold for either.
    for (const std::string& bytes : script.writes) pair.write(bytes);
    if (script.closes) {
        ASSERT_TRUE(pair.channel->waitClosed());
        EXPECT_TRUE(pair.peerSeesClose());
    } else {
        // Waiting for the last expected message first means that the open check below is made
        // after all the script's bytes have been handled.
        ASSERT_TRUE(pair.channel->waitMessages(script.delivered.size()));
        EXPECT_FALSE(pair.channel->isClosed());
    }
    // Comparing whole lists also catches an extra, repeated or reordered message, which a count
    // would miss.
    EXPECT_EQ(pair.channel->messages(), script.delivered);
}

INSTANTIATE_TEST_SUITE_P(Peers, CraftedBytes, ::testing::ValuesIn(scripts()),
                         [](const ::testing::TestParamInfo<Script>& info) {
                             return std::string(info.param.name);
                         });

TEST(FramedChannelTest, DisconnectMidMessageDeliversNothing) {
    ChannelPair pair;
    pair.channel->start();
    pair.write(frameBytes(1, 0, 3, 0, "first"));
    pair.write(frameBytes(1, 0, 3, 1, "sec"));
    // Two of three fragments have been sent, so the message can't be complete, and the part that
    // did arrive must not be delivered.
    pair.peer.close();
    ASSERT_TRUE(pair.channel->waitClosed());
    EXPECT_TRUE(pair.channel->messages().empty());
}

// A peer that closes between two messages ends the connection in order: the network log says so
// and shows no error; a close inside a frame's header or between two fragments of one message
// is still logged as an error.
TEST(FramedChannelTest, APeersCloseBetweenFramesIsLoggedAsAnEndNotAnError) {
    using End = kiv::net::FramedChannel::End;
    const std::string frame = frameBytes(1, 0, 1, 0, "hello");
    // Both ends are tried, since the logging has to be the same whichever side the channel plays.
    for (const End end : {End::Server, End::Client}) {
        struct Case {
            const char* name;
            std::string sent;
            bool whole;  // ends with a whole message
        };
        const Case cases[] = {{"between frames", frame, true},
                              {"inside a header", frame.substr(0, 5), false},
                              {"between two fragments", frameBytes(2, 0, 2, 0, "first"), false}};
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(end == End::Server ? "server, " : "client, ") + c.name);
            // Host and listener are made anew for each case, so the events examined below belong
            // to this case alone.
            kivtest::RunLaterHost host;
            kivtest::LogListener listener(kiv::Log::instance());
            ASSERT_TRUE(listener.connectAll());
            // Records that earlier tests' threads queued for the log come before this one, which
            // the channel's thread's records follow.
            std::thread([] { kiv::net::netLog(L"channel test begins"); }).join();
            {
                // The pair lives in an inner scope, so it is gone before the queued log records
                // are run and examined.
                ChannelPair pair({}, end);
                pair.channel->start();
                pair.write(c.sent);
                // Only the whole case has a message to wait for. The two broken cases deliver
                // nothing, so waiting there would fail.
                if (c.whole) {
                    ASSERT_TRUE(pair.channel->waitMessages(1));
                }
                // The peer's end of sending: a close with the channel's heartbeat unread would
                // reset the connection instead.
                pair.peer.shutdown(boost::asio::ip::tcp::socket::shutdown_send);
                ASSERT_TRUE(pair.channel->waitClosed());
            }
            // Records logged on other threads are queued; running the queue here brings them to
            // the listener.
            kiv_runlater_run();
            bool begun = false;
            bool endLogged = false;
            bool errorLogged = false;
            for (const auto& event : listener.events) {
                // Other kinds of event and other log channels are skipped, so only lines added to
                // the network log count.
                if (event.kind != "add" || event.channel != L"网络日志") continue;
                // Everything up to and including the marker is skipped, as it may stem from
                // earlier tests.
                if (!begun) {
                    begun = event.text == L"channel test begins";
                    continue;
                }
                endLogged |= event.text == L"对端关闭了网络连接。";
                // Any line containing the word for "error" counts, while the orderly end above
                // must match its full text.
                errorLogged |= event.text.find(L"错误") != std::wstring::npos;
            }
            // Without the marker no record would have been examined, and both flags would be false
            // for that reason alone.
            ASSERT_TRUE(begun);
            // The two checks are opposites: a whole message gives the end line and no error, a
            // broken one an error and no end line.
            EXPECT_EQ(endLogged, c.whole);
            EXPECT_EQ(errorLogged, !c.whole);
        }
    }
}

TEST(FramedChannelTest, FirstFrameIsAHeartbeatAndMoreFollowAtTheInterval) {
    ChannelSettings settings;
    settings.heartbeat = std::chrono::milliseconds(20);
    // This peer sends nothing, so the limit on silence is raised to 1000 x 20 ms = 20 s. Otherwise
    // the silence rule could close the channel before three heartbeats were read.
    settings.silentBeats = 1000;
    ChannelPair pair(settings);
    pair.channel->start();
    for (int i = 0; i < 3; ++i) {
        uint16_t type = 0;
        std::string body;
        ASSERT_TRUE(pair.readFrame(type, body)) << "heartbeat " << i;
        EXPECT_EQ(type, 2);
        EXPECT_TRUE(body.empty());
    }
}

// The number of silent beats stays at its default here, so with a 20 ms heartbeat the close is due
// after about 60 ms.
TEST(FramedChannelTest, ClosesAPeerSilentForThreeIntervals) {
    ChannelSettings settings;
    settings.heartbeat = std::chrono::milliseconds(20);
    ChannelPair pair(settings);
    pair.channel->start();
    ASSERT_TRUE(pair.channel->waitClosed());
    EXPECT_TRUE(pair.peerSeesClose());
}

TEST(FramedChannelTest, PeerThatSendsHeartbeatsStaysOpen) {
    ChannelSettings settings;
    settings.heartbeat = std::chrono::milliseconds(20);
    ChannelPair pair(settings);
    pair.channel->start();
    // Answer each heartbeat the channel writes, for more than three intervals.
    for (int i = 0; i < 8; ++i) {
        uint16_t type = 0;
        std::string body;
        ASSERT_TRUE(pair.readFrame(type, body));
        pair.write(frameBytes(0, 2, 0, 0, ""));
    }
    // A delivered message proves that the channel still reads, which the open flag alone would
    // not.
    pair.write(kSentinel);
    ASSERT_TRUE(pair.channel->waitMessages(1));
    EXPECT_FALSE(pair.channel->isClosed());
}

TEST(FramedChannelTest, MessagesGoOutAsFramesInOrder) {
    ChannelPair pair;
    pair.channel->start();
    // 9000 bytes exceed two full bodies (2 x 4078 = 8156), so at least three frames are needed.
    // The distinct first and last letters reveal swapped or lost ends in otherwise uniform text.
    std::string big(9000, 'q');
    big[0] = 'a';
    big[8999] = 'z';
    kiv::ByteArray first;
    first.create(reinterpret_cast<const unsigned char*>(big.data()), 9000);
    kiv::ByteArray second;
    second.create(reinterpret_cast<const unsigned char*>("tiny"), 4);
    ASSERT_TRUE(pair.channel->send(first));
    ASSERT_TRUE(pair.channel->send(second));
    std::string joined;
    std::vector<std::string> got;
    while (got.size() < 2) {
        uint16_t type = 0;
        std::string body;
        ASSERT_TRUE(pair.readFrame(type, body));
        // Heartbeats can come between data frames and are not part of either message.
        if (type == 2) continue;
        joined += body;
        // The first message ends at exactly 9000 bytes. If a frame mixed the end of one message
        // with the start of the next, the sum would jump past 9000 and this branch would not be
        // taken.
        if (joined.size() == 9000 && got.empty()) {
            got.push_back(joined);
            joined.clear();
        } else if (got.size() == 1) {
            // The second message is short enough for one frame, so the first data frame after the
            // split is taken as all of it.
            got.push_back(joined);
        }
    }
    EXPECT_EQ(got[0], big);
    EXPECT_EQ(got[1], "tiny");
}

// Sends from several threads while the writer is busy: each message goes out once, each
// thread's in the order it sent them, mixed with messages longer than a frame.
TEST(FramedChannelTest, MessagesSentFromManyThreadsAllArriveInTheirOrder) {
    namespace asio = boost::asio;
    using asio::ip::tcp;
    asio::io_context io;
    // Keeps run() from returning while no operation is pending.
    auto guard = asio::make_work_guard(io);
    auto receiver =
        std::make_shared<nettest::RecordingChannel>(io, kiv::net::FramedChannel::End::Client);
    auto sender =
        std::make_shared<kiv::net::FramedChannel>(io, kiv::net::FramedChannel::End::Server);
    // Port 0 lets the system choose a free port, which the receiver then reads from the acceptor.
    // The connect can finish before accept is called, because the acceptor is already listening.
    tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    receiver->socket().connect(acceptor.local_endpoint());
    acceptor.accept(sender->socket());
    sender->start();
    receiver->start();
    std::vector<std::thread> ioThreads;
    // With two threads on one context, handlers may run in parallel, so ordering can't rest on a
    // single thread.
    for (int i = 0; i < 2; ++i) ioThreads.emplace_back([&] { io.run(); });

    constexpr int kThreads = 3;
    constexpr int kPerThread = 1500;
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        senders.emplace_back([&, t] {
            for (int m = 0; m < kPerThread; ++m) {
                std::string text = std::to_string(t) + ":" + std::to_string(m) + ":";
                // Messages 7, 107, 207 and so on, 15 per thread, are longer than one frame and sit
                // between short ones.
                if (m % 100 == 7) text.append(5000, 'l');
                kiv::ByteArray message;
                message.create(reinterpret_cast<const unsigned char*>(text.data()),
                               static_cast<unsigned>(text.size()));
                EXPECT_TRUE(sender->send(message));
            }
        });
    }
    for (auto& thread : senders) thread.join();
    ASSERT_TRUE(receiver->waitMessages(kThreads * kPerThread));
    std::vector<int> next(kThreads, 0);
    for (const std::string& text : receiver->messages()) {
        // std::stoi stops at the first colon, so "2:107:lll" gives thread 2, and the text after
        // that colon gives message 107.
        const int t = std::stoi(text);
        const int m = std::stoi(text.substr(text.find(':') + 1));
        // Each thread's numbers must rise by one without a gap, so a lost, repeated or overtaken
        // message fails here.
        ASSERT_EQ(m, next[t]) << "thread " << t;
        ++next[t];
    }
    EXPECT_EQ(next, std::vector<int>(kThreads, kPerThread));
    sender->close();
    receiver->close();
    // The worker threads must be joined before the context and the thread objects go out of scope;
    // releasing the guard and stopping the context lets run() return.
    guard.reset();
    io.stop();
    for (auto& thread : ioThreads) thread.join();
}

// Access token: the server's first frame from the peer must be the hello with the token.
struct TokenCase {
    const char* name;
    std::vector<std::string> writes;
    bool admitted;
};

class AccessToken : public ::testing::TestWithParam<TokenCase> {};

TEST_P(AccessToken, AdmitsOnlyTheRightHelloFirst) {
    const TokenCase& c = GetParam();
    ChannelSettings settings;
    // Bounds the wait for the hello. The late case writes nothing and is closed by this limit.
    settings.helloTimeout = std::chrono::milliseconds(100);
    ChannelPair pair(settings);
    // The gate is set before start, so the first frame read is already subject to it. The false
    // makes the token reusable, unlike the one in AccessGateTest.
    pair.channel->requireHello(std::make_shared<kiv::net::AccessGate>("s3cret", false));
    pair.channel->start();
    for (const std::string& bytes : c.writes) pair.write(bytes);
    if (c.admitted) {
        ASSERT_TRUE(pair.channel->waitMessages(1));
        EXPECT_TRUE(pair.channel->opened());
        // Only the sentinel is listed: the hello is consumed and does not reach the receiver as a
        // message.
        EXPECT_EQ(pair.channel->messages(), std::vector<std::string>{"end"});
    } else {
        ASSERT_TRUE(pair.channel->waitClosed());
        EXPECT_FALSE(pair.channel->opened());
        EXPECT_TRUE(pair.channel->messages().empty());
    }
    // Holds for admitted and refused peers alike: no message may be delivered before the channel
    // has opened.
    EXPECT_EQ(pair.channel->deliveredUnopened(), 0);
}

// Wrong differs from the token only in the case of its last letter, and prefix lacks that letter.
// In heartbeatFirst the right hello does come, but as the second frame, so even a harmless
// heartbeat before it closes the connection.
INSTANTIATE_TEST_SUITE_P(
    Hellos, AccessToken,
    ::testing::Values(TokenCase{"right", {frameBytes(0, 1, 1, 0, "s3cret"), kSentinel}, true},
                      TokenCase{"wrong", {frameBytes(0, 1, 1, 0, "s3creT"), kSentinel}, false},
                      TokenCase{"prefix", {frameBytes(0, 1, 1, 0, "s3cre"), kSentinel}, false},
                      TokenCase{"missing", {kSentinel}, false},
                      TokenCase{"heartbeatFirst",
                                {frameBytes(0, 2, 0, 0, ""), frameBytes(0, 1, 1, 0, "s3cret")},
                                false},
                      TokenCase{"late", {}, false}),
    [](const ::testing::TestParamInfo<TokenCase>& info) { return std::string(info.param.name); });

TEST(AccessGateTest, OneTimeTokenIsSpentByItsFirstUse) {
    kiv::net::AccessGate gate("once", true);
    const auto* bytes = reinterpret_cast<const unsigned char*>("once");
    // A failed attempt must not use up the token, since the right one is still admitted on the
    // next line.
    EXPECT_FALSE(gate.admit(reinterpret_cast<const unsigned char*>("nope"), 4));
    EXPECT_TRUE(gate.admit(bytes, 4));
    EXPECT_FALSE(gate.admit(bytes, 4)) << "replayed";
}

}  // namespace
