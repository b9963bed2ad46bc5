#pragma once
// One connection of the websocket client, plain or over TLS, living on the client's I/O thread:
// resolve, connect, TLS handshake with certificate and host-name checks (wss), websocket
// handshake, then reading whole messages and writing queued ones one at a time.

#include <boost/asio/io_context.hpp>
#include <memory>
#include <string>

#include "kiv.websocket/websocketurl.h"

namespace kiv::websocket {

// What a session reports to its owner, on the I/O thread.
class SessionListener {
public:
    virtual void sessionUp(const void* session) = 0;
    // wasUp: the connection had been made (closed), else it could not be made (failed).
    virtual void sessionDown(const void* session, bool wasUp, const std::string& why) = 0;
    virtual void messageReceived(const void* session, std::string message, bool text) = 0;

protected:
    ~SessionListener() = default;
};

class Session : public std::enable_shared_from_this<Session> {
public:
    // Messages waiting to be written; one more is refused.
    static constexpr size_t kMaxQueued = 1000;

    virtual ~Session() = default;
    virtual void start() = 0;
    // False when the queue is full.
    virtual bool write(std::string message, bool text) = 0;
    // Closes without reporting to the listener any more.
    virtual void shutdown() = 0;

    // The listener must outlive the session's handlers (it stops the I/O thread first).
    static std::shared_ptr<Session> make(boost::asio::io_context& io, SessionListener& listener,
                                         const WebSocketUrl& url, const std::string& caFile);
};

}  // namespace kiv::websocket
