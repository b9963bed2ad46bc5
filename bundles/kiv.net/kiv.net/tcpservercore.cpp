#include "kiv.net/tcpservercore.h"

#include <algorithm>
#include <stdexcept>

#include "kiv.net/netlog.h"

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
    acceptor_.reset();
    waiting_.reset();
    // No pool thread runs now: close what is open, so that IO components let go of their
    // connections, and run the cancelled completions.
    for (auto& weak : accepted_) {
        if (auto connection = weak.lock()) connection->closeNow();
    }
    pool_.drain();
}

void TCPServerCore::accept() {
    acceptor_->async_accept(waiting_->socket(), [this](const boost::system::error_code& error) {
        if (error) return;  // accepting ends; open connections go on
        netLog(L"启动一个新链接");
        waiting_->start();
        accepted_.erase(std::remove_if(accepted_.begin(), accepted_.end(),
                                       [](const auto& weak) { return weak.expired(); }),
                        accepted_.end());
        accepted_.push_back(waiting_);
        waiting_ = std::make_shared<Connection>(pool_.next(), shared_);
        accept();
    });
}

}  // namespace kiv::net
