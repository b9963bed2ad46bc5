/*
 * Sends datagrams asynchronously to one fixed destination. The constructor parses the address,
 * opens the socket and starts the I/O thread; send() may then be called from several threads, and
 * the outcome is only logged.
 */
#include "kiv.net/broadcastsender.h"

#include <stdexcept>

#include "kiv.net/netlog.h"
#include "kiv/base/bytearray.h"

namespace kiv::net {

namespace asio = boost::asio;
using asio::ip::udp;

BroadcastSender::BroadcastSender(const std::string& address, unsigned short port)
    : socket_(thread_.context()) {
    boost::system::error_code error;
    const asio::ip::address_v4 parsed = asio::ip::make_address_v4(address, error);
    // Thrown before the thread starts, so a bad address leaves nothing running.
    if (error) throw std::invalid_argument("invalid broadcast address: " + address);
    destination_ = udp::endpoint(parsed, port);
    socket_.open(udp::v4(), error);
    if (!error) socket_.set_option(asio::socket_base::broadcast(true), error);
    thread_.start();
}

BroadcastSender::~BroadcastSender() {
    thread_.stop();
    boost::system::error_code ignored;
    socket_.close(ignored);
}

void BroadcastSender::send(const ByteArray& bytes) {
    // The send finishes after this method returns, and asio does not copy the buffer. The
    // completion handler holds the shared copy, which keeps the bytes alive until then.
    auto copy = std::make_shared<std::string>(reinterpret_cast<const char*>(bytes.getBuffer()),
                                              bytes.getLength());
    // Senders on several threads start their sends one at a time (the socket is not locked).
    std::lock_guard<std::mutex> hold(sendMutex_);
    socket_.async_send_to(asio::buffer(*copy), destination_,
                          [copy](const boost::system::error_code& error, size_t) {
                              netLog(error ? L"网络广播失败" : L"网络广播成功");
                          });
}

}  // namespace kiv::net
