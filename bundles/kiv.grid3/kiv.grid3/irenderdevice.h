#pragma once
// kiv.grid3.IRenderDevice: collects the items a render group hands it (texts, images, states),
// in the order they come.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::grid3 {

class IRenderDevice : public PassiveComponent {
public:
    KIV_INTERFACE(IRenderDevice, "kiv.grid3.IRenderDevice")

    virtual RESULT addText(const std::wstring& text, int value) = 0;
    virtual RESULT addImage(const std::wstring& image, int value) = 0;
    // A text item of value 0: "1", "-1" or "0" for those states, empty for any other.
    virtual RESULT addStateText(int state) = 0;
    // Reserved: answers 3 and adds nothing.
    virtual RESULT renderDeviceOp4(int, int, int) = 0;
};

}  // namespace kiv::grid3
