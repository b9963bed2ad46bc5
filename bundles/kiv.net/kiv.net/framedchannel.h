#pragma once
// One end of a framed connection, shared by the server's connections and the client: the
// receive cycle that joins fragments, the send cycle with a single writer, the heartbeat that
// goes through the sending queue, the close of a silent peer and the access-token hello. All
// its handlers run on its strand; it lives as long as a handler holds it.

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kiv.net/bytebudget.h"
#include "kiv.net/fragmentbuffer.h"
#include "kiv.net/messageframe.h"
#include "kiv.net/sendqueue.h"

namespace kiv {
class ByteArray;
}

namespace kiv::net {

class AccessGate;

struct ChannelSettings {
    std::chrono::milliseconds heartbeat{10000};
    int silentBeats = 3;  // a peer silent this many intervals is closed
    std::chrono::milliseconds helloTimeout{5000};
    // A channel whose queued messages stay above this many bytes for the grace time is closed
    // (a peer that does not read its answers). Small enough that hundreds of such peers of a
    // server cannot exhaust the machine.
    size_t sendQueueBytes = 8 * 1024 * 1024;
    std::chrono::milliseconds sendQueueGrace{10000};
};

class FramedChannel : public std::enable_shared_from_this<FramedChannel> {
public:
    enum class End { Server, Client };
    using Strand = boost::asio::strand<boost::asio::io_context::executor_type>;
    static constexpr size_t kInboxSize = 64 * 1024;

    FramedChannel(boost::asio::io_context& io, End end, ChannelSettings settings = {});
    // The channel keeps the context alive as long as it lives.
    FramedChannel(std::shared_ptr<boost::asio::io_context> io, End end, ChannelSettings settings);
    virtual ~FramedChannel();

    boost::asio::ip::tcp::socket& socket() { return socket_; }
    Strand& strand() { return strand_; }
    // Server: the first frame must be a hello with the gate's token.
    void requireHello(std::shared_ptr<AccessGate> gate) { gate_ = std::move(gate); }
    // Client: queues the hello that goes out first (nothing for an empty token); before any
    // message is queued.
    void setHelloToken(const std::string& token);
    // The budget that unfinished messages draw on, shared with other channels; before start.
    void setFragmentBudget(std::shared_ptr<ByteBudget> budget) {
        fragments_.setBudget(std::move(budget));
    }

    // Starts reading and the heartbeat on the strand (the socket is connected).
    void start();
    // Queues the message and schedules the writer; false once the channel is closed.
    bool send(const ByteArray& message);
    // Closes on the strand.
    void close();
    // Closes at once; only while no thread runs the channel's context.
    void closeNow() { closeOnStrand(); }
    bool isClosed() const { return closed_; }
    SendQueue& queue() { return queue_; }

protected:
    // On the strand: started and admitted; a whole message (valid during the call); closed
    // (once).
    virtual void onOpened() {}
    virtual void onMessage(ByteArray&) {}
    virtual void onClosed() {}

private:
    void startOnStrand();
    void readMore();
    void onRead(const boost::system::error_code& error, size_t count);
    void readFailed(const boost::system::error_code& error, size_t buffered);
    // Handles the first whole frame of the inbox; false when none is whole (or on a close).
    bool takeFrame();
    void onData();
    void onHello();
    void deliver(ByteArray& message);
    void writeNext();
    // False after closing a channel whose queue stayed over its bound for the grace time.
    bool sendQueueBounded();
    void onWritten(const boost::system::error_code& error, size_t count);
    void armHeartbeat();
    void onHeartbeat(const boost::system::error_code& error);
    void closeOnStrand();
    void log(const std::wstring& text) const;
    std::wstring reason(const boost::system::error_code& error) const;

    std::shared_ptr<boost::asio::io_context> context_;  // may be none
    const End end_;
    const ChannelSettings settings_;
    Strand strand_;
    boost::asio::ip::tcp::socket socket_;
    boost::asio::steady_timer heartbeatTimer_;
    boost::asio::steady_timer helloTimer_;
    std::shared_ptr<AccessGate> gate_;
    SendQueue queue_;
    FragmentBuffer fragments_;
    MessageFrame readFrame_;
    std::vector<unsigned char> inbox_ = std::vector<unsigned char>(kInboxSize);
    size_t inboxBegin_ = 0;  // unread bytes of the inbox: [inboxBegin_, inboxEnd_)
    size_t inboxEnd_ = 0;
    std::vector<MessageFrame*> writing_;  // frames of the one write in flight
    std::chrono::steady_clock::time_point lastHeard_;
    std::optional<std::chrono::steady_clock::time_point> queueOverSince_;
    bool admitted_ = false;
    bool started_ = false;
    std::atomic<bool> closed_{false};
    std::atomic<bool> writeScheduled_{false};  // a writer run is on its way to the strand
};

}  // namespace kiv::net
