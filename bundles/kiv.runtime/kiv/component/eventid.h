#pragma once
// The id of a signal or notification: the event's id text and its argument mask.

#include <atomic>
#include <cstdint>
#include <string>

#include "kivcommon/api.h"

namespace kiv {

// A fresh stamp for an event id, never 0 and never handed out twice.
KIV_API std::uint64_t takeEventIdStamp();

// Names one event; two ids are the same event only when both texts are equal.
class EventId {
public:
    EventId() = default;
    EventId(const char* name, const char* mask) : name_(name), mask_(mask) {}
    EventId(const std::string& name, const std::string& mask) : name_(name), mask_(mask) {}
    EventId(const EventId& other)
        : name_(other.name_),
          mask_(other.mask_),
          stamp_(other.stamp_.load(std::memory_order_relaxed)) {}
    void operator=(const EventId& other) {
        name_ = other.name_;
        mask_ = other.mask_;
        stamp_.store(other.stamp_.load(std::memory_order_relaxed), std::memory_order_relaxed);
    }

    const std::string& name() const { return name_; }
    const std::string& mask() const { return mask_; }

    bool is(const EventId& other) const { return is(other.name_, other.mask_); }
    bool is(const std::string& name, const std::string& mask) const {
        return name_ == name && mask_ == mask;
    }

    // A number standing for these texts: ids with equal stamps have equal texts (copies share
    // the stamp), so a table may remember what it found for a stamp. Taken on first use.
    std::uint64_t stamp() const {
        std::uint64_t stamp = stamp_.load(std::memory_order_relaxed);
        if (stamp != 0) return stamp;
        const std::uint64_t fresh = takeEventIdStamp();
        return stamp_.compare_exchange_strong(stamp, fresh, std::memory_order_relaxed) ? fresh
                                                                                       : stamp;
    }

private:
    std::string name_;
    std::string mask_;
    mutable std::atomic<std::uint64_t> stamp_{0};
};

}  // namespace kiv
