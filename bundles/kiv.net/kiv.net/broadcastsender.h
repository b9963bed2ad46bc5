#pragma once
// Sends datagrams to one IPv4 broadcast (or unicast) address and port from a socket with the
// broadcast option, on an I/O thread of its own.

#include <boost/asio/ip/udp.hpp>
#include <memory>
#include <mutex>
#include <string>

#include "kiv.net/iothread.h"

namespace kiv {
class ByteArray;
}

namespace kiv::net {

class BroadcastSender {
public:
    // Throws std::invalid_argument for an address text that is no IPv4 address.
    BroadcastSender(const std::string& address, unsigned short port);
    ~BroadcastSender();

    // Sends a copy of the bytes (from any thread); the result is logged on the I/O thread.
    void send(const ByteArray& bytes);

private:
    IoThread thread_;
    boost::asio::ip::udp::socket socket_;
    boost::asio::ip::udp::endpoint destination_;
    std::mutex sendMutex_;
};

}  // namespace kiv::net
