/*
 * Drives one websocket connection as a chain of asynchronous steps: start resolves, then
 * onResolved, onConnected, onSecured and onHandshake each begin the next step or end in fail.
 * After the handshake a read loop hands messages to the listener, while write feeds a queue that
 * onWritten empties in order. One template serves plain and TLS streams, chosen by Session::make.
 * All of it shares unguarded state, so the calls and handlers must stay on the one I/O thread.
 */
#include "kiv.websocket/websocketsession.h"

#include <openssl/ssl.h>

#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <deque>
#include <type_traits>

namespace kiv::websocket {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = boost::asio::ssl;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

// One deadline for the TCP connect and the TLS handshake together: it is set in onResolved and
// lifted in onSecured. Name resolution lies outside it.
constexpr auto kConnectTimeout = std::chrono::seconds(10);

// Each pending operation's handler holds a shared_ptr to the session, so it lives until its last
// handler is gone, even after the owner drops it. up_ spans the time from the websocket handshake
// to a failure; closing_ is set by shutdown and never cleared.
template <class Next>
class SessionOf : public Session {
public:
    static constexpr bool kSecure = !std::is_same_v<Next, beast::tcp_stream>;

    SessionOf(asio::io_context& io, SessionListener& listener, WebSocketUrl url,
              std::shared_ptr<ssl::context> tls)
        : listener_(&listener),
          url_(std::move(url)),
          tls_(std::move(tls)),
          resolver_(io),
          ws_(makeStream(io, tls_.get())) {}

    void start() override {
        auto self = shared();
        resolver_.async_resolve(url_.host, url_.port,
                                [self](const error_code& error, tcp::resolver::results_type found) {
                                    self->onResolved(error, found);
                                });
    }

    bool write(std::string message, bool text) override {
        // Messages are refused, not kept for later, before the handshake is done and after
        // shutdown.
        if (!up_ || closing_) return false;
        if (queue_.size() >= kMaxQueued) return false;
        queue_.push_back({std::move(message), text});
        // The message being written stays at the front of the queue, so a size of 1 means no write
        // is running. With more, onWritten starts the next one; a second async_write at the same
        // time is not allowed.
        if (queue_.size() == 1) writeFront();
        return true;
    }

    void shutdown() override {
        if (closing_) return;
        // Set before anything is cancelled: the aborted steps still call their handlers, which see
        // the flag and return without reporting.
        closing_ = true;
        listener_ = nullptr;
        resolver_.cancel();
        // An open connection gets a websocket close handshake first, and its handler closes the
        // socket. Before that point there is no websocket to close, only the socket.
        if (up_) {
            auto self = shared();
            ws_.async_close(beast::websocket::close_code::normal,
                            [self](const error_code&) { self->closeSocket(); });
        } else {
            closeSocket();
        }
    }

private:
    struct Outgoing {
        std::string text;
        bool isText;
    };

    // The branch must be if constexpr, because a plain tcp_stream cannot be built from a TLS
    // context.
    static beast::websocket::stream<Next> makeStream(asio::io_context& io, ssl::context* tls) {
        if constexpr (kSecure) {
            return beast::websocket::stream<Next>(io, *tls);
        } else {
            (void)tls;
            return beast::websocket::stream<Next>(io);
        }
    }

    // Works only while a shared_ptr owns the object, which Session::make sees to; start must not
    // be called from a constructor.
    std::shared_ptr<SessionOf> shared() {
        return std::static_pointer_cast<SessionOf>(shared_from_this());
    }

