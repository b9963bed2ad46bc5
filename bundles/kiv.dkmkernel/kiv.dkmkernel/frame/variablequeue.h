#pragma once
// The queue of one I/O variable's sample vectors, between the read thread and the merger.

#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "kiv.dkmkernel/frame/variablevector.h"

namespace kiv::dkmkernel {

class VariableQueue {
public:
    explicit VariableQueue(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void push(std::unique_ptr<IVariableVector> vector) {
        std::lock_guard<std::mutex> hold(lock_);
        vectors_.push_back(std::move(vector));
    }
    // The front vector, or null when empty.
    std::unique_ptr<IVariableVector> pop() {
        std::lock_guard<std::mutex> hold(lock_);
        if (vectors_.empty()) return nullptr;
        std::unique_ptr<IVariableVector> front = std::move(vectors_.front());
        vectors_.pop_front();
        return front;
    }
    std::size_t count() const {
        std::lock_guard<std::mutex> hold(lock_);
        return vectors_.size();
    }
    void clear() {
        std::lock_guard<std::mutex> hold(lock_);
        vectors_.clear();
    }

private:
    std::string name_;
    mutable std::mutex lock_;
    std::deque<std::unique_ptr<IVariableVector>> vectors_;
};

}  // namespace kiv::dkmkernel
