#pragma once
// A framed channel on loopback with a raw socket as its peer: the test writes crafted bytes
// and reads what the channel writes; the channel notes what it delivers and when it opens and
// closes.

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kiv.net/framedchannel.h"
#include "kiv/base/bytearray.h"

namespace nettest {

// A channel that keeps copies of the messages it delivers.
class RecordingChannel : public kiv::net::FramedChannel {
public:
    using FramedChannel::FramedChannel;

    bool waitMessages(size_t n) {
        std::unique_lock<std::mutex> hold(mutex_);
        return changed_.wait_for(hold, std::chrono::seconds(20),
                                 [&] { return messages_.size() >= n; });
    }
    bool waitClosed() {
        std::unique_lock<std::mutex> hold(mutex_);
        return changed_.wait_for(hold, std::chrono::seconds(20), [&] { return closedSeen_; });
    }
    std::vector<std::string> messages() {
        std::lock_guard<std::mutex> hold(mutex_);
        return messages_;
    }
    bool opened() {
        std::lock_guard<std::mutex> hold(mutex_);
        return opened_;
    }
    // Messages delivered before the channel opened (must stay 0).
    int deliveredUnopened() {
        std::lock_guard<std::mutex> hold(mutex_);
        return unopened_;
    }

protected:
    void onOpened() override {
        std::lock_guard<std::mutex> hold(mutex_);
        opened_ = true;
    }
    void onMessage(kiv::ByteArray& message) override {
        std::lock_guard<std::mutex> hold(mutex_);
        if (!opened_) ++unopened_;
        messages_.emplace_back(reinterpret_cast<const char*>(message.getBuffer()),
                               message.getLength());
        changed_.notify_all();
    }
    void onClosed() override {
        std::lock_guard<std::mutex> hold(mutex_);
        closedSeen_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> messages_;
    bool opened_ = false;
    bool closedSeen_ = false;
    int unopened_ = 0;
};

// One frame's bytes as a peer writes them.
inline std::string frameBytes(int32_t id, uint16_t type, int32_t count, uint32_t index,
                              const std::string& body, int64_t announced = -1) {
    const uint32_t length =
        announced < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(announced);
    std::string out;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    };
    put32(static_cast<uint32_t>(id));
    out.push_back(static_cast<char>(type));
    out.push_back(static_cast<char>(type >> 8));
    put32(static_cast<uint32_t>(count));
    put32(index);
    put32(length);
    return out + body;
}

// A channel on its own I/O thread with a connected raw peer socket.
class ChannelPair {
public:
    explicit ChannelPair(kiv::net::ChannelSettings settings = {},
                         kiv::net::FramedChannel::End end = kiv::net::FramedChannel::End::Server)
        : guard_(boost::asio::make_work_guard(io_)) {
        channel = std::make_shared<RecordingChannel>(io_, end, settings);
        using boost::asio::ip::tcp;
        tcp::acceptor acceptor(io_, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0));
        peer.connect(acceptor.local_endpoint());
        acceptor.accept(channel->socket());
        thread_ = std::thread([this] { io_.run(); });
    }
    ~ChannelPair() {
        boost::system::error_code ignored;
        peer.close(ignored);
        channel->close();
        guard_.reset();
        io_.stop();
        thread_.join();
        channel.reset();
    }

    // Errors are ignored: the channel may have closed already.
    void write(const std::string& bytes) {
        boost::system::error_code ignored;
        boost::asio::write(peer, boost::asio::buffer(bytes), ignored);
    }
    // Reads one frame the channel wrote: its type and body; false at the end of the stream.
    bool readFrame(uint16_t& type, std::string& body) {
        unsigned char header[18];
        boost::system::error_code error;
        boost::asio::read(peer, boost::asio::buffer(header), error);
        if (error) return false;
        type = static_cast<uint16_t>(header[4] | header[5] << 8);
        const uint32_t length = uint32_t(header[14]) | uint32_t(header[15]) << 8 |
                                uint32_t(header[16]) << 16 | uint32_t(header[17]) << 24;
        body.assign(length, '\0');
        boost::asio::read(peer, boost::asio::buffer(&body[0], length), error);
        return !error;
    }
    // True when the channel ends the stream (after any frames it still writes).
    bool peerSeesClose() {
        uint16_t type = 0;
        std::string body;
        while (readFrame(type, body)) {
        }
        return true;
    }

private:
    boost::asio::io_context io_;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> guard_;

public:
    std::shared_ptr<RecordingChannel> channel;
    boost::asio::ip::tcp::socket peer{io_};

private:
    std::thread thread_;
};

}  // namespace nettest
