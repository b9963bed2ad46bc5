#pragma once
// Receives datagrams on one port of every local address (bound to INADDR_ANY with the reuse
// and broadcast options, so that several nodes of one host share the port), on an I/O thread of
// its own. A receive error re-arms the receive.

#include <boost/asio/ip/udp.hpp>
#include <functional>
#include <string>
#include <vector>

#include "kiv.net/iothread.h"

namespace kiv {
class ByteArray;
}

namespace kiv::net {

class BroadcastReceiver {
public:
    static constexpr size_t kBufferSize = 81920;
    // The datagram (valid during the call) and its source's IPv4 value.
    using Handler = std::function<void(const ByteArray&, uint32_t)>;

    // Throws boost::system::system_error naming the step that failed.
    BroadcastReceiver(unsigned short port, Handler handler);
    ~BroadcastReceiver();

    void start();
    void stop();
    unsigned short port() const;

private:
    void receive();

    IoThread thread_;
    boost::asio::ip::udp::socket socket_;
    std::vector<unsigned char> buffer_;
    boost::asio::ip::udp::endpoint sender_;
    Handler handler_;
};

}  // namespace kiv::net
