#pragma once
// The samples of one variable from one read cycle, read in order by the frame merger.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kiv.dkmkernel/frame/frameobject.h"
#include "kiv.dkmkernel/io/iochannel.h"

namespace kiv::dkmkernel {

// What the merger asks of a vector in its passes (counts, times, the read position) is kept
// in the vector itself, and the samples of a vector over an array of them are put into frames
// in place by their value type number: no call per sample.
class IVariableVector {
public:
    virtual ~IVariableVector() = default;
    // A copy would read the original's samples; a move leaves them where they are (a block's
    // storage, or a vector's own, whose buffer moves along), so the pointer stays good.
    IVariableVector(const IVariableVector&) = delete;
    IVariableVector& operator=(const IVariableVector&) = delete;
    // The value type number (2 double, 3 bool, 4 int, 5 unsigned int, 6 string), or
    // kOwnSamples.
    int type() const { return type_; }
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
    void takeLast(FrameObject& frame) const {
        if (count_ == 0) return;
        switch (type_) {
            case 2:
                return put<double, 2>(count_ - 1, frame);
            case 3:
                return put<bool, 3>(count_ - 1, frame);
            case 4:
                return put<int, 4>(count_ - 1, frame);
            case 5:
                return put<unsigned int, 5>(count_ - 1, frame);
            case 6:
                return put<std::string, 6>(count_ - 1, frame);
            default:
                return putLast(frame);
        }
    }
    // Puts the sample at the read position into the frame and moves on.
    void takeNext(FrameObject& frame) {
        if (!hasNext()) return;
        switch (type_) {
            case 2:
                return putAndAdvance<double, 2>(frame);
            case 3:
                return putAndAdvance<bool, 3>(frame);
            case 4:
                return putAndAdvance<int, 4>(frame);
            case 5:
                return putAndAdvance<unsigned int, 5>(frame);
            case 6:
                return putAndAdvance<std::string, 6>(frame);
            default:
                return putNext(frame);
        }
    }

protected:
    IVariableVector(IVariableVector&&) = default;
    IVariableVector& operator=(IVariableVector&&) = default;
    // `count` samples of the value type number `type` (2 to 6) from `samples`, an array of
    // io::IoSample of that type that lives as long as the vector.
    template <class T>
    IVariableVector(int variableIndex, int type, const io::IoSample<T>* samples, std::size_t count)
        : samples_(samples),
          variableIndex_(variableIndex),
          type_(type),
          count_(static_cast<uint32_t>(count)),
          firstTime_(count > 0 ? samples[0].time : 0),
          lastTime_(count > 0 ? samples[count - 1].time : 0),
          nextTime_(firstTime_) {}
    // A vector without such an array (its type number is kOwnSamples): `count` samples, the
    // first and the last at these times; its own putLast and putNext put them into frames.
    IVariableVector(int variableIndex, std::size_t count, int64_t firstTime, int64_t lastTime)
        : variableIndex_(variableIndex),
          type_(kOwnSamples),
          count_(static_cast<uint32_t>(count)),
          firstTime_(firstTime),
          lastTime_(lastTime),
          nextTime_(firstTime) {}
    static constexpr int kOwnSamples = 0;
    virtual void putLast(FrameObject& /*frame*/) const {}
    // Moves on with advance() when it took a sample.
    virtual void putNext(FrameObject& /*frame*/) {}
    // One sample taken; `nextTime` is the time at the new read position (any when none is left).
    void advance(int64_t nextTime) {
        ++position_;
        nextTime_ = nextTime;
    }

private:
    template <class T>
    const io::IoSample<T>& at(std::size_t i) const {
        return static_cast<const io::IoSample<T>*>(samples_)[i];
    }
    template <class T, int N>
    void put(std::size_t i, FrameObject& frame) const {
        frame.emplaceField<T, N>(variableIndex_, at<T>(i).value);
    }
    template <class T, int N>
    void putAndAdvance(FrameObject& frame) {
        put<T, N>(position_, frame);
        advance(position_ + 1 < count_ ? at<T>(position_ + 1).time : 0);
    }

    const void* samples_ = nullptr;
    int variableIndex_;
    int type_;
    uint32_t count_;
    uint32_t position_ = 0;
    int64_t firstTime_;
    int64_t lastTime_;
    int64_t nextTime_;
};

// A variable's samples held by the vector itself.
template <class T, int N>
class VariableVector final : public IVariableVector {
public:
    // The vector's storage moves along with it: the samples stay where the base reads them.
    VariableVector(int variableIndex, std::vector<io::IoSample<T>> samples)
        : IVariableVector(variableIndex, N, samples.data(), samples.size()),
          samples_(std::move(samples)) {}

private:
    std::vector<io::IoSample<T>> samples_;
};

}  // namespace kiv::dkmkernel
