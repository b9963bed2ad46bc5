#pragma once
// The queue of one I/O variable's sample vectors handed to the merger one by one (the read
// cycle hands its samples over in read blocks instead). It has no lock of its own: the
// variable manager's hand-over lock serialises its users, or they touch it while no merge runs.
// Queues of one set may share a count of the vectors they hold, so that the merger need not
// look into each one of them to know that all are empty.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kiv.dkmkernel/frame/variablevector.h"

namespace kiv::dkmkernel {

class VariableQueue {
public:
    explicit VariableQueue(std::string name) : name_(std::move(name)) {}
    ~VariableQueue() { clear(); }
    VariableQueue(const VariableQueue&) = delete;
    VariableQueue& operator=(const VariableQueue&) = delete;

    const std::string& name() const { return name_; }
    void push(std::unique_ptr<IVariableVector> vector) {
        if (count_ == ring_.size()) grow();
        ring_[(head_ + count_) % ring_.size()] = std::move(vector);
        ++count_;
        if (shared_ != nullptr) ++*shared_;
    }
    // The front vector, or null when empty.
    std::unique_ptr<IVariableVector> pop() {
        if (count_ == 0) return nullptr;
        std::unique_ptr<IVariableVector> front = std::move(ring_[head_]);
        head_ = (head_ + 1) % ring_.size();
        --count_;
        if (shared_ != nullptr) --*shared_;
        return front;
    }
    std::size_t count() const { return count_; }
    void clear() {
        while (count_ > 0) pop();
        head_ = 0;
    }

    // Counts this queue's vectors into `count` too (null: no longer); only while it is empty.
    void shareCount(std::size_t* count) { shared_ = count; }

    // The queue's position among the merger's slots (the variable manager's name order).
    int slot() const { return slot_; }
    void setSlot(int slot) { slot_ = slot; }

private:
    void grow() {
        std::vector<std::unique_ptr<IVariableVector>> larger(ring_.empty() ? 4 : 2 * ring_.size());
        for (std::size_t i = 0; i < count_; ++i) {
            larger[i] = std::move(ring_[(head_ + i) % ring_.size()]);
        }
        ring_.swap(larger);
        head_ = 0;
    }

    std::string name_;
    std::vector<std::unique_ptr<IVariableVector>> ring_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    int slot_ = -1;
    std::size_t* shared_ = nullptr;
};

}  // namespace kiv::dkmkernel
