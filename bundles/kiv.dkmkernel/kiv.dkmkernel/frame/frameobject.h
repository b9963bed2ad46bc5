#pragma once
// A frame under construction: a time stamp and one optional typed value per dictionary field,
// as the variable manager builds it for the alarm evaluation and for the frame writer.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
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

// Fields made with emplaceField live in the frame's own blocks (one allocation for many
// fields); fields handed in by setField are owned one by one. A replaced field lives on,
// unreachable, until the frame goes.
class FrameObject {
public:
    // `time` is a packed DateTime value.
    FrameObject(int64_t time, int fieldCount);
    ~FrameObject();
    FrameObject(const FrameObject&) = delete;
    FrameObject& operator=(const FrameObject&) = delete;

    int64_t time() const { return time_; }
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    // The object at a field index, or null (none there, or outside the frame).
    IFrameVariableObject* field(int index) const;
    // Stores the object at its index, replacing what was there; outside the frame it is
    // logged and refused (false, the object is dropped).
    bool setField(int index, std::unique_ptr<IFrameVariableObject> object);
    // The same for a field made in the frame's blocks.
    template <class T, int N>
    bool emplaceField(int index, const T& value) {
        if (index < 0 || index >= fieldCount()) return refuse(index);
        using Field = FrameVariableObject<T, N>;
        auto* made = new (allocate(sizeof(Field))) Field(index, value);
        if constexpr (!std::is_trivially_destructible_v<T>) destroyed_.push_back(made);
        place(index, made);
        return true;
    }
    // True when no field holds a value.
    bool isEmpty() const { return filled_ == 0; }
    // The next block takes about this many fields (each block after it twice as many, up to
    // the field count).
    void reserveFields(std::size_t count);

private:
    // Field objects are at most this aligned.
    static constexpr std::size_t kFieldAlign = alignof(std::max_align_t);
    static constexpr std::size_t alignedSize(std::size_t size) {
        return (size + kFieldAlign - 1) / kFieldAlign * kFieldAlign;
    }

    bool refuse(int index) const;
    void place(int index, IFrameVariableObject* object) {
        IFrameVariableObject*& slot = fields_[static_cast<std::size_t>(index)];
        if (slot == nullptr && object != nullptr) ++filled_;
        if (slot != nullptr && object == nullptr) --filled_;
        slot = object;
    }
    // Storage for one field object, aligned for any of them.
    void* allocate(std::size_t size) {
        size = alignedSize(size);
        if (size > left_) addBlock(size);
        void* at = free_;
        free_ += size;
        left_ -= size;
        return at;
    }
    // A new block with room for at least `size` bytes.
    void addBlock(std::size_t size);

    int64_t time_;
    std::vector<IFrameVariableObject*> fields_;
    std::size_t filled_ = 0;
    std::vector<std::unique_ptr<IFrameVariableObject>> owned_;
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* free_ = nullptr;
    std::size_t left_ = 0;
    std::size_t nextBlockFields_ = 16;
    // Block fields whose value type has a destructor to run.
    std::vector<IFrameVariableObject*> destroyed_;
};

}  // namespace kiv::dkmkernel
