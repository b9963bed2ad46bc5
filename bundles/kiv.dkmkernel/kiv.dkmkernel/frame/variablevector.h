#pragma once
// The samples of one variable from one read cycle, read in order by the frame merger.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "kiv.dkmkernel/frame/frameobject.h"
#include "kiv.dkmkernel/io/iochannel.h"

namespace kiv::dkmkernel {

// What the merger asks of a vector in its passes (counts, times, the read position) is kept
// in the vector itself, read without a call; only putting a sample into a frame goes through
// the value type's own code.
class IVariableVector {
public:
    virtual ~IVariableVector() = default;
    virtual int type() const = 0;
    int variableIndex() const { return variableIndex_; }
    bool isEmpty() const { return count_ == 0; }
    // Times of the first and the last sample; false when empty.
    bool firstTime(int64_t& time) const {
        time = firstTime_;
        return count_ > 0;
    }
    bool lastTime(int64_t& time) const {
        time = lastTime_;
        return count_ > 0;
    }
    // True while a sample is left at the read position.
    bool hasNext() const { return position_ < count_; }
    // The read position: how many samples were taken.
    std::size_t position() const { return position_; }
    // The time of the sample at the read position (hasNext must hold).
    int64_t nextTime() const { return nextTime_; }
    // Puts the last sample into the frame (the read position stays).
    virtual void takeLast(FrameObject& frame) const = 0;
    // Puts the sample at the read position into the frame and moves on.
    virtual void takeNext(FrameObject& frame) = 0;

protected:
    // `count` samples, the first and the last at these times (any times when there are none).
    IVariableVector(int variableIndex, std::size_t count, int64_t firstTime, int64_t lastTime)
        : variableIndex_(variableIndex),
          count_(static_cast<uint32_t>(count)),
          firstTime_(firstTime),
          lastTime_(lastTime),
          nextTime_(firstTime) {}
    std::size_t count() const { return count_; }
    // One sample taken; `nextTime` is the time at the new read position (any when none is left).
    void advance(int64_t nextTime) {
        ++position_;
        nextTime_ = nextTime;
    }

private:
    int variableIndex_;
    uint32_t count_;
    uint32_t position_ = 0;
    int64_t firstTime_;
    int64_t lastTime_;
    int64_t nextTime_;
};

// Reads one variable's samples in order; Storage gives sample(i).
template <class T, int N, class Storage>
class SampleVector : public IVariableVector {
public:
    // The samples from `first` on, `count` of them.
    SampleVector(int variableIndex, const io::IoSample<T>* first, std::size_t count)
        : IVariableVector(variableIndex, count, count > 0 ? first[0].time : 0,
                          count > 0 ? first[count - 1].time : 0) {}

    int type() const override { return N; }
    void takeLast(FrameObject& frame) const override {
        if (count() > 0) frame.emplaceField<T, N>(variableIndex(), at(count() - 1).value);
    }
    void takeNext(FrameObject& frame) override {
        if (!hasNext()) return;
        const std::size_t i = position();
        frame.emplaceField<T, N>(variableIndex(), at(i).value);
        advance(i + 1 < count() ? at(i + 1).time : 0);
    }

private:
    const io::IoSample<T>& at(std::size_t i) const {
        return static_cast<const Storage&>(*this).sample(i);
    }
};

// A variable's samples held by the vector itself.
template <class T, int N>
class VariableVector final : public SampleVector<T, N, VariableVector<T, N>> {
public:
    VariableVector(int variableIndex, std::vector<io::IoSample<T>> samples)
        : SampleVector<T, N, VariableVector>(variableIndex, samples.data(), samples.size()),
          samples_(std::move(samples)) {}

    const io::IoSample<T>& sample(std::size_t i) const { return samples_[i]; }

private:
    std::vector<io::IoSample<T>> samples_;
};

}  // namespace kiv::dkmkernel
