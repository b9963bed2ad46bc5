#include "kiv.net/fragmentbuffer.h"

#include <cstring>
#include <mutex>
#include <new>

#include "kiv/base/bytearray.h"

namespace kiv::net {

FragmentBuffer::~FragmentBuffer() {
    if (budget_) budget_->give(charged_);
}

FragmentBuffer::Outcome FragmentBuffer::append(const MessageFrame& frame) {
    std::unique_lock<std::shared_mutex> hold(lock_);
    bool fits = validCount(frame.count()) && frame.index() == held_;
    if (fits && held_ > 0) fits = frame.id() == id_ && frame.count() == count_;
    if (!fits) {
        clearLocked();
        return Outcome::Refused;
    }
    if (budget_) {
        if (!budget_->take(frame.length())) {
            clearLocked();
            return Outcome::OverBudget;
        }
        charged_ += frame.length();
    }
    try {
        bodies_.insert(bodies_.end(), frame.body(), frame.body() + frame.length());
    } catch (const std::bad_alloc&) {
        clearLocked();
        return Outcome::OutOfMemory;
    }
    id_ = frame.id();
    count_ = frame.count();
    ++held_;
    return held_ == static_cast<uint32_t>(count_) ? Outcome::Complete : Outcome::Held;
}

bool FragmentBuffer::isComplete() const {
    std::shared_lock<std::shared_mutex> hold(lock_);
    return held_ > 0 && held_ == static_cast<uint32_t>(count_);
}

bool FragmentBuffer::assemble(ByteArray& out) {
    std::unique_lock<std::shared_mutex> hold(lock_);
    bool done = false;
    try {
        out.clear();
        done = out.create(bodies_.data(), static_cast<unsigned>(bodies_.size())) || bodies_.empty();
        out.setPosition(0);
    } catch (const std::bad_alloc&) {
        done = false;
    }
    clearLocked();
    return done;
}

void FragmentBuffer::clear() {
    std::unique_lock<std::shared_mutex> hold(lock_);
    clearLocked();
}

void FragmentBuffer::clearLocked() {
    held_ = 0;
    count_ = 0;
    id_ = 0;
    // A large message's room goes too: only what is held counts against the budget.
    if (bodies_.capacity() > kKeptCapacity) {
        std::vector<unsigned char>().swap(bodies_);
    } else {
        bodies_.clear();
    }
    if (budget_) budget_->give(charged_);
    charged_ = 0;
}

size_t FragmentBuffer::heldCount() const {
    std::shared_lock<std::shared_mutex> hold(lock_);
    return held_;
}

}  // namespace kiv::net
