#pragma once
// The id of a signal or notification: the event's id text and its argument mask.

#include <string>

namespace kiv {

// Names one event; two ids are the same event only when both texts are equal.
class EventId {
public:
    EventId() = default;
    EventId(const char* name, const char* mask) : name_(name), mask_(mask) {}
    EventId(const std::string& name, const std::string& mask) : name_(name), mask_(mask) {}
    EventId(const EventId& other) = default;
    void operator=(const EventId& other) {
        name_ = other.name_;
        mask_ = other.mask_;
    }

    const std::string& name() const { return name_; }
    const std::string& mask() const { return mask_; }

    bool is(const EventId& other) const { return is(other.name_, other.mask_); }
    bool is(const std::string& name, const std::string& mask) const {
        return name_ == name && mask_ == mask;
    }

private:
    std::string name_;
    std::string mask_;
};

}  // namespace kiv
