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

void FrameMerger::clear() {
    slots_.clear();
    next_.clear();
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
    if (spares_.size() < kSpareBlocks) spares_.push_back(std::move(block));
}

void FrameMerger::run(const std::vector<VariableQueue*>& queues, std::mutex& handOver,
                      const std::size_t* queued) {
    while (running_) {
        {
            std::lock_guard<std::mutex> hold(handOver);
            fillCurrent(queues, queued);
        }
        if (live_ == 0) return;
        exportFrames(postEvaluationFrame());
    }
}

void FrameMerger::takeBlocks(const std::vector<VariableQueue*>& queues) {
    for (std::unique_ptr<ReadBlock>& block : incoming_) {
        std::size_t users = 0;
        std::size_t next = 0;  // the read cycle goes in name order, as the queues do
        ReadBlock* from = block.get();
        block->forEachVector([&](IVariableVector& vector, VariableQueue* queue) {
            std::size_t slot = next;
            if (slot >= queues.size() || queues[slot] != queue) {
                slot = queue != nullptr ? static_cast<std::size_t>(queue->slot()) : queues.size();
                if (slot >= queues.size() || queues[slot] != queue) return;
            }
            next = slot + 1;
            slots_[slot].wait({&vector, from});
            ++users;
        });
        block->setUsers(users);
        held_.push_back(std::move(block));
    }
    incoming_.clear();
}

void FrameMerger::Slot::wait(Waiting next) {
    if (first.vector == nullptr && later.empty()) {
        first = next;
    } else {
        later.push_back(next);
    }
}

FrameMerger::Slot::Waiting FrameMerger::Slot::nextWaiting() {
    const Waiting taken = first;
    first = Waiting{};
    if (laterHead < later.size()) {
        first = later[laterHead++];
        if (laterHead == later.size()) {
            later.clear();
            laterHead = 0;
        }
    }
    return taken;
}

void FrameMerger::releaseCurrent(Slot& slot) {
    if (slot.block != nullptr) slot.block->releaseUser();
    slot.block = nullptr;
    slot.owned.reset();
    slot.current = nullptr;
}

void FrameMerger::fillCurrent(const std::vector<VariableQueue*>& queues,
                              const std::size_t* queued) {
    slots_.resize(queues.size());
    next_.resize(queues.size());
    takeBlocks(queues);
    live_ = 0;
    latestFirst_ = std::numeric_limits<int64_t>::min();
    for (std::size_t i = 0; i < queues.size(); ++i) {
        Slot& slot = slots_[i];
        int64_t first = 0;
        if (next_[i].vector != nullptr) {  // the current one has samples left
            ++live_;
            if (slot.current->firstTime(first)) latestFirst_ = std::max(latestFirst_, first);
            continue;
        }
        releaseCurrent(slot);
        while (slot.current == nullptr) {
            const Slot::Waiting next = slot.nextWaiting();
            if (next.vector == nullptr) break;
            if (next.vector->isEmpty()) {
                next.block->releaseUser();
            } else {
                slot.current = next.vector;
                slot.block = next.block;
            }
        }
        if (slot.current == nullptr && (queued == nullptr || *queued > 0)) {
            do {
                slot.owned = queues[i]->pop();
            } while (slot.owned && slot.owned->isEmpty());
            slot.current = slot.owned.get();
        }
        if (slot.current == nullptr) continue;
        ++live_;
        if (slot.current->firstTime(first)) latestFirst_ = std::max(latestFirst_, first);
        if (slot.current->hasNext()) next_[i] = {slot.current, slot.current->nextTime()};
    }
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

FrameMerger::NextFrame FrameMerger::postEvaluationFrame() {
    NextFrame next;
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

int64_t FrameMerger::effective(int64_t time) const {
    return exported_ && time <= lastExported_ ? lastExported_ + 1 : time;
}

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
        for (Next& at : next_) {
            IVariableVector* vector = at.vector;
            if (vector == nullptr) continue;
            if (effective(at.time) == t) {
                const std::size_t before = vector->position();
                vector->takeNext(*frame);
                moved = moved || vector->position() != before;
                if (!vector->hasNext()) {
                    at = Next{};
                    continue;
                }
                at.time = vector->nextTime();
            }
            after.consider(at.time <= t ? t + 1 : at.time);
        }
        if (!moved) {
            // No vector moves on: drop them rather than spin on the same time.
            for (Slot& slot : slots_) releaseCurrent(slot);
            std::fill(next_.begin(), next_.end(), Next{});
            live_ = 0;
            logKernel(kExportCacheChannel, 3, kMergerUnit, __LINE__,
                      L"合并帧异常，缓存数据不能正常清空");
            return;
        }
        exported_ = true;
        lastExported_ = t;
        if (!frame->isEmpty()) sink_.postDataFrame(frame.release());
        next = after;
    }
}

}  // namespace kiv::dkmkernel
