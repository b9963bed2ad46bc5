// The server's bounds against raw loopback peers: the budget of unfinished messages shared by
// all connections, the connection cap, the send queue of a peer that never reads, and accepting
// again after the process ran out of descriptors.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <netinet/in.h>

#include <arpa/inet.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "channel_testkit.h"
#include "kiv.net/connection.h"
#include "kiv.net/netlog.h"
#include "kiv.net/tcpservercore.h"
#include "kivtest/pipereader.h"
#include "net_testkit.h"

namespace {

using nettest::frameBytes;
using Clock = std::chrono::steady_clock;

// A plain blocking socket with reads bounded in time (the peers of the server).
class RawPeer {
public:
    // A socket not yet connected.
    RawPeer() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {}
    explicit RawPeer(unsigned short port) : RawPeer() { connect(port); }
    ~RawPeer() { close(); }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool connect(unsigned short port) {
        if (fd_ < 0) return false;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        return connected_;
    }
    bool connected() const { return connected_; }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    void write(const std::string& bytes) {
        for (size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return;
            done += static_cast<size_t>(n);
        }
    }
    // The type of the next frame; -1 at the end of the stream, -2 when none comes in time.
    int frameType(int ms) {
        unsigned char header[18];
        const int got = readExactly(header, sizeof header, ms);
        if (got <= 0) return got == 0 ? -1 : -2;
        const uint32_t length = uint32_t(header[14]) | uint32_t(header[15]) << 8 |
                                uint32_t(header[16]) << 16 | uint32_t(header[17]) << 24;
        std::string body(length, '\0');
        if (length > 0 && readExactly(&body[0], length, ms) <= 0) return -1;
        return header[4] | header[5] << 8;
    }
    // True when the server ends the stream within the time (frames before the end skipped).
    bool seesClose(int ms) {
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < until) {
            const int type = frameType(ms);
            if (type == -1) return true;
            if (type == -2) return false;
        }
        return false;
    }

private:
    // 1: all read; 0: end of stream or error; -1: timed out.
    int readExactly(void* into, size_t size, int ms) {
        auto* at = static_cast<char*>(into);
        for (size_t done = 0; done < size;) {
            pollfd wait{fd_, POLLIN, 0};
            if (::poll(&wait, 1, ms) <= 0) return -1;
            const ssize_t n = ::recv(fd_, at + done, size - done, 0);
            if (n <= 0) return 0;
            done += static_cast<size_t>(n);
        }
        return 1;
    }

    int fd_ = -1;
    bool connected_ = false;
};

// Polls the condition for up to five seconds.
template <class Condition>
bool eventually(Condition condition) {
    const auto until = Clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class ServerBoundsTest : public nettest::NetBundleTest {
protected:
    // A server on a free loopback port under the limits.
    void serve(const kiv::net::ServerLimits& limits) {
        auto shared = std::make_shared<kiv::net::ServerShared>();
        shared->limits = limits;
        shared->unfinished = std::make_shared<kiv::net::ByteBudget>(limits.unfinishedBytes);
        budget_ = shared->unfinished;
        core_ = std::make_unique<kiv::net::TCPServerCore>(1, "127.0.0.1", 0, shared);
    }
    void TearDown() override {
        core_.reset();
        NetBundleTest::TearDown();
    }
    unsigned short port() const { return core_->boundPort(); }

    std::shared_ptr<kiv::net::ByteBudget> budget_;
    std::unique_ptr<kiv::net::TCPServerCore> core_;
};

TEST_F(ServerBoundsTest, UnfinishedMessagesOfAllConnectionsStayWithinTheBudget) {
    const std::string body(4078, 'f');
    const size_t part = 5 * body.size();  // what each peer sends of its 8-fragment message
    kiv::net::ServerLimits limits;
    limits.unfinishedBytes = 3 * part + 3 * body.size();  // room for one message to complete
    serve(limits);
    std::vector<std::unique_ptr<RawPeer>> peers;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        peers.push_back(std::make_unique<RawPeer>(port()));
        RawPeer& peer = *peers.back();
        ASSERT_EQ(peer.frameType(5000), 2) << "accepted, the heartbeat comes first";
        const size_t before = budget_->used();
        for (uint32_t k = 0; k < 5; ++k) peer.write(frameBytes(i, 0, 8, k, body));
        if (i < 3) {
            EXPECT_TRUE(eventually([&] { return budget_->used() == before + part; }));
        } else {
            // The fragment past the budget is refused: its connection goes, the others stay.
            EXPECT_TRUE(peer.seesClose(5000));
            EXPECT_TRUE(eventually([&] { return budget_->used() == 3 * part; }));
        }
        EXPECT_LE(budget_->used(), limits.unfinishedBytes);
    }
    // The held messages complete one after the other and give their bytes back.
    for (int i = 0; i < 3; ++i) {
        for (uint32_t k = 5; k < 8; ++k) peers[i]->write(frameBytes(i, 0, 8, k, body));
        EXPECT_TRUE(eventually([&] { return budget_->used() == (2 - i) * part; })) << i;
    }
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(peers[i]->seesClose(100)) << i;
}

