#pragma once
// One sample channel of an I/O variable: producers append to `pending`, a cycle swaps it into
// `batch` for the consumer, or takes it out into the cycle's own samples. The busy marks keep a
// swap away from an open producer or consumer bracket. No lock is shared between variables:
// each channel claims its own pending samples for the length of one append or swap (an atomic
// flag, never held across a call out), and the two buffers keep their capacity from cycle to
// cycle.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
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

// Holds a channel's claim on its pending samples for one scope; waits while another thread
// holds it (an append or a swap: a few instructions).
class PendingClaim {
public:
    explicit PendingClaim(std::atomic<bool>& claim) : claim_(claim) {
        while (claim_.exchange(true, std::memory_order_acquire)) {
            while (claim_.load(std::memory_order_relaxed)) std::this_thread::yield();
        }
    }
    ~PendingClaim() { claim_.store(false, std::memory_order_release); }
    PendingClaim(const PendingClaim&) = delete;
    PendingClaim& operator=(const PendingClaim&) = delete;

private:
    std::atomic<bool>& claim_;
};

// All a cycle touches of a channel on one cache line.
template <class T>
class alignas(64) IoChannel {
public:
    bool isEnabled() const { return enabled_.load(); }
    void setEnabled(bool on) { enabled_ = on; }
    int depth() const { return depth_; }
    // At least 1.
    void setDepth(int depth) { depth_ = std::max(depth, 1); }

    // Appends to pending, keeping the newest `depth` samples; false when disabled.
    bool push(IoSample<T> sample) {
        return push(sample.time, std::move(sample.value), sample.aux1, sample.aux2);
    }
    // The same, the sample written in place (a sample built aside and copied in stalls on its
    // own stores).
    bool push(int64_t time, T value, int aux1, int aux2) {
        if (!isEnabled()) return false;
        PendingClaim claim(claim_);
        IoSample<T>* sample;
        if (static_cast<int>(pending_.size()) < depth_) {
            sample = &pending_.emplace_back();
        } else {
            std::move(pending_.begin() + 1, pending_.end(), pending_.begin());
            sample = &pending_.back();
        }
        sample->time = time;
        sample->value = std::move(value);
        sample->aux1 = aux1;
        sample->aux2 = aux2;
        return true;
    }

    // Opens the producer (consumer) bracket; false when disabled. `now` dates the bracket.
    bool markProducing(int64_t now) {
        if (!isEnabled()) return false;
        // Seen by a swap through the claim it takes after this, or the append comes after it.
        producerSince_.store(now == kNoBracket ? now + 1 : now, std::memory_order_release);
        return true;
    }
    bool markConsuming() {
        if (!isEnabled()) return false;
        consumerBusy_.exchange(true);
        return true;
    }
    // Closes a bracket. Only the producer closes its bracket (or a cycle a stale one, which ends
    // it alike): a store, no exchange; a swap that sees it closed sees the samples appended before.
    void endProducing() { producerSince_.store(kNoBracket, std::memory_order_release); }
    int endConsuming() {
        batch_.clear();
        return consumerBusy_.exchange(false) ? 1 : 0;
    }

    int swap() {
        return takeWith([this] { pending_.swap(batch_); });
    }

    // The swap without the batch: appends pending to `into` and empties it; the same answers.
    int takePending(std::vector<IoSample<T>>& into) {
        return takeWith([this, &into] {
            for (IoSample<T>& sample : pending_) into.push_back(std::move(sample));
        });
    }

    // Closes a producer bracket opened before `since` and still open; true when it did.
    bool closeProducerOpenedBefore(int64_t since) {
        int64_t opened = producerSince_.load();
        if (opened == kNoBracket || consumerBusy_.load() || opened >= since) return false;
        // Only the bracket seen here: one opened again meanwhile stays open.
        return producerSince_.compare_exchange_strong(opened, kNoBracket);
    }

    void clearPending() {
        PendingClaim claim(claim_);
        pending_.clear();
    }

    ChannelState state() const {
        PendingClaim claim(claim_);
        return {static_cast<int>(pending_.size()), producerBusy() ? 1 : 0,
                static_cast<int>(batch_.size()), consumerBusy_.load() ? 1 : 0};
    }

    bool producerBusy() const { return producerSince_.load() != kNoBracket; }
    bool consumerBusy() const { return consumerBusy_.load(); }
    // The consumer's samples: valid between the swap that filled them and endConsuming.
    std::vector<IoSample<T>>& batch() { return batch_; }
    // For inspection while no producer runs (tests, diagnostics).
    const std::vector<IoSample<T>>& pending() const { return pending_; }

private:
    // The gate of a swap: `take` moves the pending samples out, under the claim, only while
    // no bracket is open; pending is empty afterwards.
    template <class Take>
    int takeWith(Take take) {
        if (!isEnabled()) return kSwapEmpty;
        PendingClaim claim(claim_);
        // A producer opening its bracket after this check appends after the swap.
        if (producerSince_.load() != kNoBracket || consumerBusy_.load()) return kSwapBusy;
        if (pending_.empty()) return kSwapEmpty;
        take();
        pending_.clear();
        return kSwapDone;
    }

    // The open time of a producer bracket; this value while none is open.
    static constexpr int64_t kNoBracket = std::numeric_limits<int64_t>::min();

    std::atomic<int64_t> producerSince_{kNoBracket};
    std::vector<IoSample<T>> pending_;
    std::vector<IoSample<T>> batch_;
    int depth_ = 1;
    mutable std::atomic<bool> claim_{false};
    std::atomic<bool> consumerBusy_{false};
    std::atomic<bool> enabled_{true};
};

static_assert(sizeof(IoChannel<double>) == 64 && sizeof(IoChannel<std::string>) == 64,
              "a channel fills one cache line");

}  // namespace kiv::dkmkernel::io
