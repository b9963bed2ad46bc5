#pragma once
// "kiv.websocket.Client": a websocket client with an I/O thread of its own. It connects to its
// URL on open, reports the status (3 connected, 2 failed, 1 closed) and every whole received
// message through its signals, and connects again after a wait when the connection fails or is
// lost. Messages sent while it is not connected are refused. The I/O thread queues what it
// reports; the signals go in that order on the thread that serves the run-later queue.

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "kiv.websocket/iwebsocketclient.h"
#include "kiv.websocket/websocketsession.h"
#include "kiv/kit/accessors.h"

namespace kiv::websocket {

class WebSocketClientImpl : public kit::PropertiesByName<IWebSocketClient>,
                            private SessionListener {
public:
    static constexpr int kDefaultReconnectMs = 5000;

    WebSocketClientImpl(MetaObject* meta, IComponent* parent);
    ~WebSocketClientImpl() override;

    RESULT send(const std::string& message, int opCode) override;
    RESULT setUrl(const std::string& url) override;
    RESULT getUrl(std::string& url) override;
    RESULT setCaFile(const std::string& path) override;
    RESULT getCaFile(std::string& path) override;
    RESULT setReconnectMs(int milliseconds) override;
    RESULT getReconnectMs(int& milliseconds) override;
    RESULT open() override;
    RESULT close() override;
    RESULT getStatus(int& status) override;
    bool isReady() override { return status_ == kConnected; }
    // Ends the I/O thread before the component's signals go.
    void release() override;
    // Sends the queued reports.
    RESULT onRunLater(const std::list<data::Variant>& items) override;

private:
    void sessionUp(const void* session) override;
    void sessionDown(const void* session, bool wasUp, const std::string& why) override;
    void messageReceived(const void* session, std::string message, bool text) override;

    void connectNow(uint64_t attempt);
    void dropSession();
    // Queue a report for the owner thread (I/O thread).
    void signalStatus(int status);
    void signalMessage(std::string message, int opCode);
    void endIoThread();

    boost::asio::io_context io_{1};
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> guard_;
    boost::asio::steady_timer retry_;

    std::mutex settingsMutex_;
    std::string url_;
    std::string caFile_;
    int reconnectMs_ = kDefaultReconnectMs;

    std::shared_ptr<Session> session_;  // I/O thread
    uint64_t attempt_ = 0;              // I/O thread; the open whose sessions count
    std::atomic<int> status_{kClosed};

    struct Report {
        bool isStatus = false;
        int value = 0;  // the status or the op code
        std::string message;
    };
    void queueReport(Report report);

    std::mutex reportsMutex_;
    std::deque<Report> reports_;

    std::thread thread_;
};

}  // namespace kiv::websocket
