#pragma once
// A one-connection websocket server on loopback for tests, plain or TLS: it accepts, greets
// with a text message, then records each message it reads ("text ..." or "binary ...") until
// the client closes or `closeAfter` messages arrived (then it closes itself).

#include <sys/socket.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kivtest {

namespace wsdouble {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
}  // namespace wsdouble

class WebSocketServerDouble {
    using tcp = wsdouble::tcp;

public:
    // Plain without a certificate; TLS with the PEM certificate chain and key files.
    explicit WebSocketServerDouble(size_t closeAfter, const std::string& certificateFile = {},
                                   const std::string& keyFile = {},
                                   std::string greeting = "hello 你好")
        : secure_(!certificateFile.empty()),
          closeAfter_(closeAfter),
          greeting_(std::move(greeting)) {
        acceptor_.open(tcp::v4());
        acceptor_.bind(tcp::endpoint(wsdouble::asio::ip::make_address("127.0.0.1"), 0));
        acceptor_.listen();
        if (secure_) {
            tls_.use_certificate_chain_file(certificateFile);
            tls_.use_private_key_file(keyFile, wsdouble::ssl::context::pem);
        }
        thread_ = std::thread([this] { secure_ ? serve<true>() : serve<false>(); });
    }
    ~WebSocketServerDouble() {
        ::shutdown(acceptor_.native_handle(), SHUT_RDWR);  // ends an accept still waiting
        if (thread_.joinable()) thread_.join();
    }
    WebSocketServerDouble(const WebSocketServerDouble&) = delete;
    WebSocketServerDouble& operator=(const WebSocketServerDouble&) = delete;

    unsigned short port() const { return acceptor_.local_endpoint().port(); }
    std::vector<std::string> received() {
        std::lock_guard<std::mutex> hold(mutex_);
        return received_;
    }
    bool waitDone(int seconds = 20) {
        std::unique_lock<std::mutex> hold(mutex_);
        return changed_.wait_for(hold, std::chrono::seconds(seconds), [&] { return done_; });
    }

private:
    template <bool kSecure>
    void serve() {
        boost::system::error_code error;
        tcp::socket socket(io_);
        acceptor_.accept(socket, error);
        if (!error) {
            if constexpr (kSecure) {
                wsdouble::beast::websocket::stream<wsdouble::ssl::stream<tcp::socket>> ws(
                    std::move(socket), tls_);
                ws.next_layer().handshake(wsdouble::ssl::stream_base::server, error);
                if (!error) talk(ws);
            } else {
                wsdouble::beast::websocket::stream<tcp::socket> ws(std::move(socket));
                talk(ws);
            }
        }
        std::lock_guard<std::mutex> hold(mutex_);
        done_ = true;
        changed_.notify_all();
    }
    template <class Ws>
    void talk(Ws& ws) {
        boost::system::error_code error;
        ws.accept(error);
        if (error) return;
        ws.text(true);
        ws.write(wsdouble::asio::buffer(greeting_), error);
        while (!error) {
            wsdouble::beast::flat_buffer buffer;
            ws.read(buffer, error);
            if (error) return;
            std::lock_guard<std::mutex> hold(mutex_);
            received_.push_back((ws.got_text() ? "text " : "binary ") +
                                wsdouble::beast::buffers_to_string(buffer.data()));
            if (received_.size() >= closeAfter_) break;
        }
        ws.close(wsdouble::beast::websocket::close_code::normal, error);
        // Drain until the client's close answer.
        while (!error) {
            wsdouble::beast::flat_buffer buffer;
            ws.read(buffer, error);
        }
    }

    bool secure_;
    size_t closeAfter_;
    std::string greeting_;
    wsdouble::asio::io_context io_;
    tcp::acceptor acceptor_{io_};
    wsdouble::ssl::context tls_{wsdouble::ssl::context::tls_server};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> received_;
    bool done_ = false;
    std::thread thread_;
};

}  // namespace kivtest
