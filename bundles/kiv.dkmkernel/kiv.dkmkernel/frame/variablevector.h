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

// Reads one variable's samples in order; Storage gives sampleCount() and sample(i).
template <class T, int N, class Storage>
class SampleVector : public IVariableVector {
public:
    explicit SampleVector(int variableIndex) : variableIndex_(variableIndex) {}

    int type() const override { return N; }
    int variableIndex() const override { return variableIndex_; }
    bool isEmpty() const override { return count() == 0; }
    bool firstTime(int64_t& time) const override {
        if (count() == 0) return false;
        time = at(0).time;
        return true;
    }
    bool lastTime(int64_t& time) const override {
        if (count() == 0) return false;
        time = at(count() - 1).time;
        return true;
    }
    bool hasNext() const override { return position_ < count(); }
    std::size_t position() const override { return position_; }
    int64_t nextTime() const override { return at(position_).time; }
    void takeLast(FrameObject& frame) const override {
        if (count() > 0) frame.emplaceField<T, N>(variableIndex_, at(count() - 1).value);
    }
    void takeNext(FrameObject& frame) override {
        if (!hasNext()) return;
        frame.emplaceField<T, N>(variableIndex_, at(position_).value);
        ++position_;
    }

private:
    std::size_t count() const { return static_cast<const Storage&>(*this).sampleCount(); }
    const io::IoSample<T>& at(std::size_t i) const {
        return static_cast<const Storage&>(*this).sample(i);
    }

    int variableIndex_;
    uint32_t position_ = 0;
};

// A variable's samples held by the vector itself.
template <class T, int N>
class VariableVector final : public SampleVector<T, N, VariableVector<T, N>> {
public:
    VariableVector(int variableIndex, std::vector<io::IoSample<T>> samples)
        : SampleVector<T, N, VariableVector>(variableIndex), samples_(std::move(samples)) {}

    std::size_t sampleCount() const { return samples_.size(); }
    const io::IoSample<T>& sample(std::size_t i) const { return samples_[i]; }

private:
    std::vector<io::IoSample<T>> samples_;
};

}  // namespace kiv::dkmkernel
