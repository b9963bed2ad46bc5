/*
 * Merges the sample vectors of many variables into frames by time and posts them to a sink. Each
 * queue has a slot of the same index, whose current vector comes from a handed-over block or,
 * failing that, from the queue. A pass of `run` fills the slots, posts an evaluation frame from
 * the current vectors, then posts data frames until they are read out; passes repeat until no slot
 * has a vector or `running_` is false. The arrays slots_, later_, owned_ and next_ share the slot
 * index, and withNext_ has to equal the number of filled next_ entries.
 */
#include "kiv.dkmkernel/frame/framemerger.h"

#include <algorithm>
#include <limits>

#include "kiv.dkmkernel/frame/framesink.h"
#include "kiv.dkmkernel/frame/readblock.h"
#include "kiv.dkmkernel/frame/variablequeue.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmkernel/kernellog.h"

namespace kiv::dkmkernel {

namespace {

constexpr const char* kMergerUnit = "ModelVariableManager";

}  // namespace

// Also forgets the last exported time, so later frames may start at an earlier time again. The
// spare blocks are kept.
void FrameMerger::clear() {
    slots_.clear();
    later_.clear();
    owned_.clear();
    next_.clear();
    withNext_ = 0;
    waiting_.clear();
    for (auto& block : held_) recycleBlock(std::move(block));
    held_.clear();
    for (auto& block : incoming_) recycleBlock(std::move(block));
    incoming_.clear();
    live_ = 0;
    exported_ = false;
    lastExported_ = 0;
}

std::unique_ptr<ReadBlock> FrameMerger::takeSpareBlock() {
    if (spares_.empty()) return std::make_unique<ReadBlock>();
    std::unique_ptr<ReadBlock> block = std::move(spares_.back());
    spares_.pop_back();
    return block;
}

void FrameMerger::handOver(std::unique_ptr<ReadBlock> block) {
    if (block->isEmpty()) {
        recycleBlock(std::move(block));
    } else {
        incoming_.push_back(std::move(block));
    }
}

void FrameMerger::recycleBlock(std::unique_ptr<ReadBlock> block) {
    if (!block) return;
    block->clear();
    // Once kSpareBlocks are stored, the block is destroyed on return, which bounds the memory kept
    // idle.
    if (spares_.size() < kSpareBlocks) spares_.push_back(std::move(block));
}

void FrameMerger::run(const std::vector<VariableQueue*>& queues, std::mutex& handOver,
                      const std::size_t* queued) {
    while (running_) {
        {
            // The mutex covers only the taking of blocks and queued vectors; frames are built and
            // posted after its release, so the sink's work does not hold it.
            std::lock_guard<std::mutex> hold(handOver);
            fillCurrent(queues, queued);
        }
        if (live_ == 0) return;
        // The argument is evaluated first, so the evaluation frame leaves before the data frames
        // of the pass.
        exportFrames(postEvaluationFrame());
    }
}

void FrameMerger::takeBlocks(const std::vector<VariableQueue*>& queues, bool direct) {
    for (std::unique_ptr<ReadBlock>& block : incoming_) {
        std::size_t users = 0;
        std::size_t next = 0;  // the read cycle goes in name order, as the queues do
        block->forEachVector([&](BlockVector& vector, VariableQueue* queue) {
            // Tries the slot after the previous match before asking the queue. With queues A, B, C
            // and a block holding A and C, A matches at 0, the guess 1 is B, so C's own slot 2 is
            // taken and checked. A vector whose queue is not in the list is skipped.
            std::size_t slot = next;
            if (slot >= queues.size() || queues[slot] != queue) {
                slot = queue != nullptr ? static_cast<std::size_t>(queue->slot()) : queues.size();
                if (slot >= queues.size() || queues[slot] != queue) return;
            }
            next = slot + 1;
            if (vector.isEmpty()) return;  // nothing to merge
            // Counts only vectors that reach a slot or its wait list, as each of these is paired
            // with one releaseUser in releaseCurrent. Counting a skipped one would keep the block
            // in use.
            ++users;
            Slot& at = slots_[slot];
            if (direct && at.current == nullptr && at.first == nullptr) {
                at.current = &vector;
                useCurrent(slot);
                return;
            }
            wait(slot, &vector);
            if (!at.listed) {
                at.listed = true;
                waiting_.push_back(slot);
            }
        });
        block->setUsers(users);
        held_.push_back(std::move(block));
    }
    incoming_.clear();
}

void FrameMerger::wait(std::size_t i, BlockVector* vector) {
    // First in, first out: with A, B and C waiting, `first` is A and later_ holds B and C. Taking
    // A moves B into `first` and the head to 1; taking B moves C up, and the drained list is
    // cleared with its head back at 0.
    Slot& slot = slots_[i];
    if (slot.first == nullptr) {
        slot.first = vector;
    } else {
        later_[i].vectors.push_back(vector);
        ++slot.later;
    }
}

BlockVector* FrameMerger::nextWaiting(std::size_t i) {
    Slot& slot = slots_[i];
    BlockVector* taken = slot.first;
    slot.first = nullptr;
    if (slot.later > 0) {
        Later& later = later_[i];
        slot.first = later.vectors[later.head++];
        if (--slot.later == 0) {
            later.vectors.clear();
            later.head = 0;
        }
    }
    return taken;
}

void FrameMerger::releaseCurrent(std::size_t i) {
    Slot& slot = slots_[i];
    if (slot.current == nullptr) return;
    if (slot.owned) {
        owned_[i].reset();
        slot.owned = false;
    } else {
        // A current vector not owned by the slot came from a block, which is what makes the cast
        // valid.
        static_cast<BlockVector*>(slot.current)->block()->releaseUser();
    }
    slot.current = nullptr;
}

void FrameMerger::fillSlot(std::size_t i, VariableQueue* queue, bool fromQueue) {
    Slot& slot = slots_[i];
    releaseCurrent(i);
    slot.current = nextWaiting(i);  // takeBlocks lets no empty vector wait
    if (slot.current == nullptr && fromQueue) {
        std::unique_ptr<IVariableVector>& owned = owned_[i];
        // Empty vectors are discarded until one has samples or the queue returns null.
        do {
            owned = queue->pop();
        } while (owned && owned->isEmpty());
        slot.current = owned.get();
        slot.owned = owned != nullptr;
    }
    if (slot.current != nullptr) useCurrent(i);
}

void FrameMerger::useCurrent(std::size_t i) {
    IVariableVector* current = slots_[i].current;
    ++live_;
    int64_t first = 0;
    if (current->firstTime(first)) latestFirst_ = std::max(latestFirst_, first);
    if (current->hasNext()) {
        next_[i] = {current, current->nextTime()};
        ++withNext_;
    }
}

void FrameMerger::fillCurrent(const std::vector<VariableQueue*>& queues,
                              const std::size_t* queued) {
    slots_.resize(queues.size());
    later_.resize(queues.size());
    owned_.resize(queues.size());
    next_.resize(queues.size());
    // Reset before takeBlocks, which on the direct path already counts vectors and raises
    // latestFirst_ through useCurrent.
    live_ = 0;
    latestFirst_ = std::numeric_limits<int64_t>::min();
    // Without a counter the queues are always asked.
    const bool fromQueues = queued == nullptr || *queued > 0;
    // Every vector was read to its end and left its slot (none has samples left), and no
    // queue holds one: only slots with vectors waiting need a look.
    const bool onlyWaiting = withNext_ == 0 && !fromQueues;
    takeBlocks(queues, onlyWaiting);
    for (std::size_t i : waiting_) slots_[i].listed = false;
    stillWaiting_.clear();
    if (onlyWaiting) {
        for (std::size_t i : waiting_) {
            // A slot that took its current vector from a block just now keeps the rest waiting.
            if (slots_[i].current == nullptr) fillSlot(i, queues[i], false);
            if (slots_[i].first != nullptr) stillWaiting_.push_back(i);
        }
    } else {
        for (std::size_t i = 0; i < queues.size(); ++i) {
            // A vector can be left half read when `running_` went false; it is counted again and
            // goes on from its position.
            if (next_[i].vector != nullptr) {  // the current one has samples left
                ++live_;
                int64_t first = 0;
                if (slots_[i].current->firstTime(first)) {
                    latestFirst_ = std::max(latestFirst_, first);
                }
            } else {
                fillSlot(i, queues[i], fromQueues);
            }
            if (slots_[i].first != nullptr) stillWaiting_.push_back(i);
        }
    }
    for (std::size_t i : stillWaiting_) slots_[i].listed = true;
    waiting_.swap(stillWaiting_);
    // Packs the blocks still in use to the front in their order, then cuts off the emptied tail.
    auto unused = held_.begin();
    for (auto& block : held_) {
        if (block->isUsed()) {
            *unused++ = std::move(block);
        } else {
            recycleBlock(std::move(block));
        }
    }
    held_.erase(unused, held_.end());
}

void FrameMerger::finishNext(std::size_t i) {
    // Cleared before the release, which may destroy the vector this entry points to.
    next_[i] = Next{};
    --withNext_;
    releaseCurrent(i);
}

FrameMerger::NextFrame FrameMerger::postEvaluationFrame() {
    NextFrame next;
    // The frame carries the latest of the current vectors' first times, not the time of the last
    // values it takes.
    auto frame = std::make_unique<FrameObject>(frameTime(latestFirst_), fieldCount_);
    frame->reserveFields(live_);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        IVariableVector* vector = slots_[i].current;
        if (vector == nullptr) continue;
        vector->takeLast(*frame);
        if (next_[i].vector != nullptr) next.consider(effective(next_[i].time));
    }
    if (!frame->isEmpty()) sink_.postEvaluationFrame(frame.release());
    return next;
}

