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
    // The value type number (2 double, 3 bool, 4 int, 5 unsigned int, 6 string).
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
        if (samples_ == nullptr) return putLast(frame);
        put(count_ - 1, frame);
    }
    // Puts the sample at the read position into the frame and moves on.
    void takeNext(FrameObject& frame) {
        if (!hasNext()) return;
        if (samples_ == nullptr) return putNext(frame);
        put(position_, frame);
        advance(position_ + 1 < count_ ? timeAt(position_ + 1) : 0);
    }

protected:
    IVariableVector(IVariableVector&&) = default;
    IVariableVector& operator=(IVariableVector&&) = default;
    // `count` samples of the value type number `type` from `samples`, an array of
    // io::IoSample of that type that lives as long as the vector.
    template <class T>
    IVariableVector(int variableIndex, int type, const io::IoSample<T>* samples, std::size_t count)
        : IVariableVector(variableIndex, type, count, count > 0 ? samples[0].time : 0,
                          count > 0 ? samples[count - 1].time : 0) {
        samples_ = samples;
    }
    // A vector without such an array: `count` samples, the first and the last at these
    // times; its own putLast and putNext put them into frames.
    IVariableVector(int variableIndex, int type, std::size_t count, int64_t firstTime,
                    int64_t lastTime)
        : variableIndex_(variableIndex),
          type_(type),
          count_(static_cast<uint32_t>(count)),
          firstTime_(firstTime),
          lastTime_(lastTime),
          nextTime_(firstTime) {}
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
    int64_t timeAt(std::size_t i) const;
    void put(std::size_t i, FrameObject& frame) const;

    const void* samples_ = nullptr;
    int variableIndex_;
    int type_;
    uint32_t count_;
    uint32_t position_ = 0;
    int64_t firstTime_;
    int64_t lastTime_;
    int64_t nextTime_;
};

inline int64_t IVariableVector::timeAt(std::size_t i) const {
    switch (type_) {
        case 2:
            return at<double>(i).time;
        case 3:
            return at<bool>(i).time;
        case 4:
            return at<int>(i).time;
        case 5:
            return at<unsigned int>(i).time;
        default:
            return at<std::string>(i).time;
    }
}

inline void IVariableVector::put(std::size_t i, FrameObject& frame) const {
    switch (type_) {
        case 2:
            frame.emplaceField<double, 2>(variableIndex_, at<double>(i).value);
            break;
        case 3:
            frame.emplaceField<bool, 3>(variableIndex_, at<bool>(i).value);
            break;
        case 4:
            frame.emplaceField<int, 4>(variableIndex_, at<int>(i).value);
            break;
        case 5:
            frame.emplaceField<unsigned int, 5>(variableIndex_, at<unsigned int>(i).value);
            break;
        default:
            frame.emplaceField<std::string, 6>(variableIndex_, at<std::string>(i).value);
    }
}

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
