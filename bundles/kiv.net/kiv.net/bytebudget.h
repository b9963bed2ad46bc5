#pragma once
// A number of bytes that several holders draw on together (the unfinished messages of all
// connections of one server). Taking past the limit is refused; safe on any thread.

#include <atomic>
#include <cstddef>

namespace kiv::net {

class ByteBudget {
public:
    explicit ByteBudget(size_t limit) : limit_(limit) {}

    // Takes `bytes`; false, taking nothing, when they would pass the limit.
    bool take(size_t bytes);
    void give(size_t bytes) { used_.fetch_sub(bytes); }
    size_t used() const { return used_.load(); }
    size_t limit() const { return limit_; }

private:
    const size_t limit_;
    std::atomic<size_t> used_{0};
};

}  // namespace kiv::net
