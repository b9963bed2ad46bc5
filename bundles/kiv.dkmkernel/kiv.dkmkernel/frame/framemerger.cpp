#include "kiv.dkmkernel/frame/framemerger.h"

#include <algorithm>
#include <limits>

#include "kiv.dkmkernel/frame/framesink.h"
#include "kiv.dkmkernel/frame/variablequeue.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmkernel/kernellog.h"

namespace kiv::dkmkernel {

namespace {

constexpr const char* kMergerUnit = "ModelVariableManager";

}  // namespace

void FrameMerger::clear() {
    current_.clear();
    live_ = 0;
    exported_ = false;
    lastExported_ = 0;
}

void FrameMerger::run(const std::vector<VariableQueue*>& queues, std::mutex& handOver) {
    while (running_) {
        {
            std::lock_guard<std::mutex> hold(handOver);
            fillCurrent(queues);
        }
        if (live_ == 0) return;
        postEvaluationFrame();
        exportFrames();
    }
}

void FrameMerger::fillCurrent(const std::vector<VariableQueue*>& queues) {
    current_.resize(queues.size());
    std::size_t slot = 0;
    live_ = 0;
    for (VariableQueue* queue : queues) {
        std::unique_ptr<IVariableVector>& current = current_[slot++];
        if (current && current->hasNext()) {
            ++live_;
            continue;
        }
        do {
            queue->recycle(std::move(current));
            current = queue->pop();
        } while (current && current->isEmpty());
        if (current) ++live_;
    }
}

void FrameMerger::postEvaluationFrame() {
    int64_t latestFirst = std::numeric_limits<int64_t>::min();
    for (const auto& vector : current_) {
        int64_t first = 0;
        if (vector && vector->firstTime(first)) latestFirst = std::max(latestFirst, first);
    }
    auto frame = std::make_unique<FrameObject>(frameTime(latestFirst), fieldCount_);
    frame->reserveFields(live_);
    for (const auto& vector : current_) {
        if (vector) vector->takeLast(*frame);
    }
    if (frame->isEmpty()) return;
    sink_.postEvaluationFrame(frame.release());
}

int64_t FrameMerger::effective(int64_t time) const {
    return exported_ && time <= lastExported_ ? lastExported_ + 1 : time;
}

int64_t FrameMerger::frameTime(int64_t offset) const {
    return baseTime_.add(offset).value();
}

void FrameMerger::exportFrames() {
    while (running_) {
        bool any = false;
        int64_t t = 0;
        std::size_t atT = 0;
        for (const auto& vector : current_) {
            if (!vector || !vector->hasNext()) continue;
            const int64_t next = effective(vector->nextTime());
            if (!any || next < t) {
                t = next;
                atT = 0;
            }
            atT += next == t ? 1 : 0;
            any = true;
        }
        if (!any) return;
        auto frame = std::make_unique<FrameObject>(frameTime(t), fieldCount_);
        frame->reserveFields(atT);
        bool moved = false;
        for (const auto& vector : current_) {
            if (vector && vector->hasNext() && effective(vector->nextTime()) == t) {
                const std::size_t before = vector->position();
                vector->takeNext(*frame);
                moved = moved || vector->position() != before;
            }
        }
        if (!moved) {
            // No vector moves on: drop them rather than spin on the same time.
            for (auto& vector : current_) vector.reset();
            live_ = 0;
            logKernel(kExportCacheChannel, 3, kMergerUnit, __LINE__,
                      L"合并帧异常，缓存数据不能正常清空");
            return;
        }
        exported_ = true;
        lastExported_ = t;
        if (!frame->isEmpty()) sink_.postDataFrame(frame.release());
    }
}

}  // namespace kiv::dkmkernel
