#pragma once
// The running part of a TCP server: its I/O context pool, the acceptor on the bind address and
// the connection that waits for the next accepted socket.

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <memory>
#include <string>
#include <vector>

#include "kiv.net/connection.h"
#include "kiv.net/iocontextpool.h"

namespace kiv::net {

class TCPServerCore {
public:
    // Binds and listens; throws std::runtime_error naming the failed step ("bind: ...").
    TCPServerCore(int poolSize, const std::string& bindAddress, unsigned short port,
                  std::shared_ptr<const ServerShared> shared);
    ~TCPServerCore();

    // The port the acceptor is bound to (a free one when 0 was asked for).
    unsigned short boundPort() const { return boundPort_; }

private:
    void accept();
    void onAccepted(const boost::system::error_code& error);
    // Connections accepted and not yet ended (acceptor's thread).
    size_t openCount();

    std::shared_ptr<const ServerShared> shared_;
    IoContextPool pool_;
    std::unique_ptr<boost::asio::ip::tcp::acceptor> acceptor_;
    std::unique_ptr<boost::asio::steady_timer> retryTimer_;
    std::shared_ptr<Connection> waiting_;
    std::vector<std::weak_ptr<Connection>> accepted_;  // acceptor's thread
    unsigned short boundPort_ = 0;
};

}  // namespace kiv::net
