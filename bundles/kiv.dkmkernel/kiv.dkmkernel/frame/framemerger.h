#pragma once
// The merge state of the variable manager: turns the queued sample vectors into one evaluation
// frame per round of vectors (each variable's latest value) and data frames, one per distinct
// sample time. Data frames leave in strictly increasing time order, from the smallest pending
// sample time; a sample older than the last frame sent joins the next frame. Empty frames are
// never sent. A round gives every variable without unread samples its next vector: from the
// read blocks handed over (oldest first), else from its queue.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kiv.dkmkernel/frame/readblock.h"
#include "kiv.dkmkernel/frame/variablevector.h"
#include "kiv/base/datetime.h"

namespace kiv::dkmkernel {

class FrameSink;
class VariableQueue;

class FrameMerger {
public:
    // Spare read blocks kept beyond this many are dropped.
    static constexpr std::size_t kSpareBlocks = 4;

    explicit FrameMerger(FrameSink& sink) : sink_(sink) {}

    void setFieldCount(int count) { fieldCount_ = count; }
    // The time the sample offsets count from.
    void setBaseTime(const DateTime& time) { baseTime_ = time; }
    // A cleared flag ends a pass early.
    void setRunning(bool running) { running_ = running; }
    // One pass over the queues (in name order, the same list every pass) until none holds
    // samples; blocks and vectors are taken under `handOver`. With `queued`, the count the
    // queues share (VariableQueue::shareCount), the queues are looked into only while it is
    // not zero.
    void run(const std::vector<VariableQueue*>& queues, std::mutex& handOver,
             const std::size_t* queued = nullptr);
    // Drops the current vectors and blocks and forgets the last frame's time.
    void clear();

    // Under the hand-over lock: a read block for the next cycle (a spare, else a new one),
    // and a filled one handed over whole (an empty one goes back to the spares).
    std::unique_ptr<ReadBlock> takeSpareBlock();
    void handOver(std::unique_ptr<ReadBlock> block);

private:
    // A variable's place in a pass, small so that the passes over all slots read few lines: its
    // current vector and the oldest block vector waiting for it; the later ones wait in
    // later_, a current vector from the queue is held in owned_ (both by slot).
    struct Slot {
        IVariableVector* current = nullptr;
        BlockVector* first = nullptr;
        uint32_t later = 0;   // vectors waiting after `first`
        bool owned = false;   // current came from the queue
        bool listed = false;  // in the merger's list of slots with vectors waiting
    };
    struct Later {
        std::vector<BlockVector*> vectors;
        std::size_t head = 0;
    };
    // The time of the next data frame and how many vectors have a sample at it.
    struct NextFrame {
        void consider(int64_t next) {
            if (!any || next < time) {
                time = next;
                count = 0;
            }
            count += next == time ? 1 : 0;
            any = true;
        }
        bool any = false;
        int64_t time = 0;
        std::size_t count = 0;
    };
    // Gives every variable without unread samples its next vector that has samples; notes the
    // latest first sample time of the current vectors. The queues are looked into only while
    // `queued` (as run's) is null or not zero.
    void fillCurrent(const std::vector<VariableQueue*>& queues, const std::size_t* queued);
    // fillCurrent for one slot whose current vector has no samples left.
    void fillSlot(std::size_t i, VariableQueue* queue, bool fromQueue);
    // A vector read to its end leaves its slot.
    void finishNext(std::size_t i);
    // Hands the blocks that came in to their slots; blocks no longer used become spares. With
    // `direct`, a slot with no vector at all takes its first one as current at once.
    void takeBlocks(const std::vector<VariableQueue*>& queues, bool direct);
    // The slot's current vector counts into this round.
    void useCurrent(std::size_t i);
    void wait(std::size_t i, BlockVector* vector);
    // The oldest vector waiting in the slot, or null.
    BlockVector* nextWaiting(std::size_t i);
    void releaseCurrent(std::size_t i);
    void recycleBlock(std::unique_ptr<ReadBlock> block);
    // Sends the evaluation frame; answers the first data frame's time.
    NextFrame postEvaluationFrame();
    // Sends the data frames from `next` on; each pass over the vectors finds the next one.
    void exportFrames(NextFrame next);
    // A sample's time as sent: not before the first free time after the last frame.
    int64_t effective(int64_t time) const;
    int64_t frameTime(int64_t offset) const;

    FrameSink& sink_;
    // A slot's current vector while it has samples left, and the time of its next one: what
    // the passes over frames read, side by side.
    struct Next {
        IVariableVector* vector = nullptr;
        int64_t time = 0;
    };
    // By the queue's position in the queue list.
    std::vector<Slot> slots_;
    std::vector<Later> later_;
    std::vector<std::unique_ptr<IVariableVector>> owned_;
    std::vector<Next> next_;
    // The entries of next_ with a vector.
    std::size_t withNext_ = 0;
    // The slots with vectors waiting (each once), and the same after a round: with no vector
    // left to read and none queued, only these are looked at for the next round.
    std::vector<std::size_t> waiting_;
    std::vector<std::size_t> stillWaiting_;
    std::size_t live_ = 0;
    int64_t latestFirst_ = 0;
    std::atomic<bool> running_{false};
    int fieldCount_ = 0;
    DateTime baseTime_{0};
    bool exported_ = false;
    int64_t lastExported_ = 0;
    std::vector<std::unique_ptr<ReadBlock>> incoming_;
    std::vector<std::unique_ptr<ReadBlock>> held_;  // some of their vectors still in use
    std::vector<std::unique_ptr<ReadBlock>> spares_;
};

}  // namespace kiv::dkmkernel
