#include "kiv.net/tcpservercore.h"

#include <algorithm>
#include <stdexcept>

#include "kiv.net/netlog.h"
#include "kiv/base/codepage.h"

namespace kiv::net {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

void serverCheck(const boost::system::error_code& error, const char* step) {
    if (error) throw std::runtime_error(std::string(step) + ": " + error.message());
}

}  // namespace

TCPServerCore::TCPServerCore(int poolSize, const std::string& bindAddress, unsigned short port,
                             std::shared_ptr<const ServerShared> shared)
    : shared_(std::move(shared)), pool_(poolSize) {
    boost::system::error_code error;
    const asio::ip::address_v4 address = asio::ip::make_address_v4(bindAddress, error);
    serverCheck(error, "address");
    std::shared_ptr<asio::io_context> first = pool_.next();
    acceptor_ = std::make_unique<tcp::acceptor>(*first);
    retryTimer_ = std::make_unique<asio::steady_timer>(*first);
    const tcp::endpoint endpoint(address, port);
    acceptor_->open(endpoint.protocol(), error);
    serverCheck(error, "open");
    acceptor_->set_option(tcp::acceptor::reuse_address(true), error);
    serverCheck(error, "set_option");
    acceptor_->bind(endpoint, error);
    serverCheck(error, "bind");
    acceptor_->listen(asio::socket_base::max_listen_connections, error);
    serverCheck(error, "listen");
    boundPort_ = acceptor_->local_endpoint().port();
    waiting_ = std::make_shared<Connection>(first, shared_);
    accept();
    pool_.run();
}

TCPServerCore::~TCPServerCore() {
    pool_.stop();
    retryTimer_.reset();
    acceptor_.reset();
    // No pool thread runs now: close what is open, so that IO components let go of their
    // connections, and run the cancelled completions.
    for (auto& weak : accepted_) {
        if (auto connection = weak.lock()) connection->closeNow();
    }
    pool_.drain();
    waiting_.reset();  // after the drain: an accept that completed before the stop fills its socket
}

void TCPServerCore::accept() {
    if (!acceptor_) return;  // the server stops
    acceptor_->async_accept(waiting_->socket(),
                            [this](const boost::system::error_code& error) { onAccepted(error); });
}

size_t TCPServerCore::openCount() {
    accepted_.erase(std::remove_if(accepted_.begin(), accepted_.end(),
                                   [](const auto& weak) { return weak.expired(); }),
                    accepted_.end());
    return accepted_.size();
}

void TCPServerCore::onAccepted(const boost::system::error_code& error) {
    // The server stops (an accept that completed before it did is run by its drain).
    if (error == asio::error::operation_aborted || !acceptor_) return;
    if (error) {
        // Out of descriptors, say: a shortage that passes. Accepting goes on after a pause.
        std::wstring text;
        ansiToUnicode(error.message(), text);
        netLog(L"接受连接出现错误：" + text);
        retryTimer_->expires_after(shared_->limits.acceptRetry);
        retryTimer_->async_wait([this](const boost::system::error_code& waited) {
            if (!waited) accept();
        });
        return;
    }
    if (openCount() >= static_cast<size_t>(shared_->limits.maxConnections)) {
        netLog(L"连接数已达上限" + std::to_wstring(shared_->limits.maxConnections) +
               L"，拒绝新连接。");
        boost::system::error_code ignored;
        waiting_->socket().close(ignored);
        accept();
        return;
    }
    netLog(L"启动一个新链接");
    waiting_->start();
    accepted_.push_back(waiting_);
    waiting_ = std::make_shared<Connection>(pool_.next(), shared_);
    accept();
}

}  // namespace kiv::net