// Keeps exported times rising. After a frame at 120, late samples at 100 and 118 both become 121
// and can share a frame, while 125 stays as it is. Before the first export the time is unchanged.
int64_t FrameMerger::effective(int64_t time) const {
    return exported_ && time <= lastExported_ ? lastExported_ + 1 : time;
}

// The merge compares offsets only; the base time is added just for the frame's stamp.
int64_t FrameMerger::frameTime(int64_t offset) const {
    return baseTime_.add(offset).value();
}

void FrameMerger::exportFrames(NextFrame next) {
    while (running_ && next.any) {
        const int64_t t = next.time;
        auto frame = std::make_unique<FrameObject>(frameTime(t), fieldCount_);
        frame->reserveFields(next.count);
        // The frame after this one: its times as effective() gives them once t is sent.
        NextFrame after;
        bool moved = false;
        for (std::size_t i = 0; i < next_.size(); ++i) {
            Next& at = next_[i];
            IVariableVector* vector = at.vector;
            if (vector == nullptr) continue;
            // Compares the adjusted time, since a late sample's own time never equals t.
            if (effective(at.time) == t) {
                const std::size_t before = vector->position();
                vector->takeNext(*frame);
                moved = moved || vector->position() != before;
                if (!vector->hasNext()) {
                    // May destroy the vector, so it must not be touched after this call.
                    finishNext(i);
                    continue;
                }
                at.time = vector->nextTime();
            }
            // If the next sample is still stamped 100 after the frame at 100, it is considered at
            // 101; in the next round effective(100) also gives 101, so the comparison matches.
            after.consider(at.time <= t ? t + 1 : at.time);
        }
        // The unsent frame is discarded and the last exported time stays; `run` can then go on
        // with vectors still waiting.
        if (!moved) {
            // No vector moves on: drop them rather than spin on the same time.
            for (std::size_t i = 0; i < slots_.size(); ++i) releaseCurrent(i);
            std::fill(next_.begin(), next_.end(), Next{});
            withNext_ = 0;
            live_ = 0;
            logKernel(kExportCacheChannel, 3, kMergerUnit, __LINE__,
                      L"合并帧异常，缓存数据不能正常清空");
            return;
        }
        // The time counts as used even when the frame is empty and not posted, in line with the t
        // + 1 considered above.
        exported_ = true;
        lastExported_ = t;
        if (!frame->isEmpty()) sink_.postDataFrame(frame.release());
        next = after;
    }
}

}  // namespace kiv::dkmkernel
