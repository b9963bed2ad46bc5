// Entries for the transport's readers: the frame stream a TCP peer sends and the discovery
// datagram anyone on the LAN sends.

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "entries/fuzzentries.h"
#include "kiv.net/accessgate.h"
#include "kiv.net/bytebudget.h"
#include "kiv.net/discoverydatagram.h"
#include "kiv.net/framedchannel.h"
#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"

namespace kivfuzz {

namespace {

constexpr size_t kMaxStream = 64 * 1024;  // fits the socket pair's buffer
constexpr size_t kStreamBudget = 3000;    // below what a 4 KiB input can hold unfinished
constexpr const char* kStreamToken = "fuzz-token";

// A server end that checks what it delivers: never more than the peer sent.
class CheckedChannel : public kiv::net::FramedChannel {
public:
    CheckedChannel(boost::asio::io_context& io, size_t streamSize)
        : FramedChannel(io, End::Server, settings()), streamSize_(streamSize) {}

private:
    static kiv::net::ChannelSettings settings() {
        kiv::net::ChannelSettings settings;
        settings.heartbeat = std::chrono::hours(1);
        settings.helloTimeout = std::chrono::hours(1);
        return settings;
    }
    void onMessage(kiv::ByteArray& message) override {
        delivered_ += message.getLength();
        if (delivered_ > streamSize_) std::abort();
    }

    size_t streamSize_;
    size_t delivered_ = 0;
};

}  // namespace

// The first byte says whether the server asks for the hello "fuzz-token"; the rest is what
// the peer writes before it shuts its side. Afterwards every unfinished message has given
// its bytes back to the budget.
int fuzzFrameStream(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool hello = (data[0] & 1) != 0;
    const size_t length = std::min(size - 1, kMaxStream);
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return 0;
    auto budget = std::make_shared<kiv::net::ByteBudget>(kStreamBudget);
    {
        boost::asio::io_context io;
        auto channel = std::make_shared<CheckedChannel>(io, length);
        boost::system::error_code error;
        channel->socket().assign(boost::asio::ip::tcp::v4(), ends[0], error);
        if (error) {
            ::close(ends[0]);
            ::close(ends[1]);
            return 0;
        }
        if (hello)
            channel->requireHello(std::make_shared<kiv::net::AccessGate>(kStreamToken, false));
        channel->setFragmentBudget(budget);
        channel->start();
        size_t written = 0;
        while (written < length) {
            const ssize_t sent = ::write(ends[1], data + 1 + written, length - written);
            if (sent <= 0) break;
            written += static_cast<size_t>(sent);
        }
        ::shutdown(ends[1], SHUT_WR);
        io.run();  // until the channel closed at the end of the stream or on a fault
        channel.reset();
    }
    ::close(ends[1]);
    if (budget->used() != 0) std::abort();
    return 0;
}

// A decoded datagram encodes to the same fields, and its record is read as the node does.
int fuzzDiscoveryDatagram(const uint8_t* data, size_t size) {
    kiv::ByteArray bytes;
    if (size > 0) bytes.create(data, static_cast<unsigned>(size));
    kiv::net::DiscoveryDatagram datagram;
    if (!datagram.decode(bytes)) return 0;
    kiv::ByteArray again;
    datagram.encode(again);
    kiv::net::DiscoveryDatagram back;
    if (!back.decode(again) || back.senderId != datagram.senderId ||
        back.nodeType != datagram.nodeType || back.kind != datagram.kind ||
        back.ipv4 != datagram.ipv4 || back.record.getLength() != datagram.record.getLength()) {
        std::abort();
    }
    kiv::data::Record record;
    datagram.record.setPosition(0);
    if (record.read(datagram.record)) {
        unsigned code = 0;
        record.getValueByName("commandCode", code);
    }
    return 0;
}

}  // namespace kivfuzz
