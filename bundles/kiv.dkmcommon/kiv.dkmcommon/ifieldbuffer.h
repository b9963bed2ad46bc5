#pragma once
// One chart field's recorded history: an axis buffer and a value buffer at equal positions,
// and the typed proxy through which callers hold one.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/interfacecast.h"

namespace kiv::dkmcommon {

class IFrameWriter;

constexpr const char* kFieldBufferId = "kiv.dkmcommon.IFieldBuffer";
constexpr const char* kSimpleFieldBufferClass = "kiv.dkmcommon.SimpleFieldBuffer";

// Buffer type codes: 1 date-time, 2 double, 3 bool (values only), 4 int32, 5 uint32.
enum BufferTypeCode {
    kDateTimeBufferType = 1,
    kDoubleBufferType = 2,
    kBoolBufferType = 3,
    kInt32BufferType = 4,
    kUInt32BufferType = 5,
};

class IFieldBuffer : public BasicComponent {
public:
    KIV_INTERFACE(IFieldBuffer, kFieldBufferId)

    virtual RESULT setFieldName(const std::string& name) = 0;
    virtual RESULT fieldName(std::string& name) = 0;
    // The axis buffer's size; 0 without one.
    virtual RESULT count(int& count) = 0;
    virtual IComponent* axisBuffer() = 0;
    virtual IComponent* valueBuffer() = 0;
    // A new buffer of the type code (the current one kept when it already is of that type).
    virtual RESULT setAxisType(int type) = 0;
    virtual RESULT setValueType(int type) = 0;
    // Writes the value at the axis position (recorded or interpolated) into the frame's field.
    virtual RESULT writeValueAt(bool interpolate, long long position, IFrameWriter* frame,
                                unsigned int fieldIndex) = 0;
};

// A proxy on a field buffer; letting go of a parentless one releases it.
class SimpleFieldBuffer : public Component {
public:
    SimpleFieldBuffer() = default;
    // Creates a new field buffer without parent; false when the bundle offers none.
    static bool create(SimpleFieldBuffer& out) {
        IComponent* made = createComponent(kSimpleFieldBufferClass, nullptr);
        if (made == nullptr) return false;
        if (out.____attach(made)) return true;
        made->release();
        return false;
    }

    IFieldBuffer* operator->() const { return IFieldBuffer::cast(component()); }
    IFieldBuffer* buffer() const { return IFieldBuffer::cast(component()); }

protected:
    bool support(const IComponent* component) const override {
        return component != nullptr &&
               const_cast<IComponent*>(component)->as(kFieldBufferId) != nullptr;
    }
};

}  // namespace kiv::dkmcommon
