/*
 * Keeps a frame's values in an index of plain pointers that does not say who owns each object.
 * Ownership is tracked beside it: objects handed in sit in a list of owners, while objects built
 * inside raw blocks get their storage back with the block. Block growth and the end of those
 * objects are handled here.
 */
#include "kiv.dkmkernel/frame/frameobject.h"

#include <algorithm>
#include <cstddef>

#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmkernel/kernellog.h"

namespace kiv::dkmkernel {

bool numericValue(const IFrameVariableObject& field, double& value) {
    switch (field.type()) {
        case kValueDouble:
            value = static_cast<const DoubleFieldObject&>(field).value;
            return true;
        case kValueInt32:
            value = static_cast<const IntFieldObject&>(field).value;
            return true;
        case kValueUInt32:
            value = static_cast<const UIntFieldObject&>(field).value;
            return true;
        default:
            return false;
    }
}

FrameObject::FrameObject(int64_t time, int fieldCount)
    : time_(time), fields_(static_cast<std::size_t>(fieldCount < 0 ? 0 : fieldCount)) {}

FrameObject::~FrameObject() {
    // Freeing a block runs no destructors, so fields whose value needs one, such as strings, are
    // ended by hand while their block still exists.
    for (IFrameVariableObject* field : destroyed_) field->~IFrameVariableObject();
}

IFrameVariableObject* FrameObject::field(int index) const {
    if (index < 0 || index >= fieldCount()) return nullptr;
    return fields_[static_cast<std::size_t>(index)];
}

bool FrameObject::setField(int index, std::unique_ptr<IFrameVariableObject> object) {
    if (index < 0 || index >= fieldCount()) return refuse(index);
    place(index, object.get());
    // A null object empties the slot and still answers true.
    if (object) owned_.push_back(std::move(object));
    return true;
}

bool FrameObject::refuse(int index) const {
    logKernel(kFrameObjectChannel, 3, "ModelVariableManager", __LINE__,
              L"错误，字段索引出现错误。variableIndex=" + std::to_wstring(index) +
                  L", m_fieldCount=" + std::to_wstring(fieldCount()));
    return false;
}

void FrameObject::reserveFields(std::size_t count) {
    nextBlockFields_ = std::max<std::size_t>(count, 1);
}

void FrameObject::addBlock(std::size_t size) {
    const std::size_t bytes =
        std::max(size, nextBlockFields_ * alignedSize(sizeof(DoubleFieldObject)));
    blocks_.push_back(std::unique_ptr<std::byte[]>(new std::byte[bytes]));
    free_ = blocks_.back().get();
    left_ = bytes;
    // With 100 fields and the initial 16, the blocks are sized for 16, 32, 64 and then 100
    // doubles.
    nextBlockFields_ = std::min(2 * nextBlockFields_, std::max<std::size_t>(fields_.size(), 1));
}

}  // namespace kiv::dkmkernel
