/*
 * Keeps one asynchronous receive pending on a UDP socket and passes IPv4 datagrams to the handler.
 * The constructor binds the socket and queues the first receive, which is served once start() runs
 * the I/O thread. Each completion queues the next receive after the handler returns, so one buffer
 * and one sender endpoint are enough.
 */
#include "kiv.net/broadcastreceiver.h"

#include <boost/asio/error.hpp>
#include <boost/system/system_error.hpp>

#include "kiv/base/bytearray.h"

namespace kiv::net {

namespace asio = boost::asio;
using asio::ip::udp;

namespace {

void check(const boost::system::error_code& error, const char* step) {
    if (error) throw boost::system::system_error(error, step);
}

}  // namespace

BroadcastReceiver::BroadcastReceiver(unsigned short port, Handler handler)
    : socket_(thread_.context()), buffer_(kBufferSize), handler_(std::move(handler)) {
    boost::system::error_code error;
    const udp::endpoint local(asio::ip::address_v4::any(), port);
    socket_.open(local.protocol(), error);
    check(error, "open");
    // Has to precede bind(), or the port could not be shared.
    socket_.set_option(asio::socket_base::reuse_address(true), error);
    check(error, "set_option reuse_address");
    socket_.set_option(asio::socket_base::broadcast(true), error);
    check(error, "set_option broadcast");
    socket_.bind(local, error);
    check(error, "bind");
    receive();
}

BroadcastReceiver::~BroadcastReceiver() {
    stop();
}

void BroadcastReceiver::start() {
    thread_.start();
}

void BroadcastReceiver::stop() {
    // Also runs from the destructor after an explicit stop(), so the close error is dropped.
    thread_.stop();
    boost::system::error_code ignored;
    socket_.close(ignored);
}

unsigned short BroadcastReceiver::port() const {
    boost::system::error_code error;
    return socket_.local_endpoint(error).port();
}

void BroadcastReceiver::receive() {
    socket_.async_receive_from(
        asio::buffer(buffer_), sender_,
        [this](const boost::system::error_code& error, size_t count) {
            // Ends the chain; re-arming on a closed socket would fail again and again.
            if (error == asio::error::operation_aborted || !socket_.is_open()) return;
            if (!error && sender_.address().is_v4()) {
                ByteArray bytes;
                bytes.create(buffer_.data(), static_cast<unsigned>(count));
                handler_(bytes, sender_.address().to_v4().to_uint());
            }
            receive();  // an error (a datagram too long, say) silences nothing
        });
}

}  // namespace kiv::net
