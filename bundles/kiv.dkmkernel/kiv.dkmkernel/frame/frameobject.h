#pragma once
// A frame under construction: a time stamp and one optional typed value per dictionary field,
// as the variable manager builds it for the alarm evaluation and for the frame writer.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kiv::dkmkernel {

// The value of one frame field: status 1 when it carries a value; the alarm code is stamped by
// the alarm evaluation.
class IFrameVariableObject {
public:
    explicit IFrameVariableObject(int variableIndex) : variableIndex(variableIndex) {}
    virtual ~IFrameVariableObject() = default;
    // The value type number (2 double, 3 bool, 4 int, 5 unsigned int, 6 string).
    virtual int type() const = 0;

    int variableIndex;
    int status = 1;
    int alarmCode = 0;
};

template <class T, int N>
class FrameVariableObject : public IFrameVariableObject {
public:
    FrameVariableObject(int variableIndex, T value)
        : IFrameVariableObject(variableIndex), value(std::move(value)) {}
    int type() const override { return N; }

    T value;
};

using DoubleFieldObject = FrameVariableObject<double, 2>;
using BoolFieldObject = FrameVariableObject<bool, 3>;
using IntFieldObject = FrameVariableObject<int, 4>;
using UIntFieldObject = FrameVariableObject<unsigned int, 5>;
using StringFieldObject = FrameVariableObject<std::string, 6>;

// A numeric field's value as a double (double, int, unsigned); false for the other types.
bool numericValue(const IFrameVariableObject& field, double& value);

class FrameObject {
public:
    // `time` is a packed DateTime value.
    FrameObject(int64_t time, int fieldCount);

    int64_t time() const { return time_; }
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    // The object at a field index, or null (none there, or outside the frame).
    IFrameVariableObject* field(int index) const;
    // Stores the object at its index, replacing what was there; outside the frame it is
    // logged and refused (false, the object is dropped).
    bool setField(int index, std::unique_ptr<IFrameVariableObject> object);
    // True when no field holds a value.
    bool isEmpty() const;

private:
    int64_t time_;
    std::vector<std::unique_ptr<IFrameVariableObject>> fields_;
};

}  // namespace kiv::dkmkernel
