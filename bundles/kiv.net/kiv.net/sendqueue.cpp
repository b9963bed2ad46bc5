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
    const auto count = static_cast<int32_t>((static_cast<uint64_t>(length) + body - 1) / body);
    std::unique_lock<std::shared_mutex> hold(lock_);
    const int32_t id = nextId_;
    nextId_ = id >= kLastId ? 0 : id + 1;
    for (int32_t i = 0; i < count; ++i) {
        auto frame = newFrame();
        const unsigned start = static_cast<unsigned>(i) * body;
        const unsigned size = std::min(length - start, body);
        std::memcpy(frame->body(), bytes + start, size);
        frame->setHeader(id, FRAME_DATA, count, static_cast<uint32_t>(i), size);
        pending_.push_back(std::move(frame));
    }
    return id;
}

std::unique_ptr<MessageFrame> SendQueue::newFrame() {
    if (spare_.empty()) return std::make_unique<MessageFrame>();
    std::unique_ptr<MessageFrame> frame = std::move(spare_.back());
    spare_.pop_back();
    return frame;
}

void SendQueue::addControl(uint16_t type, const unsigned char* body, uint32_t length) {
    auto frame = std::make_unique<MessageFrame>();
    frame->setControl(type, body, length);
    std::unique_lock<std::shared_mutex> hold(lock_);
    pending_.push_back(std::move(frame));
}

MessageFrame* SendQueue::takeNext() {
    std::unique_lock<std::shared_mutex> hold(lock_);
    if (pending_.empty()) return nullptr;
    inFlight_.push_back(std::move(pending_.front()));
    pending_.pop_front();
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

void SendQueue::dropFirst() {
    std::unique_lock<std::shared_mutex> hold(lock_);
    if (!pending_.empty()) pending_.pop_front();
}

void SendQueue::dropPending() {
    std::unique_lock<std::shared_mutex> hold(lock_);
    pending_.clear();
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
