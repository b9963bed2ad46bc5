// The bit-image render group: its interfaces and its class.

#include "kiv.grid3/bundle.h"
#include "kiv.grid3/view/imagebitgroupimpl.h"
#include "kiv/kit/entry.h"

namespace kiv::grid3 {

void declareRenderGroupInterfaces(kit::BundleBuilder& bundle) {
    bundle.interface<IRenderGroup>(IRenderGroup::kInterfaceId)
        .procedure<&IRenderGroup::setDefine>("setDefine")
        .procedure<&IRenderGroup::render>("render");
    bundle
        .interface<IMultiImageByBitRenderGroup>(IMultiImageByBitRenderGroup::kInterfaceId,
                                                IRenderGroup::kInterfaceId)
        .procedure<&IMultiImageByBitRenderGroup::setImages>("setImages");
}

void declareRenderGroupClass(kit::BundleBuilder& bundle) {
    bundle.component<MultiImageByBitRenderGroupImpl>("kiv.grid3.MultiImageByBitRenderGroup")
        .implements<IMultiImageByBitRenderGroup>();
}

}  // namespace kiv::grid3