TEST_F(ServerBoundsTest, ConnectionsPastTheCapAreRefusedUntilOneCloses) {
    kiv::net::ServerLimits limits;
    limits.maxConnections = 3;
    serve(limits);
    std::vector<std::unique_ptr<RawPeer>> peers;
    for (int i = 0; i < 3; ++i) {
        peers.push_back(std::make_unique<RawPeer>(port()));
        ASSERT_EQ(peers.back()->frameType(5000), 2) << i;
    }
    RawPeer refused(port());
    EXPECT_TRUE(refused.seesClose(5000));
    peers.front()->close();
    // Once the closed connection has ended, a new one is served.
    EXPECT_TRUE(eventually([&] { return RawPeer(port()).frameType(1000) == 2; }));
}

// A peer process killed after five of its message's eight fragments: the server gives their bytes
// back and keeps serving the peer that was connected beside it.
TEST_F(ServerBoundsTest, APeerKilledMidMessageGivesItsBytesBack) {
    serve(kiv::net::ServerLimits());
    RawPeer neighbour(port());
    ASSERT_EQ(neighbour.frameType(5000), 2);
    const std::string body(4078, 'k');
    std::string fragments;
    for (uint32_t k = 0; k < 5; ++k) fragments += frameBytes(7, 0, 8, k, body);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int sent[2];
    ASSERT_EQ(::pipe(sent), 0);

    // The child makes only system calls: the parent's threads may hold locks at the fork.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            ::_exit(1);
        for (size_t done = 0; done < fragments.size();) {
            const ssize_t n = ::send(fd, fragments.data() + done, fragments.size() - done, 0);
            if (n <= 0) ::_exit(1);
            done += static_cast<size_t>(n);
        }
        const char ready = 1;
        if (::write(sent[1], &ready, 1) != 1) ::_exit(1);
        ::close(sent[1]);
        for (;;) ::pause();
    }
    ::close(sent[1]);
    std::string ready;
    EXPECT_TRUE(kivtest::readToEndWithin(sent[0], std::chrono::seconds(60), ready));
    EXPECT_EQ(ready, std::string(1, '\1')) << "the peer process did not send its fragments";
    ::close(sent[0]);
    EXPECT_TRUE(eventually([&] { return budget_->used() == 5 * body.size(); }));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(eventually([&] { return budget_->used() == 0; }));
    EXPECT_FALSE(neighbour.seesClose(200));
    EXPECT_EQ(RawPeer(port()).frameType(5000), 2);
}

