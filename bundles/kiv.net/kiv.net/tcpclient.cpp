#include "kiv.net/tcpclient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>

#include "kiv.net/netlog.h"
#include "kiv.net/signals.h"
#include "kiv.net/textproperties.h"
#include "kiv.net/transportregistry.h"
#include "kiv/base/codepage.h"
#include "kiv/base/textutils.h"
#include "kiv/kit/accessors.h"
#include "kiv/rmi/rmi.h"

namespace kiv::net {

namespace asio = boost::asio;
using asio::ip::tcp;

// A connection of the client; it tells the client of its messages and its close.
class ClientChannel : public FramedChannel {
public:
    ClientChannel(asio::io_context& io, TCPClientImpl* owner, ChannelSettings settings)
        : FramedChannel(io, End::Client, settings), owner_(owner) {}

protected:
    void onMessage(ByteArray& message) override { setResponseDataToRMI(owner_, message); }
    void onClosed() override { owner_->channelClosed(this); }

private:
    TCPClientImpl* owner_;  // outlives every handler: its end joins the I/O thread first
};

TCPClientImpl::TCPClientImpl(MetaObject* meta, IComponent* parent)
    : guard_(asio::make_work_guard(io_)), resolver_(io_) {
    runtimeData().create(meta, this, parent, true);
    thread_ = std::thread([this] { io_.run(); });
    TransportRegistry::instance().add(this);
}

TCPClientImpl::~TCPClientImpl() {
    endIoThread();
    {
        std::lock_guard<std::mutex> hold(waitMutex_);
        channel_.reset();
    }
    runtimeData().release();
}

void TCPClientImpl::release() {
    endIoThread();
    IComponent::release();
}

void TCPClientImpl::endIoThread() {
    TransportRegistry::instance().remove(this);
    guard_.reset();
    io_.stop();
    if (!thread_.joinable()) return;
    if (thread_.get_id() == std::this_thread::get_id()) {
        thread_.detach();  // released from one of its own handlers: it ends after this one
    } else {
        thread_.join();
    }
}

RESULT TCPClientImpl::setAddress(const std::string& address) {
    std::lock_guard<std::mutex> hold(textMutex_);
    address_ = address;
    return RESULT_OK;
}

RESULT TCPClientImpl::getAddress(std::string& address) {
    std::lock_guard<std::mutex> hold(textMutex_);
    address = address_;
    return RESULT_OK;
}

RESULT TCPClientImpl::setPort(const std::string& port) {
    std::lock_guard<std::mutex> hold(textMutex_);
    port_ = port;
    return RESULT_OK;
}

RESULT TCPClientImpl::getPort(std::string& port) {
    std::lock_guard<std::mutex> hold(textMutex_);
    port = port_;
    return RESULT_OK;
}

RESULT TCPClientImpl::setAccessToken(const std::string& token) {
    std::lock_guard<std::mutex> hold(textMutex_);
    token_ = token;
    return RESULT_OK;
}

void TCPClientImpl::setChannelSettings(const ChannelSettings& settings) {
    std::lock_guard<std::mutex> hold(textMutex_);
    settings_ = settings;
}

void TCPClientImpl::texts(std::string& address, std::string& port) {
    std::lock_guard<std::mutex> hold(textMutex_);
    address = connectedAddress_;
    port = connectedPort_;
}

RESULT TCPClientImpl::connect(const std::string& address, const std::string& port) {
    {
        std::lock_guard<std::mutex> hold(textMutex_);
        address_ = address;
        port_ = port;
        if (port.empty()) return RESULT_NONE;
        connectedAddress_ = address;
        connectedPort_ = port;
    }
    {
        std::lock_guard<std::mutex> hold(waitMutex_);
        state_ = STATE_CONNECTING;
    }
    asio::post(io_, [this, address, port] { doConnect(address, port); });
    return RESULT_OK;
}

void TCPClientImpl::doConnect(const std::string& address, const std::string& port) {
    dropChannel();
    const uint64_t attempt = ++attempt_;
    resolver_.async_resolve(
        address, port,
        [this, attempt](const boost::system::error_code& error, tcp::resolver::results_type found) {
            if (attempt != attempt_) return;
            if (error || found.empty()) {
                {
                    std::lock_guard<std::mutex> hold(waitMutex_);
                    if (!channel_) state_ = STATE_IDLE;
                }
                signalStatus(STATUS_FAILED);
                return;
            }
            ChannelSettings settings;
            std::string token;
            {
                std::lock_guard<std::mutex> hold(textMutex_);
                settings = settings_;
                token = token_;
            }
            auto channel = std::make_shared<ClientChannel>(io_, this, settings);
            channel->queue().setNextId(nextId_);
            channel->setHelloToken(token);
            asio::async_connect(channel->socket(), found,
                                [this, channel, attempt](const boost::system::error_code& failed,
                                                         const tcp::endpoint&) {
                                    if (attempt == attempt_) onConnected(channel, failed);
                                });
        });
}

void TCPClientImpl::onConnected(const std::shared_ptr<ClientChannel>& channel,
                                const boost::system::error_code& error) {
    std::string address;
    std::string port;
    texts(address, port);
    if (error) {
        boost::system::error_code ignored;
        channel->socket().close(ignored);
        state_ = STATE_IDLE;  // before the signal, so that its listeners see it
        std::wstring wideAddress;
        std::wstring widePort;
        ansiToUnicode(address, wideAddress);
        ansiToUnicode(port, widePort);
        netLog(L"网络连接失败。服务器IP：" + wideAddress + L" 端口：" + widePort);
        signalStatus(STATUS_FAILED);
        return;
    }
    channel->start();
    {
        std::lock_guard<std::mutex> hold(waitMutex_);
        channel_ = channel;
        state_ = STATE_CONNECTED;
        while (!waiting_.empty()) {
            channel->send(waiting_.front());
            waiting_.pop_front();
        }
    }
    signalStatus(STATUS_CONNECTED);
}

RESULT TCPClientImpl::close() {
    asio::post(io_, [this] { doClose(); });
    return RESULT_OK;
}

void TCPClientImpl::doClose() {
    ++attempt_;  // a connect under way no longer counts
    resolver_.cancel();
    dropChannel();
    closed();
}

void TCPClientImpl::dropChannel() {
    std::shared_ptr<ClientChannel> old;
    {
        std::lock_guard<std::mutex> hold(waitMutex_);
        old.swap(channel_);
    }
    if (!old) return;
    nextId_ = old->queue().nextId();
    old->close();
}

void TCPClientImpl::channelClosed(ClientChannel* channel) {
    {
        std::lock_guard<std::mutex> hold(waitMutex_);
        if (channel_.get() != channel) return;  // closed on purpose already
        nextId_ = channel->queue().nextId();
        channel_.reset();
    }
    closed();
}

void TCPClientImpl::closed() {
    state_ = STATE_IDLE;
    std::string address;
    std::string port;
    texts(address, port);
    std::wstring wideAddress;
    std::wstring widePort;
    ansiToUnicode(address, wideAddress);
    ansiToUnicode(port, widePort);
    netLog(L"网络连接关闭。服务器IP：" + wideAddress + L" 端口：" + widePort);
    signalStatus(STATUS_CLOSED);
}

RESULT TCPClientImpl::flushQueue() {
    std::lock_guard<std::mutex> hold(waitMutex_);
    if (state_ != STATE_CONNECTED || !channel_) return RESULT_NONE;
    while (!waiting_.empty()) {
        channel_->send(waiting_.front());
        waiting_.pop_front();
    }
    return RESULT_OK;
}

RESULT TCPClientImpl::send(const ByteArray& message) {
    bool overflow = false;
    bool reconnect = false;
    {
        std::lock_guard<std::mutex> hold(waitMutex_);
        if (state_ == STATE_CONNECTED) {
            return channel_ && channel_->send(message) ? RESULT_OK : RESULT_NONE;
        }
        if (waiting_.size() < kMaxWaiting) {
            waiting_.push_back(message);
        } else {
            overflow = true;
        }
        reconnect = state_ == STATE_IDLE;
    }
    if (overflow) requestError(message);
    if (reconnect) {
        std::string address;
        std::string port;
        {
            std::lock_guard<std::mutex> hold(textMutex_);
            address = address_;
            port = port_;
        }
        connect(address, port);
    }
    return overflow ? RESULT_NONE : RESULT_OK;
}

RESULT TCPClientImpl::getState(int& state) {
    state = state_;
    return RESULT_OK;
}

void TCPClientImpl::signalStatus(int status) {
    std::string address;
    std::string port;
    texts(address, port);
    IComponent* self = this;
    sendSignal(this, signal::kClientStatus, signal::kClientStatusKey, self, address, port, status);
}

void TCPClientImpl::requestError(const ByteArray& message) {
    std::string address;
    std::string port;
    texts(address, port);
    IComponent* self = this;
    ByteArray bytes(message);
    std::wstring text = L"缓存溢出";
    sendSignal(this, signal::kClientRequestError, signal::kClientRequestErrorKey, self, address,
               bytes, text);
}

RESULT TCPClientImpl::setProperty(const std::string& name, const data::Record& value,
                                  const Order& order) {
    if (equalsIgnoringCase(name, "AccessToken")) {
        std::string token;
        return readText(value, order, 0, "_accessToken", token) ? setAccessToken(token)
                                                                : RESULT_NONE;
    }
    return kit::setPropertyByName(*this, name, value, order);
}

RESULT TCPClientImpl::getProperty(const std::string& name, data::Record& value, Order& order) {
    if (equalsIgnoringCase(name, "AccessToken")) return RESULT_NO_PROPERTY;  // write-only
    return kit::getPropertyByName(*this, name, value, order);
}

}  // namespace kiv::net
