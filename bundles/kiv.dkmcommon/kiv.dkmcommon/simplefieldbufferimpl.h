#pragma once
// The field buffer component: it creates and owns its two value buffers.

#include <string>

#include "kiv.dkmcommon/ifieldbuffer.h"
#include "kiv/component/component.h"
#include "kiv/kit/accessors.h"

namespace kiv::dkmcommon {

class SimpleFieldBufferImpl : public kit::PropertiesByName<IFieldBuffer> {
public:
    SimpleFieldBufferImpl() = default;
    ~SimpleFieldBufferImpl() override;

    IComponent* getPlug(const std::string& slotName) override;
    bool isReady() override;
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

    RESULT setFieldName(const std::string& name) override;
    RESULT fieldName(std::string& name) override;
    RESULT count(int& count) override;
    IComponent* axisBuffer() override;
    IComponent* valueBuffer() override;
    RESULT setAxisType(int type) override;
    RESULT setValueType(int type) override;
    RESULT writeValueAt(bool interpolate, long long position, IFrameWriter* frame,
                        unsigned int fieldIndex) override;

private:
    // Replaces the buffer by a new one of the code unless it already is of that type.
    static void ensureBuffer(Component& buffer, int type);

    std::string name_;
    Component axis_;
    Component values_;
};

}  // namespace kiv::dkmcommon
