#pragma once
// The queue of one I/O variable's sample vectors, between the read thread and the merger, and
// the vectors the merger is done with, kept for the read thread to fill again. It has no lock
// of its own: the variable manager's hand-over lock serialises the read thread and the merger
// (other users touch it only while no merge runs).

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kiv.dkmkernel/frame/variablevector.h"

namespace kiv::dkmkernel {

class VariableQueue {
public:
    // Spent vectors kept beyond this many are dropped.
    static constexpr std::size_t kSpareLimit = 4;

    explicit VariableQueue(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void push(std::unique_ptr<IVariableVector> vector) {
        if (count_ == ring_.size()) grow();
        ring_[(head_ + count_) % ring_.size()] = std::move(vector);
        ++count_;
    }
    // The front vector, or null when empty.
    std::unique_ptr<IVariableVector> pop() {
        if (count_ == 0) return nullptr;
        std::unique_ptr<IVariableVector> front = std::move(ring_[head_]);
        head_ = (head_ + 1) % ring_.size();
        --count_;
        return front;
    }
    std::size_t count() const { return count_; }
    void clear() {
        while (count_ > 0) pop();
        head_ = 0;
    }

    // A vector the merger is done with; only reusable ones are kept, up to the limit.
    void recycle(std::unique_ptr<IVariableVector> vector) {
        if (vector && vector->isReusable() && spares_.size() < kSpareLimit) {
            spares_.push_back(std::move(vector));
        }
    }
    // A kept vector (last in, first out), or null.
    std::unique_ptr<IVariableVector> takeSpare() {
        if (spares_.empty()) return nullptr;
        std::unique_ptr<IVariableVector> spare = std::move(spares_.back());
        spares_.pop_back();
        return spare;
    }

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
    std::vector<std::unique_ptr<IVariableVector>> spares_;
};

}  // namespace kiv::dkmkernel
