#pragma once
// One sample channel of an I/O variable: producers append to `pending`, a cycle swaps it into
// `batch` for the consumer. The busy flags keep a swap away from an open producer or consumer
// bracket; every append and every swap holds the channel's lock (one lock shared by all
// variables of an I/O control and direction).

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

namespace kiv::dkmkernel::io {

// The time of a producer that gives no time stamp.
constexpr int64_t NO_TIME = std::numeric_limits<int64_t>::min();
// The time of a write queued without a time.
constexpr int64_t kUntimedWrite = -1;

template <class T>
struct IoSample {
    int64_t time = 0;
    T value{};
    int aux1 = 0;
    int aux2 = 0;
};

enum SwapResult : int {
    kSwapEmpty = 0,  // nothing pending (or the channel is disabled)
    kSwapDone = 1,
    kSwapBusy = 2,  // a bracket is open
};

// Counts and flags of a channel for a diagnostic line.
struct ChannelState {
    int pending;
    int producerBusy;
    int batch;
    int consumerBusy;
};

template <class T>
class IoChannel {
public:
    bool isEnabled() const { return enabled_.load() != 0; }
    void setEnabled(bool on) { enabled_ = on ? 1 : 0; }
    int depth() const { return depth_; }
    // At least 1.
    void setDepth(int depth) { depth_ = std::max(depth, 1); }

    // Appends to pending, keeping the newest `depth` samples; false when disabled.
    bool push(std::mutex& lock, IoSample<T> sample) {
        if (!isEnabled()) return false;
        std::lock_guard<std::mutex> hold(lock);
        if (static_cast<int>(pending_.size()) < depth_) {
            pending_.push_back(std::move(sample));
        } else {
            std::move(pending_.begin() + 1, pending_.end(), pending_.begin());
            pending_.back() = std::move(sample);
        }
        return true;
    }

    // Opens the producer (consumer) bracket; false when disabled. `now` dates the bracket.
    bool markProducing(std::mutex& lock, int64_t now) {
        if (!isEnabled()) return false;
        std::lock_guard<std::mutex> hold(lock);
        producerSince_ = now;
        producerBusy_.exchange(1);
        return true;
    }
    bool markConsuming(std::mutex& lock) {
        if (!isEnabled()) return false;
        std::lock_guard<std::mutex> hold(lock);
        consumerBusy_.exchange(1);
        return true;
    }
    // Closes a bracket; the flag's previous value.
    int endProducing() { return producerBusy_.exchange(0); }
    int endConsuming() {
        batch_.clear();
        return consumerBusy_.exchange(0);
    }

    int swap(std::mutex& lock) {
        if (!isEnabled()) return kSwapEmpty;
        std::lock_guard<std::mutex> hold(lock);
        if (producerBusy_.load() != 0 || consumerBusy_.load() != 0) return kSwapBusy;
        if (pending_.empty()) return kSwapEmpty;
        pending_.swap(batch_);
        pending_.clear();
        return kSwapDone;
    }

    // Closes a producer bracket opened before `since` and still open; true when it did.
    bool closeProducerOpenedBefore(std::mutex& lock, int64_t since) {
        std::lock_guard<std::mutex> hold(lock);
        if (producerBusy_.load() == 0 || consumerBusy_.load() != 0 || producerSince_ >= since) {
            return false;
        }
        producerBusy_ = 0;
        return true;
    }

    void clearPending(std::mutex& lock) {
        std::lock_guard<std::mutex> hold(lock);
        pending_.clear();
    }

    ChannelState state(std::mutex& lock) const {
        std::lock_guard<std::mutex> hold(lock);
        return {static_cast<int>(pending_.size()), producerBusy_.load(),
                static_cast<int>(batch_.size()), consumerBusy_.load()};
    }

    bool producerBusy() const { return producerBusy_.load() != 0; }
    bool consumerBusy() const { return consumerBusy_.load() != 0; }
    // The consumer's samples: valid between the swap that filled them and endConsuming.
    std::vector<IoSample<T>>& batch() { return batch_; }
    // For inspection under the channel's lock (tests, diagnostics).
    const std::vector<IoSample<T>>& pending() const { return pending_; }

private:
    std::atomic<int> producerBusy_{0};
    std::vector<IoSample<T>> pending_;
    std::atomic<int> consumerBusy_{0};
    std::vector<IoSample<T>> batch_;
    std::atomic<int> enabled_{1};
    int depth_ = 1;
    int64_t producerSince_ = 0;
};

}  // namespace kiv::dkmkernel::io
