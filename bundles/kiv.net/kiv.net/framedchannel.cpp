#include "kiv.net/framedchannel.h"

#include <cstring>

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include "kiv.net/accessgate.h"
#include "kiv.net/netlog.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/codepage.h"

namespace kiv::net {

namespace asio = boost::asio;
using boost::system::error_code;

namespace {

constexpr size_t kFramesPerWrite = 32;

}  // namespace

FramedChannel::FramedChannel(asio::io_context& io, End end, ChannelSettings settings)
    : end_(end),
      settings_(settings),
      strand_(asio::make_strand(io)),
      socket_(strand_),
      heartbeatTimer_(strand_),
      helloTimer_(strand_) {}

FramedChannel::FramedChannel(std::shared_ptr<asio::io_context> io, End end,
                             ChannelSettings settings)
    : FramedChannel(*io, end, settings) {
    context_ = std::move(io);
}

FramedChannel::~FramedChannel() = default;

void FramedChannel::log(const std::wstring& text) const {
    netLog(text);
}

std::wstring FramedChannel::reason(const error_code& error) const {
    std::wstring text;
    ansiToUnicode(error.message(), text);
    return text;
}

void FramedChannel::setHelloToken(const std::string& token) {
    if (token.empty()) return;
    queue_.addControl(FRAME_HELLO, reinterpret_cast<const unsigned char*>(token.data()),
                      static_cast<uint32_t>(token.size()));
}

void FramedChannel::start() {
    asio::post(strand_, [self = shared_from_this()] { self->startOnStrand(); });
}

void FramedChannel::startOnStrand() {
    if (closed_ || started_) return;
    started_ = true;
    lastHeard_ = std::chrono::steady_clock::now();
    error_code ignored;
    socket_.set_option(asio::ip::tcp::no_delay(true), ignored);  // frames go out as written
    queue_.addControl(FRAME_HEARTBEAT);
    writeNext();
    armHeartbeat();
    if (gate_) {
        helloTimer_.expires_after(settings_.helloTimeout);
        helloTimer_.async_wait([self = shared_from_this()](const error_code& error) {
            if (!error && !self->admitted_ && !self->closed_) {
                self->log(L"访问验证超时，关闭连接。");
                self->closeOnStrand();
            }
        });
    } else {
        admitted_ = true;
        onOpened();
    }
    if (!closed_) readMore();
}

bool FramedChannel::send(const ByteArray& message) {
    if (closed_) return false;
    queue_.addMessage(message);
    if (closed_) {  // closed meanwhile: nothing more goes out
        queue_.dropPending();
        return false;
    }
    // One writer run takes every message queued before it starts: none is scheduled again
    // while one waits. Inline when sent from one of the channel's own handlers (an answer).
    if (writeScheduled_.exchange(true, std::memory_order_acq_rel)) return true;
    asio::dispatch(strand_, [self = shared_from_this()] { self->writeNext(); });
    return true;
}

void FramedChannel::close() {
    asio::post(strand_, [self = shared_from_this()] { self->closeOnStrand(); });
}

void FramedChannel::readMore() {
    if (inboxBegin_ > 0) {  // keep the unread part at the front
        std::memmove(inbox_.data(), inbox_.data() + inboxBegin_, inboxEnd_ - inboxBegin_);
        inboxEnd_ -= inboxBegin_;
        inboxBegin_ = 0;
    }
    socket_.async_read_some(asio::buffer(inbox_.data() + inboxEnd_, inbox_.size() - inboxEnd_),
                            [self = shared_from_this()](const error_code& error, size_t count) {
                                self->onRead(error, count);
                            });
}

void FramedChannel::onRead(const error_code& error, size_t count) {
    if (closed_) return;
    if (error) {
        readFailed(error, inboxEnd_ - inboxBegin_);
        return;
    }
    inboxEnd_ += count;
    lastHeard_ = std::chrono::steady_clock::now();
    while (!closed_ && takeFrame()) {
    }
    if (!closed_) readMore();
}

void FramedChannel::readFailed(const error_code& error, size_t buffered) {
    const bool betweenMessages = buffered == 0 && fragments_.heldCount() == 0;
    fragments_.clear();
    const bool inBody = buffered >= MessageFrame::kHeaderSize;
    if (betweenMessages && error == asio::error::eof) {
        // The peer closed between two messages: an orderly end, not an error.
        log(L"对端关闭了网络连接。");
    } else if (inBody) {
        if (end_ == End::Server) {
            log(L"接收消息体出现错误:" + reason(error));
            log(L"服务器端断开网络连接。");
        } else {
            log(L"读取消息体出现错误。");
        }
    } else if (end_ == End::Server) {
        log(L"接收消息头出现错误:" + reason(error));
    } else {
        log(L"网络连接出现错误。错误代码：" + std::to_wstring(error.value()));
        log(L"错误原因：" + reason(error));
    }
    closeOnStrand();
}

bool FramedChannel::takeFrame() {
    const size_t available = inboxEnd_ - inboxBegin_;
    if (available < MessageFrame::kHeaderSize) return false;
    const unsigned char* at = inbox_.data() + inboxBegin_;
    std::memcpy(readFrame_.data(), at, MessageFrame::kHeaderSize);
    if (!readFrame_.decodeHeader()) {
        log(L"错误的消息头。");
        log(end_ == End::Server ? L"服务器端解析消息头出现错误。" : L"解析消息头出现错误。");
        fragments_.clear();
        closeOnStrand();
        return false;
    }
    const uint16_t type = readFrame_.type();
    if (!admitted_ && type != FRAME_HELLO) {
        log(L"连接未通过访问验证，关闭连接。");
        closeOnStrand();
        return false;
    }
    const bool known = (type == FRAME_HEARTBEAT && readFrame_.length() == 0) ||
                       type == FRAME_DATA || type == FRAME_HELLO;
    if (!known) {  // a heartbeat carries no body
        log(end_ == End::Server ? L"服务器端接收到不能处理的消息类型。"
                                : L"不能处理的消息类型，忽略。");
        fragments_.clear();
        closeOnStrand();
        return false;
    }
    const size_t size = MessageFrame::kHeaderSize + readFrame_.length();
    if (available < size) return false;
    std::memcpy(readFrame_.body(), at + MessageFrame::kHeaderSize, readFrame_.length());
    inboxBegin_ += size;
    if (type == FRAME_HELLO) {
        onHello();
    } else if (type == FRAME_DATA) {
        onData();
    }
    return true;
}

void FramedChannel::onHello() {
    if (admitted_) return;  // a hello to a server that asks for none
    if (!gate_->admit(readFrame_.body(), readFrame_.length())) {
        log(L"连接未通过访问验证，关闭连接。");
        closeOnStrand();
        return;
    }
    admitted_ = true;
    helloTimer_.cancel();
    onOpened();
}

void FramedChannel::onData() {
    if (readFrame_.index() == 0 && readFrame_.count() == 1 && fragments_.heldCount() == 0) {
        ByteArray message;
        message.attach(readFrame_.body(), readFrame_.length());
        deliver(message);
        message.detach();
        return;
    }
    switch (fragments_.append(readFrame_)) {
        case FragmentBuffer::Outcome::Held:
            return;
        case FragmentBuffer::Outcome::Refused:
            log(L"消息片不完整或次序错误，丢弃消息并关闭连接。");
            closeOnStrand();
            return;
        case FragmentBuffer::Outcome::OutOfMemory:
            log(L"内存分配错误，接收数据失败。");
            closeOnStrand();
            return;
        case FragmentBuffer::Outcome::OverBudget:
            log(L"未完成消息占用的内存已达上限，丢弃消息片并关闭连接。");
            closeOnStrand();
            return;
        case FragmentBuffer::Outcome::Complete:
            break;
    }
    fragments_.lendMessage([this](ByteArray& message) { deliver(message); });
}

void FramedChannel::deliver(ByteArray& message) {
    onMessage(message);
}

bool FramedChannel::sendQueueBounded() {
    if (queue_.pendingBytes() <= settings_.sendQueueBytes) {
        queueOverSince_.reset();
        return true;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!queueOverSince_) queueOverSince_ = now;
    if (now - *queueOverSince_ < settings_.sendQueueGrace) return true;
    log(L"发送队列长时间超出上限，对端不接收数据，关闭连接。");
    closeOnStrand();
    queue_.dropPending();
    return false;
}

void FramedChannel::writeNext() {
    // Cleared before the queue is read: a message queued after this schedules a run of its own.
    writeScheduled_.exchange(false, std::memory_order_acq_rel);
    if (closed_ || !sendQueueBounded() || !writing_.empty()) return;
    std::vector<asio::const_buffer> buffers;
    while (writing_.size() < kFramesPerWrite) {
        MessageFrame* frame = queue_.takeNext();
        if (frame == nullptr) break;
        writing_.push_back(frame);
        buffers.emplace_back(frame->data(), frame->wireSize());
    }
    if (writing_.empty()) return;
    asio::async_write(socket_, buffers,
                      [self = shared_from_this()](const error_code& error, size_t count) {
                          self->onWritten(error, count);
                      });
}

void FramedChannel::onWritten(const error_code& error, size_t) {
    bool heartbeat = false;
    for (MessageFrame* frame : writing_) {
        heartbeat = heartbeat || frame->type() == FRAME_HEARTBEAT;
        queue_.fragmentSent(frame);
    }
    writing_.clear();
    if (closed_) return;
    if (error) {
        if (heartbeat) {
            log(end_ == End::Server ? L"服务端发出心跳信号出现错误。" : L"发出心跳信号出现错误。");
        } else if (end_ == End::Server) {
            log(L"服务器发送消息出现错误。错误代码：" + std::to_wstring(error.value()));
            log(L"错误原因：" + reason(error));
        } else {
            log(L"发送消息片失败！" + reason(error));
        }
        queue_.dropPending();
        closeOnStrand();
        return;
    }
    writeNext();
}

void FramedChannel::armHeartbeat() {
    heartbeatTimer_.expires_after(settings_.heartbeat);
    heartbeatTimer_.async_wait(
        [self = shared_from_this()](const error_code& error) { self->onHeartbeat(error); });
}

void FramedChannel::onHeartbeat(const error_code& error) {
    if (error || closed_) return;
    const auto silent = std::chrono::steady_clock::now() - lastHeard_;
    if (silent >= settings_.heartbeat * settings_.silentBeats) {
        log(L"对端长时间无响应，关闭连接。");
        closeOnStrand();
        return;
    }
    queue_.addControl(FRAME_HEARTBEAT);
    writeNext();
    armHeartbeat();
}

void FramedChannel::closeOnStrand() {
    if (closed_.exchange(true)) return;
    heartbeatTimer_.cancel();
    helloTimer_.cancel();
    error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    // What was queued before the close never goes out (a send after it drops its own).
    queue_.dropPending();
    onClosed();
}

}  // namespace kiv::net
