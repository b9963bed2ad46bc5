#include "kiv.dkmkernel/frame/frameobject.h"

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

IFrameVariableObject* FrameObject::field(int index) const {
    if (index < 0 || index >= fieldCount()) return nullptr;
    return fields_[static_cast<std::size_t>(index)].get();
}

bool FrameObject::setField(int index, std::unique_ptr<IFrameVariableObject> object) {
    if (index < 0 || index >= fieldCount()) {
        logKernel(kFrameObjectChannel, 3, "ModelVariableManager", __LINE__,
                  L"错误，字段索引出现错误。variableIndex=" + std::to_wstring(index) +
                      L", m_fieldCount=" + std::to_wstring(fieldCount()));
        return false;
    }
    fields_[static_cast<std::size_t>(index)] = std::move(object);
    return true;
}

bool FrameObject::isEmpty() const {
    for (const auto& field : fields_) {
        if (field) return false;
    }
    return true;
}

}  // namespace kiv::dkmkernel
