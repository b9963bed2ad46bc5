#include "kiv.net/fragmentbuffer.h"

#include <cstring>
#include <mutex>
#include <new>

#include "kiv/base/bytearray.h"

namespace kiv::net {

FragmentBuffer::Outcome FragmentBuffer::append(const MessageFrame& frame) {
    std::unique_lock<std::shared_mutex> hold(lock_);
    bool fits = validCount(frame.count()) && frame.index() == held_.size();
    if (fits && !held_.empty()) {
        const MessageFrame& first = *held_.front();
        fits = frame.id() == first.id() && frame.count() == first.count();
    }
    if (!fits) {
        held_.clear();
        return Outcome::Refused;
    }
    auto copy = std::make_unique<MessageFrame>();
    std::memcpy(copy->data(), frame.data(), frame.wireSize());
    copy->decodeHeader();
    held_.push_back(std::move(copy));
    return held_.size() == static_cast<size_t>(held_.front()->count()) ? Outcome::Complete
                                                                       : Outcome::Held;
}

bool FragmentBuffer::isComplete() const {
    std::shared_lock<std::shared_mutex> hold(lock_);
    return !held_.empty() && static_cast<size_t>(held_.front()->count()) == held_.size();
}

bool FragmentBuffer::assemble(ByteArray& out) {
    std::unique_lock<std::shared_mutex> hold(lock_);
    size_t total = 0;
    for (const auto& frame : held_) total += frame->length();
    bool done = false;
    try {
        out.clear();
        if (out.resize(static_cast<unsigned>(total)) || total == 0) {
            size_t at = 0;
            for (const auto& frame : held_) {
                if (frame->length() > 0)
                    std::memcpy(out.getBuffer() + at, frame->body(), frame->length());
                at += frame->length();
            }
            out.setPosition(0);
            done = true;
        }
    } catch (const std::bad_alloc&) {
        done = false;
    }
    held_.clear();
    return done;
}

void FragmentBuffer::clear() {
    std::unique_lock<std::shared_mutex> hold(lock_);
    held_.clear();
}

size_t FragmentBuffer::heldCount() const {
    std::shared_lock<std::shared_mutex> hold(lock_);
    return held_.size();
}

}  // namespace kiv::net
