#pragma once
// "kiv.net.TCPClient": a client of one server with an I/O thread of its own. Connecting,
// resolving and closing run on that thread; messages sent before the connection is up wait (100
// at most) and go out once it is. The client is the IO component of its remote calls: received
// messages reach setResponseDataToRMI in its name.

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "kiv.net/framedchannel.h"
#include "kiv.net/interfaces.h"

namespace kiv::net {

class ClientChannel;

class TCPClientImpl : public ITCPClient {
public:
    static constexpr size_t kMaxWaiting = 100;
    // A client has one connection: its own messages may queue past a server connection's bound.
    static constexpr size_t kSendQueueBytes = 64 * 1024 * 1024;

    TCPClientImpl(MetaObject* meta, IComponent* parent);
    ~TCPClientImpl() override;

    RESULT setAddress(const std::string& address) override;
    RESULT getAddress(std::string& address) override;
    RESULT setPort(const std::string& port) override;
    RESULT getPort(std::string& port) override;
    RESULT connect(const std::string& address, const std::string& port) override;
    RESULT close() override;
    RESULT flushQueue() override;
    RESULT send(const ByteArray& message) override;
    RESULT getState(int& state) override;
    bool isReady() override { return state_ == STATE_CONNECTED; }
    // Ends the I/O thread before the component's signals go.
    void release() override;

    // The hello token sent first on every connection (none when empty).
    RESULT setAccessToken(const std::string& token);
    // Timing of the connections made from the next connect on.
    void setChannelSettings(const ChannelSettings& settings);

    RESULT setProperty(const std::string& name, const data::Record& value,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& value, Order& order) override;

private:
    friend class ClientChannel;

    void doConnect(const std::string& address, const std::string& port);
    void onConnected(const std::shared_ptr<ClientChannel>& channel,
                     const boost::system::error_code& error);
    void doClose();
    void channelClosed(ClientChannel* channel);
    void dropChannel();
    void closed();
    void signalStatus(int status);
    void requestError(const ByteArray& message);
    void texts(std::string& address, std::string& port);
    void endIoThread();

    boost::asio::io_context io_{1};
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> guard_;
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

    std::thread thread_;
};

}  // namespace kiv::net
