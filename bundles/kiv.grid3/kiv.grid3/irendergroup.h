#pragma once
// kiv.grid3.IRenderGroup: turns one field value into the items of a render device;
// kiv.grid3.IMultiImageByBitRenderGroup: one image per bit position, chosen by the bit.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv {
class BField;
namespace data {
class Record;
}
}  // namespace kiv

namespace kiv::grid3 {

class IRenderGroup : public PassiveComponent {
public:
    KIV_INTERFACE(IRenderGroup, "kiv.grid3.IRenderGroup")

    virtual RESULT setDefine(const data::Record& define) = 0;
    // Hands the items of the value to the render device ("addImage"); nothing without one.
    virtual RESULT render(const BField& field, IComponent* device) = 0;
};

class IMultiImageByBitRenderGroup : public IRenderGroup {
public:
    KIV_INTERFACE(IMultiImageByBitRenderGroup, "kiv.grid3.IMultiImageByBitRenderGroup")

    virtual RESULT setImages(int ignored, const std::wstring& imageWhenClear,
                             const std::wstring& imageWhenSet, int position) = 0;
};

}  // namespace kiv::grid3
