/*
 * Keeps at most one Session to the configured URL and turns its callbacks into component signals.
 * Public calls post their work to io_, whose single thread owns session_, attempt_ and the retry
 * timer, so those need no lock; settings and reports are shared between threads and have a mutex
 * each. A session's callbacks go through queueReport to onRunLater, which sends the signals on
 * another thread. attempt_ tells a current connect or retry from one that a later open or close
 * has overtaken.
 */
#include "kiv.websocket/websocketclient.h"

#include <boost/asio/post.hpp>

#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/eventid.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/procargs.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"

namespace kiv::websocket {

namespace asio = boost::asio;

namespace {

void logLine(const std::string& text) {
    logWriteRecord(L"WebSocket", toWString(text), 3);
}

}  // namespace

// The work guard keeps io_.run() from returning while nothing is posted yet. The thread starts
// last, when the members and the runtime data it may touch exist.
WebSocketClientImpl::WebSocketClientImpl(MetaObject* meta, IComponent* parent)
    : guard_(asio::make_work_guard(io_)), retry_(io_) {
    runtimeData().create(meta, this, parent, true);
    thread_ = std::thread([this] { io_.run(); });
}

// The I/O thread has to end first, since session_ is otherwise its property. After release() the
// second endIoThread finds no joinable thread and returns.
WebSocketClientImpl::~WebSocketClientImpl() {
    endIoThread();
    session_.reset();
    runtimeData().release();
}

void WebSocketClientImpl::release() {
    endIoThread();
    IComponent::release();
}

void WebSocketClientImpl::endIoThread() {
    guard_.reset();
    // stop() lets the running handler finish and abandons those still queued, so a close posted
    // just before may not get to run.
    io_.stop();
    if (!thread_.joinable()) return;
    if (thread_.get_id() == std::this_thread::get_id()) {
        thread_.detach();  // released from one of its own signals: it ends after this handler
    } else {
        thread_.join();
    }
}

// A new URL or CA file takes effect at the next connect; a live connection stays as it is.
RESULT WebSocketClientImpl::setUrl(const std::string& url) {
    std::lock_guard<std::mutex> hold(settingsMutex_);
    url_ = url;
    return RESULT_OK;
}

RESULT WebSocketClientImpl::getUrl(std::string& url) {
    std::lock_guard<std::mutex> hold(settingsMutex_);
    url = url_;
    return RESULT_OK;
}

RESULT WebSocketClientImpl::setCaFile(const std::string& path) {
    std::lock_guard<std::mutex> hold(settingsMutex_);
    caFile_ = path;
    return RESULT_OK;
}

RESULT WebSocketClientImpl::getCaFile(std::string& path) {
    std::lock_guard<std::mutex> hold(settingsMutex_);
    path = caFile_;
    return RESULT_OK;
}

RESULT WebSocketClientImpl::setReconnectMs(int milliseconds) {
    if (milliseconds < 0) return RESULT_NONE;
    std::lock_guard<std::mutex> hold(settingsMutex_);
    reconnectMs_ = milliseconds;
    return RESULT_OK;
}

RESULT WebSocketClientImpl::getReconnectMs(int& milliseconds) {
    std::lock_guard<std::mutex> hold(settingsMutex_);
    milliseconds = reconnectMs_;
    return RESULT_OK;
}

RESULT WebSocketClientImpl::getStatus(int& status) {
    status = status_;
    return RESULT_OK;
}

RESULT WebSocketClientImpl::open() {
    std::string url;
    getUrl(url);
    if (!WebSocketUrl::parse(url)) {
        logLine("not a websocket URL: " + url);
        return RESULT_NONE;
    }
    // The number is raised on the I/O thread, when the handler runs, which overtakes a pending
    // retry of an earlier open.
    asio::post(io_, [this] { connectNow(++attempt_); });
    return RESULT_OK;
}

RESULT WebSocketClientImpl::close() {
    asio::post(io_, [this] {
        ++attempt_;  // a connect or a retry under way no longer counts
        retry_.cancel();
        // Read before dropSession, which sets the status to kClosed. A close with no connection up
        // sends no signal.
        const bool wasUp = status_ == kConnected;
        dropSession();
        if (wasUp) signalStatus(kClosed);
    });
    return RESULT_OK;
}

// RESULT_OK means the message was handed to the I/O thread, not that it was written: the
// connection may go in between, or the session may refuse it. An op code other than kOpBinary goes
// out as text.
RESULT WebSocketClientImpl::send(const std::string& message, int opCode) {
    if (status_ != kConnected) return RESULT_NONE;
    asio::post(io_, [this, message, opCode] {
        if (session_ && !session_->write(message, opCode != kOpBinary)) {
            logLine("message dropped: too many waiting to be written");
        }
    });
    return RESULT_OK;
}

void WebSocketClientImpl::connectNow(uint64_t attempt) {
    // Cancelling the timer cannot call back a handler that is already queued as expired; the
    // number comparison discards it.
    if (attempt != attempt_) return;
    retry_.cancel();
    dropSession();
    std::string text;
    std::string caFile;
    {
        std::lock_guard<std::mutex> hold(settingsMutex_);
        text = url_;
        caFile = caFile_;
    }
    const std::optional<WebSocketUrl> url = WebSocketUrl::parse(text);
    // open checked the URL on the caller's thread, but setUrl may have changed it since, also
    // between retries.
    if (!url) {
        logLine("not a websocket URL: " + text);
        signalStatus(kFailed);
        return;
    }
    session_ = Session::make(io_, *this, *url, caFile);
    session_->start();
}

// shutdown detaches the listener, so no sessionDown follows; a caller that wants the closed signal
// queues it itself, as close does.
void WebSocketClientImpl::dropSession() {
    if (!session_) return;
    session_->shutdown();
    session_.reset();
    status_ = kClosed;
}

void WebSocketClientImpl::sessionUp(const void* session) {
    // Reports from a session that has since been replaced or dropped are ignored. The pointer is
    // only compared, not followed.
    if (session != session_.get()) return;
    status_ = kConnected;
    signalStatus(kConnected);
}

void WebSocketClientImpl::sessionDown(const void* session, bool wasUp, const std::string& why) {
    if (session != session_.get()) return;
    session_.reset();
    status_ = kClosed;
    std::string url;
    int wait = 0;
    {
        std::lock_guard<std::mutex> hold(settingsMutex_);
        url = url_;
        wait = reconnectMs_;
    }
    logLine((wasUp ? "connection lost: " : "connection failed: ") + url + " (" + why + ")");
    signalStatus(wasUp ? kClosed : kFailed);
    if (wait <= 0) return;
    // A retry keeps the number of the open it belongs to. If open or close raises attempt_ from 4
    // to 5 during the wait, connectNow(4) returns at once.
    const uint64_t attempt = attempt_;
    retry_.expires_after(std::chrono::milliseconds(wait));
    retry_.async_wait([this, attempt](const boost::system::error_code& error) {
        if (!error) connectNow(attempt);
    });
}

void WebSocketClientImpl::messageReceived(const void* session, std::string message, bool text) {
    if (session != session_.get()) return;
    signalMessage(std::move(message), text ? kOpText : kOpBinary);
}

void WebSocketClientImpl::signalStatus(int status) {
    queueReport(Report{true, status, {}});
}

void WebSocketClientImpl::signalMessage(std::string message, int opCode) {
    queueReport(Report{false, opCode, std::move(message)});
}

// Equal wake items coalesce in the run-later queue; the reports keep their order here.
void WebSocketClientImpl::queueReport(Report report) {
    {
        std::lock_guard<std::mutex> hold(reportsMutex_);
        reports_.push_back(std::move(report));
    }
    const data::Variant wake(0);
    add_runlater(this, &wake);
}

// One report at a time: a listener may release the client from its slot.
RESULT WebSocketClientImpl::onRunLater(const std::list<data::Variant>&) {
    const ComponentWeakHandle self(this);
    // One wake may stand for several reports, so the loop runs until the queue is empty, and stops
    // early once a slot has destroyed the client.
    while (self.get() != nullptr) {
        Report report;
        {
            // The lock covers only the removal, so the I/O thread can queue further reports while
            // a slot runs.
            std::lock_guard<std::mutex> hold(reportsMutex_);
            if (reports_.empty()) break;
            report = std::move(reports_.front());
            reports_.pop_front();
        }
        if (report.isStatus) {
            void* args[] = {ProcArgs::countSlot(1), &report.value};
            runtimeData().sendEvent(EventId(kStatusSignal, kStatusKey), args);
        } else {
            // The arguments are passed by address after the count, in the order kReceiveKey gives
            // them: message, then op code.
            void* args[] = {ProcArgs::countSlot(2), &report.message, &report.value};
            runtimeData().sendEvent(EventId(kReceiveSignal, kReceiveKey), args);
        }
    }
    return RESULT_OK;
}

}  // namespace kiv::websocket
