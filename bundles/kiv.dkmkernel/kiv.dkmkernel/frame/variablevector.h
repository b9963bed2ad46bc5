#pragma once
// The samples of one variable from one read cycle, read in order by the frame merger.

#include <cstdint>
#include <memory>
#include <vector>

#include "kiv.dkmkernel/frame/frameobject.h"
#include "kiv.dkmkernel/io/iochannel.h"

namespace kiv::dkmkernel {

class IVariableVector {
public:
    virtual ~IVariableVector() = default;
    virtual int type() const = 0;
    virtual int variableIndex() const = 0;
    virtual bool isEmpty() const = 0;
    // Times of the first and the last sample; false when empty.
    virtual bool firstTime(int64_t& time) const = 0;
    virtual bool lastTime(int64_t& time) const = 0;
    // True while a sample is left at the read position.
    virtual bool hasNext() const = 0;
    // The read position: how many samples were taken.
    virtual std::size_t position() const = 0;
    // The time of the sample at the read position (hasNext must hold).
    virtual int64_t nextTime() const = 0;
    // Puts the last sample into the frame (the read position stays).
    virtual void takeLast(FrameObject& frame) const = 0;
    // Puts the sample at the read position into the frame and moves on.
    virtual void takeNext(FrameObject& frame) = 0;
};

template <class T, int N>
class VariableVector : public IVariableVector {
public:
    VariableVector(int variableIndex, std::vector<io::IoSample<T>> samples)
        : samples_(std::move(samples)), variableIndex_(variableIndex) {}

    int type() const override { return N; }
    int variableIndex() const override { return variableIndex_; }
    bool isEmpty() const override { return samples_.empty(); }
    bool firstTime(int64_t& time) const override {
        if (samples_.empty()) return false;
        time = samples_.front().time;
        return true;
    }
    bool lastTime(int64_t& time) const override {
        if (samples_.empty()) return false;
        time = samples_.back().time;
        return true;
    }
    bool hasNext() const override { return position_ < samples_.size(); }
    std::size_t position() const override { return position_; }
    int64_t nextTime() const override { return samples_[position_].time; }
    void takeLast(FrameObject& frame) const override {
        if (samples_.empty()) return;
        frame.emplaceField<T, N>(variableIndex_, samples_.back().value);
    }
    void takeNext(FrameObject& frame) override {
        if (!hasNext()) return;
        frame.emplaceField<T, N>(variableIndex_, samples_[position_].value);
        ++position_;
    }

private:
    std::vector<io::IoSample<T>> samples_;
    int variableIndex_;
    std::size_t position_ = 0;
};

}  // namespace kiv::dkmkernel
