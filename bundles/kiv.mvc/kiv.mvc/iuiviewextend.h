#pragma once
// Published: an extension component that customises a UI view. Its operation order is an ABI:
// operations are appended, never reordered.

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::mvc {

class IUIViewExtend : public BasicComponent {
public:
    KIV_INTERFACE(IUIViewExtend, "kiv.mvc.IUIViewExtend")

    // Not called by the UI view.
    virtual RESULT reservedExtendOperation1() = 0;
    // The UI view that created the extension, right after its creation.
    virtual RESULT setUIView(IComponent* view) = 0;
    // Not called by the UI view.
    virtual RESULT reservedExtendOperation3() = 0;
    // The screen is built and its lists queried; its answer is the load's.
    virtual RESULT onUIDefineLoaded() = 0;
};

}  // namespace kiv::mvc
