#include "kiv.net/tcpclientcore.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>

#include "kiv.net/iocontextpool.h"
#include "kiv.net/netlog.h"
#include "kiv.net/signals.h"
#include "kiv/base/codepage.h"
#include "kiv/rmi/rmi.h"

namespace kiv::net {

namespace asio = boost::asio;
using asio::ip::tcp;

// A connection of the client; it tells the client of its messages and its close.
class ClientChannel : public FramedChannel {
public:
    ClientChannel(std::shared_ptr<asio::io_context> io, std::shared_ptr<TCPClientCore> core,
                  ChannelSettings settings)
        : FramedChannel(std::move(io), End::Client, settings), core_(std::move(core)) {}

protected:
    void onMessage(ByteArray& message) override { core_->deliver(message); }
    void onClosed() override { core_->channelClosed(this); }

private:
    // Held while the channel lives: the client lets go of the channel as it closes.
    const std::shared_ptr<TCPClientCore> core_;
};

TCPClientCore::TCPClientCore(std::shared_ptr<asio::io_context> io, IComponent* owner)
    : io_(std::move(io)), owner_(owner), resolver_(*io_) {}

TCPClientCore::~TCPClientCore() = default;

void TCPClientCore::setText(std::string TCPClientCore::*field, const std::string& value) {
    std::lock_guard<std::mutex> hold(textMutex_);
    this->*field = value;
}

std::string TCPClientCore::text(std::string TCPClientCore::*field) {
    std::lock_guard<std::mutex> hold(textMutex_);
    return this->*field;
}

void TCPClientCore::setChannelSettings(const ChannelSettings& settings) {
    std::lock_guard<std::mutex> hold(textMutex_);
    settings_ = settings;
}

void TCPClientCore::texts(std::string& address, std::string& port) {
    std::lock_guard<std::mutex> hold(textMutex_);
    address = connectedAddress_;
    port = connectedPort_;
}

RESULT TCPClientCore::connect(const std::string& address, const std::string& port) {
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
    asio::post(*io_,
               [self = shared_from_this(), address, port] { self->doConnect(address, port); });
    return RESULT_OK;
}

void TCPClientCore::doConnect(const std::string& address, const std::string& port) {
    abandonConnect();
    dropChannel();
    const uint64_t attempt = ++attempt_;
    resolver_.async_resolve(
        address, port,
        [self = shared_from_this(), attempt](const boost::system::error_code& error,
                                             tcp::resolver::results_type found) {
            if (attempt != self->attempt_) return;
            if (error || found.empty()) {
                {
                    std::lock_guard<std::mutex> hold(self->waitMutex_);
                    if (!self->channel_) self->state_ = STATE_IDLE;
                }
                self->signalStatus(STATUS_FAILED);
                return;
            }
            ChannelSettings settings;
            std::string token;
            {
                std::lock_guard<std::mutex> hold(self->textMutex_);
                settings = self->settings_;
                token = self->token_;
            }
            auto channel = std::make_shared<ClientChannel>(self->io_, self, settings);
            channel->queue().setNextId(self->nextId_);
            channel->setHelloToken(token);
            self->connecting_ = channel;
            asio::async_connect(channel->socket(), found,
                                [self, channel, attempt](const boost::system::error_code& failed,
                                                         const tcp::endpoint&) {
                                    if (attempt != self->attempt_) return;
                                    self->connecting_.reset();
                                    self->onConnected(channel, failed);
                                });
        });
}

void TCPClientCore::onConnected(const std::shared_ptr<ClientChannel>& channel,
                                const boost::system::error_code& error) {
    if (error) {
        boost::system::error_code ignored;
        channel->socket().close(ignored);
        state_ = STATE_IDLE;  // before the signal, so that its listeners see it
        logWithServer(L"网络连接失败。");
        signalStatus(STATUS_FAILED);
        return;
    }
    channel->start();
    {
        std::lock_guard<std::mutex> hold(waitMutex_);
        channel_ = channel;
        state_ = STATE_CONNECTED;
        sendWaiting();
    }
    signalStatus(STATUS_CONNECTED);
}

void TCPClientCore::close() {
    asio::post(*io_, [self = shared_from_this()] { self->doClose(true); });
}

void TCPClientCore::end() {
    gate_.shut();
    asio::post(*io_, [self = shared_from_this()] { self->doClose(false); });
    runIfEnded(*io_);
}

void TCPClientCore::doClose(bool announce) {
    ++attempt_;  // a connect under way no longer counts
    resolver_.cancel();
    abandonConnect();
    dropChannel();
    if (announce) closed();
}

void TCPClientCore::abandonConnect() {
    if (!connecting_) return;
    boost::system::error_code ignored;
    connecting_->socket().close(ignored);
    connecting_.reset();
}

void TCPClientCore::dropChannel() {
    std::shared_ptr<ClientChannel> old;
    {
        std::lock_guard<std::mutex> hold(waitMutex_);
        old.swap(channel_);
    }
    if (!old) return;
    nextId_ = old->queue().nextId();
    old->close();
}

void TCPClientCore::channelClosed(ClientChannel* channel) {
    {
        std::lock_guard<std::mutex> hold(waitMutex_);
        if (channel_.get() != channel) return;  // closed on purpose already
        nextId_ = channel->queue().nextId();
        channel_.reset();
    }
    closed();
}

void TCPClientCore::closed() {
    state_ = STATE_IDLE;
    logWithServer(L"网络连接关闭。");
    signalStatus(STATUS_CLOSED);
}

void TCPClientCore::logWithServer(const std::wstring& what) {
    std::string address;
    std::string port;
    texts(address, port);
    std::wstring wideAddress;
    std::wstring widePort;
    ansiToUnicode(address, wideAddress);
    ansiToUnicode(port, widePort);
    netLog(what + L"服务器IP：" + wideAddress + L" 端口：" + widePort);
}

RESULT TCPClientCore::flushQueue() {
    std::lock_guard<std::mutex> hold(waitMutex_);
    if (state_ != STATE_CONNECTED || !channel_) return RESULT_NONE;
    sendWaiting();
    return RESULT_OK;
}

void TCPClientCore::sendWaiting() {
    while (!waiting_.empty()) {
        channel_->send(waiting_.front());
        waiting_.pop_front();
    }
}

RESULT TCPClientCore::send(const ByteArray& message) {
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
    if (reconnect) connect(address(), port());
    return overflow ? RESULT_NONE : RESULT_OK;
}

void TCPClientCore::deliver(ByteArray& message) {
    gate_.pass([&] { setResponseDataToRMI(owner_, message); });
}

void TCPClientCore::signalStatus(int status) {
    std::string address;
    std::string port;
    texts(address, port);
    gate_.pass([&] {
        IComponent* self = owner_;
        sendSignal(owner_, signal::kClientStatus, signal::kClientStatusKey, self, address, port,
                   status);
    });
}

void TCPClientCore::requestError(const ByteArray& message) {
    std::string address;
    std::string port;
    texts(address, port);
    ByteArray bytes(message);
    std::wstring text = L"缓存溢出";
    // On the sender's thread, through the component: the owner is there.
    IComponent* self = owner_;
    sendSignal(owner_, signal::kClientRequestError, signal::kClientRequestErrorKey, self, address,
               bytes, text);
}

}  // namespace kiv::net
