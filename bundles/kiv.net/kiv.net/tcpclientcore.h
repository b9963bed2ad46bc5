#pragma once
// The running part of a TCP client: its connection, the messages that wait for one and the
// texts it connects with. It runs on one context of the clients' shared pool; its handlers hold
// it by a shared reference, and they reach the owning component only through its call gate, so
// that none does once end returns (an end from one of those calls waits for nothing).

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "kiv.net/callgate.h"
#include "kiv.net/framedchannel.h"
#include "kiv.net/interfaces.h"

namespace kiv::net {

class ClientChannel;

class TCPClientCore : public std::enable_shared_from_this<TCPClientCore> {
public:
    static constexpr size_t kMaxWaiting = 100;
    // A client has one connection: its own messages may queue past a server connection's bound.
    static constexpr size_t kSendQueueBytes = 64 * 1024 * 1024;

    TCPClientCore(std::shared_ptr<boost::asio::io_context> io, IComponent* owner);
    ~TCPClientCore();

    void setAddress(const std::string& address) { setText(&TCPClientCore::address_, address); }
    std::string address() { return text(&TCPClientCore::address_); }
    void setPort(const std::string& port) { setText(&TCPClientCore::port_, port); }
    std::string port() { return text(&TCPClientCore::port_); }
    void setAccessToken(const std::string& token) { setText(&TCPClientCore::token_, token); }
    void setChannelSettings(const ChannelSettings& settings);

    RESULT connect(const std::string& address, const std::string& port);
    void close();
    RESULT flushQueue();
    RESULT send(const ByteArray& message);
    int state() const { return state_; }
    // No call reaches the owner after this; the connection closes on the I/O thread (here, when
    // the pool has ended).
    void end();

private:
    friend class ClientChannel;

    void doConnect(const std::string& address, const std::string& port);
    void onConnected(const std::shared_ptr<ClientChannel>& channel,
                     const boost::system::error_code& error);
    void doClose(bool announce);
    void channelClosed(ClientChannel* channel);
    // Closes the socket of a connect under way (its completion no longer counts).
    void abandonConnect();
    void dropChannel();
    // Sends what waits through the connection; waitMutex_ held, connected.
    void sendWaiting();
    void closed();
    // The log record of what happened, with the server's address and port.
    void logWithServer(const std::wstring& what);
    void deliver(ByteArray& message);
    void signalStatus(int status);
    void requestError(const ByteArray& message);
    void texts(std::string& address, std::string& port);
    void setText(std::string TCPClientCore::*field, const std::string& value);
    std::string text(std::string TCPClientCore::*field);

    const std::shared_ptr<boost::asio::io_context> io_;
    IComponent* const owner_;  // reached only through gate_
    CallGate gate_;
    boost::asio::ip::tcp::resolver resolver_;

    std::mutex textMutex_;
    std::string address_;
    std::string port_;
    std::string connectedAddress_;  // of the last connect
    std::string connectedPort_;
    std::string token_;
    ChannelSettings settings_ = [] {
        ChannelSettings client;
        client.sendQueueBytes = kSendQueueBytes;
        return client;
    }();

    std::mutex waitMutex_;
    std::deque<ByteArray> waiting_;
    std::shared_ptr<ClientChannel> channel_;
    std::atomic<int> state_{STATE_IDLE};
    int32_t nextId_ = 0;    // I/O thread; carried from one connection to the next
    uint64_t attempt_ = 0;  // I/O thread; the connect whose completion counts
    std::shared_ptr<ClientChannel> connecting_;  // I/O thread; the socket of that connect
};

}  // namespace kiv::net
