// The render device and the bit-image render group: their interfaces and classes.

#include "kiv.grid3/bundle.h"
#include "kiv.grid3/view/imagebitgroupimpl.h"
#include "kiv.grid3/view/renderdeviceimpl.h"
#include "kiv/kit/entry.h"

namespace kiv::grid3 {

// The strings are the names by which procedures are called. MultiImageByBitRenderGroupImpl::render
// calls "addImage" by name, so a rename here must be made there too. The bit group's interface
// names IRenderGroup's id as its parent and therefore lists only setImages.
void declareRenderGroupInterfaces(kit::BundleBuilder& bundle) {
    bundle.interface<IRenderDevice>(IRenderDevice::kInterfaceId)
        .procedure<&IRenderDevice::addText>("addText")
        .procedure<&IRenderDevice::addImage>("addImage")
        .procedure<&IRenderDevice::addStateText>("addStateText")
        .procedure<&IRenderDevice::renderDeviceOp4>("renderDeviceOp4");
    bundle.interface<IRenderGroup>(IRenderGroup::kInterfaceId)
        .procedure<&IRenderGroup::setDefine>("setDefine")
        .procedure<&IRenderGroup::render>("render");
    bundle
        .interface<IMultiImageByBitRenderGroup>(IMultiImageByBitRenderGroup::kInterfaceId,
                                                IRenderGroup::kInterfaceId)
        .procedure<&IMultiImageByBitRenderGroup::setImages>("setImages");
}

void declareRenderDeviceClass(kit::BundleBuilder& bundle) {
    // Only IRenderDevice is declared; the GRenderGroupDevice base is a C++ detail of the class.
    bundle.component<RenderDeviceImpl>("kiv.grid3.RenderDevice").implements<IRenderDevice>();
}

void declareRenderGroupClass(kit::BundleBuilder& bundle) {
    // IRenderGroup is not named separately, as it is the parent of the declared interface.
    bundle.component<MultiImageByBitRenderGroupImpl>("kiv.grid3.MultiImageByBitRenderGroup")
        .implements<IMultiImageByBitRenderGroup>();
}

}  // namespace kiv::grid3
