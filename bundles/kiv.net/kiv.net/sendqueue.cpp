#include "kiv.net/sendqueue.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "kiv/base/bytearray.h"

namespace kiv::net {

int32_t SendQueue::addMessage(const ByteArray& message) {
    return addMessage(message.getBuffer(), message.getLength());
}

int32_t SendQueue::addMessage(const unsigned char* bytes, unsigned length) {
    constexpr unsigned body = MessageFrame::kMaxBody;
    Pending message;
    message.count = static_cast<int32_t>((static_cast<uint64_t>(length) + body - 1) / body);
    message.length = length;
    if (message.count > 1) message.bytes.assign(bytes, bytes + length);
    std::unique_lock<std::shared_mutex> hold(lock_);
    const int32_t id = nextId_;
    nextId_ = id >= kLastId ? 0 : id + 1;
    message.id = id;
    if (message.count == 0) return id;
    if (message.count == 1 && pending_.size() < kReadyFrames) {
        message.ready = newFrame();
        std::memcpy(message.ready->body(), bytes, length);
        message.ready->setHeader(id, FRAME_DATA, 1, 0, length);
    } else if (message.count == 1) {
        message.bytes.assign(bytes, bytes + length);
    }
    pendingBytes_ += length;
    pending_.push_back(std::move(message));
    return id;
}

void SendQueue::addControl(uint16_t type, const unsigned char* body, uint32_t length) {
    Pending control;
    std::unique_lock<std::shared_mutex> hold(lock_);
    control.ready = newFrame();
    control.ready->setControl(type, body, length);
    pending_.push_back(std::move(control));
}

std::unique_ptr<MessageFrame> SendQueue::newFrame() {
    if (spare_.empty()) return std::make_unique<MessageFrame>();
    std::unique_ptr<MessageFrame> frame = std::move(spare_.back());
    spare_.pop_back();
    return frame;
}

MessageFrame* SendQueue::takeNext() {
    std::unique_lock<std::shared_mutex> hold(lock_);
    if (pending_.empty()) return nullptr;
    Pending& first = pending_.front();
    std::unique_ptr<MessageFrame> frame;
    if (first.ready) {
        frame = std::move(first.ready);
        pendingBytes_ -= first.length;
        pending_.pop_front();
    } else {
        constexpr unsigned body = MessageFrame::kMaxBody;
        const auto index = static_cast<unsigned>(first.next);
        const auto length = static_cast<unsigned>(first.bytes.size());
        const unsigned start = index * body;
        const unsigned size = std::min(length - start, body);
        frame = newFrame();
        std::memcpy(frame->body(), first.bytes.data() + start, size);
        frame->setHeader(first.id, FRAME_DATA, first.count, index, size);
        if (++first.next == first.count) {
            pendingBytes_ -= first.length;
            pending_.pop_front();
        }
    }
    inFlight_.push_back(std::move(frame));
    return inFlight_.back().get();
}

bool SendQueue::fragmentSent(const MessageFrame* frame) {
    std::unique_lock<std::shared_mutex> hold(lock_);
    auto it = std::find_if(inFlight_.begin(), inFlight_.end(),
                           [&](const auto& held) { return held.get() == frame; });
    if (it == inFlight_.end()) return false;
    if (spare_.size() < kSpareFrames) spare_.push_back(std::move(*it));
    inFlight_.erase(it);
    return true;
}

bool SendQueue::isEmpty() const {
    std::shared_lock<std::shared_mutex> hold(lock_);
    return pending_.empty();
}

size_t SendQueue::pendingBytes() const {
    std::shared_lock<std::shared_mutex> hold(lock_);
    return pendingBytes_;
}

void SendQueue::dropFirst() {
    std::unique_lock<std::shared_mutex> hold(lock_);
    if (pending_.empty()) return;
    Pending& first = pending_.front();
    pendingBytes_ -= first.length;
    pending_.pop_front();
}

void SendQueue::dropPending() {
    std::unique_lock<std::shared_mutex> hold(lock_);
    pending_.clear();
    pendingBytes_ = 0;
}

int32_t SendQueue::nextId() const {
    std::shared_lock<std::shared_mutex> hold(lock_);
    return nextId_;
}

void SendQueue::setNextId(int32_t id) {
    std::unique_lock<std::shared_mutex> hold(lock_);
    nextId_ = id;
}

}  // namespace kiv::net