// Lowers the process's descriptor limit to what is open now; restores it when it goes.
class DescriptorShortage {
public:
    DescriptorShortage() {
        // The undefined-behaviour sanitizer opens a pipe the first time it checks a call through
        // a type; the server's accept error is logged during the shortage, so log once before it.
        kiv::net::netLog(L"descriptor shortage begins");
        getrlimit(RLIMIT_NOFILE, &saved_);
        const int lowestFree = ::open("/dev/null", O_RDONLY);
        if (lowestFree < 0) return;
        ::close(lowestFree);
        rlimit lowered = saved_;
        lowered.rlim_cur = static_cast<rlim_t>(lowestFree);
        active_ = setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~DescriptorShortage() { end(); }
    void end() {
        if (active_) setrlimit(RLIMIT_NOFILE, &saved_);
        active_ = false;
    }
    bool active() const { return active_; }

private:
    rlimit saved_{};
    bool active_ = false;
};

TEST_F(ServerBoundsTest, AcceptingResumesAfterTheProcessRanOutOfDescriptors) {
    kiv::net::ServerLimits limits;
    limits.acceptRetry = std::chrono::milliseconds(50);
    serve(limits);
    {
        // The peer's socket is made first; the server then finds no descriptor to accept it.
        RawPeer early;
        DescriptorShortage shortage;
        ASSERT_TRUE(shortage.active());
        ASSERT_TRUE(early.connect(port()));
        RawPeer starved(port());
        EXPECT_FALSE(starved.connected()) << "no descriptor is left for a new socket";
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        shortage.end();
        EXPECT_EQ(early.frameType(5000), 2) << "accepted once descriptors are free again";
    }
    RawPeer later(port());
    EXPECT_EQ(later.frameType(5000), 2);
}

// Two server channels answer 48 messages of 1 MB each: to a peer that never reads and to one
// that reads everything. The first is closed once its queue stayed over the bound for the
// grace time; the second gets all its answers. Heartbeat and grace are short for the test.
void answerAStalledAndAReadingPeer(kiv::net::ChannelSettings settings) {
    boost::asio::io_context io;
    auto guard = boost::asio::make_work_guard(io);
    settings.heartbeat = std::chrono::milliseconds(50);
    settings.silentBeats = 1000;
    settings.sendQueueGrace = std::chrono::milliseconds(300);
    using boost::asio::ip::tcp;
    tcp::acceptor acceptor(io, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0));
    const auto end = nettest::RecordingChannel::End::Server;
    auto stalled = std::make_shared<nettest::RecordingChannel>(io, end, settings);
    auto reading = std::make_shared<nettest::RecordingChannel>(io, end, settings);
    tcp::socket stalledPeer(io);
    tcp::socket readingPeer(io);
    stalledPeer.connect(acceptor.local_endpoint());
    acceptor.accept(stalled->socket());
    readingPeer.connect(acceptor.local_endpoint());
    acceptor.accept(reading->socket());
    std::thread thread([&] { io.run(); });
    stalled->start();
    reading->start();

    constexpr size_t kMessage = 1024 * 1024;
    constexpr int kMessages = 48;
    const std::vector<unsigned char> bytes(kMessage, 0x5A);
    kiv::ByteArray message;
    message.attach(const_cast<unsigned char*>(bytes.data()), kMessage);
    size_t received = 0;
    std::thread reader([&] {
        std::vector<char> chunk(64 * 1024);
        boost::system::error_code error;
        const size_t frames = (kMessage + 4077) / 4078;
        while (!error && received < kMessages * (kMessage + frames * 18)) {
            received += readingPeer.read_some(boost::asio::buffer(chunk), error);
        }
    });
    bool paced = true;
    for (int i = 0; paced && i < kMessages; ++i) {
        stalled->send(message);
        // The reading peer is sent to at the pace it reads.
        paced = eventually(
            [&] { return reading->queue().pendingBytes() < settings.sendQueueBytes / 2; });
        reading->send(message);
    }
    message.detach();
    EXPECT_TRUE(paced) << "the reading peer's queue did not drain";
    EXPECT_TRUE(stalled->waitClosed());
    EXPECT_EQ(stalled->queue().pendingBytes(), 0u) << "a closed channel drops its queue";
    if (!paced) reading->close();  // ends the reader's stream
    reader.join();
    EXPECT_FALSE(reading->isClosed());

    stalled->close();
    reading->close();
    guard.reset();
    io.stop();
    thread.join();
}

TEST(SendQueueBoundTest, APeerThatNeverReadsIsClosedAndAReadingOneIsServed) {
    kiv::net::ChannelSettings settings;
    settings.sendQueueBytes = 4 * 1024 * 1024;
    answerAStalledAndAReadingPeer(settings);
}

// 48 MB of answers stay within 64 MiB: the default bound must be below them.
TEST(SendQueueBoundTest, TheDefaultBoundClosesAPeerThatHoldsFortyEightAnswers) {
    answerAStalledAndAReadingPeer(kiv::net::ChannelSettings());
}

}  // namespace