    void closeSocket() {
        error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

    void fail(const char* step, const error_code& error) {
        const bool wasUp = up_;
        up_ = false;
        queue_.clear();
        closeSocket();
        if (listener_ == nullptr || closing_) return;
        SessionListener* listener = listener_;
        // Cleared before the call, so a read and a write that fail on the same lost connection
        // give one sessionDown. The local copy is needed because the listener drops its session in
        // that call.
        listener_ = nullptr;
        listener->sessionDown(this, wasUp, std::string(step) + ": " + error.message());
    }

    void onResolved(const error_code& error, const tcp::resolver::results_type& found) {
        if (closing_) return;
        if (error) return fail("resolve", error);
        beast::get_lowest_layer(ws_).expires_after(kConnectTimeout);
        auto self = shared();
        beast::get_lowest_layer(ws_).async_connect(
            found,
            [self](const error_code& failed, const tcp::endpoint&) { self->onConnected(failed); });
    }

    void onConnected(const error_code& error) {
        if (closing_) return;
        if (error) return fail("connect", error);
        if constexpr (kSecure) {
            auto& tls = ws_.next_layer();
            // The server name travels in the first handshake message, so it has to be set before
            // async_handshake.
            if (!SSL_set_tlsext_host_name(tls.native_handle(), url_.host.c_str())) {
                return fail("server name", error_code(static_cast<int>(::ERR_get_error()),
                                                      asio::error::get_ssl_category()));
            }
            tls.set_verify_mode(ssl::verify_peer);
            // Chain verification alone would accept a valid certificate of another host; this
            // callback also compares the name with the URL's host.
            tls.set_verify_callback(ssl::host_name_verification(url_.host));
            auto self = shared();
            tls.async_handshake(ssl::stream_base::client,
                                [self](const error_code& failed) { self->onSecured(failed); });
        } else {
            // A plain connection has nothing to secure and goes on at once with a success code.
            onSecured(error_code());
        }
    }

    void onSecured(const error_code& error) {
        if (closing_) return;
        if (error) return fail("TLS handshake", error);
        // From here the websocket stream's own timeouts apply. The connect deadline left in place
        // would cut off an established connection after 10 seconds.
        beast::get_lowest_layer(ws_).expires_never();
        ws_.set_option(beast::websocket::stream_base::timeout::suggested(beast::role_type::client));
        auto self = shared();
        ws_.async_handshake(url_.hostHeader(), url_.target,
                            [self](const error_code& failed) { self->onHandshake(failed); });
    }

    void onHandshake(const error_code& error) {
        if (closing_) return;
        if (error) return fail("websocket handshake", error);
        // Set before the listener is told, so that a write made from sessionUp is accepted.
        up_ = true;
        listener_->sessionUp(this);
        read();
    }

    void read() {
        auto self = shared();
        ws_.async_read(buffer_, [self](const error_code& error, size_t) { self->onRead(error); });
    }

    void onRead(const error_code& error) {
        if (closing_) return;
        if (error) return fail("read", error);
        std::string message = beast::buffers_to_string(buffer_.data());
        // async_read appends to the buffer; without this the next message would arrive with this
        // one in front of it.
        buffer_.consume(buffer_.size());
        if (listener_ != nullptr)
            listener_->messageReceived(this, std::move(message), ws_.got_text());
        // The listener may have shut the session down during the call, so the state is checked
        // again before the next read.
        if (!closing_ && up_) read();
    }

    void writeFront() {
        ws_.text(queue_.front().isText);
        auto self = shared();
        // The buffer refers to the text inside the deque. Pushing at the back leaves references to
        // existing elements valid, so write may queue more meanwhile.
        ws_.async_write(asio::buffer(queue_.front().text),
                        [self](const error_code& error, size_t) { self->onWritten(error); });
    }

    void onWritten(const error_code& error) {
        if (closing_ || queue_.empty()) return;
        if (error) return fail("write", error);
        queue_.pop_front();
        if (!queue_.empty()) writeFront();
    }

    SessionListener* listener_;
    WebSocketUrl url_;
    std::shared_ptr<ssl::context> tls_;  // before the stream that uses it
    tcp::resolver resolver_;
    beast::websocket::stream<Next> ws_;
    beast::flat_buffer buffer_;
    std::deque<Outgoing> queue_;
    bool up_ = false;
    bool closing_ = false;
};

std::shared_ptr<ssl::context> makeTlsContext(const std::string& caFile) {
    auto tls = std::make_shared<ssl::context>(ssl::context::tls_client);
    // The system's certificates are loaded first and the file adds to them, so a private CA does
    // not shut out public servers.
    tls->set_default_verify_paths();
    if (!caFile.empty()) {
        error_code ignored;  // an unreadable file leaves the system's certificates only
        tls->load_verify_file(caFile, ignored);
    }
    tls->set_verify_mode(ssl::verify_peer);
    return tls;
}

}  // namespace

std::shared_ptr<Session> Session::make(asio::io_context& io, SessionListener& listener,
                                       const WebSocketUrl& url, const std::string& caFile) {
    if (url.secure) {
        return std::make_shared<SessionOf<beast::ssl_stream<beast::tcp_stream>>>(
            io, listener, url, makeTlsContext(caFile));
    }
    // The plain session gets no TLS context; makeStream does not touch the pointer in that case.
    return std::make_shared<SessionOf<beast::tcp_stream>>(io, listener, url, nullptr);
}

}  // namespace kiv::websocket
