#pragma once
// RenderDeviceImpl ("kiv.grid3.RenderDevice"): the render device component, a render group
// device a render group hands its items to. No widget, slots or properties.

#include "kiv.grid3/cells/rendergroupdevice.h"
#include "kiv.grid3/irenderdevice.h"

namespace kiv {
class MetaObject;
}

namespace kiv::grid3 {

class RenderDeviceImpl : public IRenderDevice, public GRenderGroupDevice {
public:
    RenderDeviceImpl(MetaObject* meta, IComponent* parent);
    ~RenderDeviceImpl() override;

    RESULT addText(const std::wstring& text, int value) override;
    RESULT addImage(const std::wstring& image, int value) override;
    RESULT addStateText(int state) override;
    RESULT renderDeviceOp4(int, int, int) override { return RESULT_OK; }
};

}  // namespace kiv::grid3
