#pragma once
// Published: an extension component that customises a UI view. Its operation order is an ABI:
// operations are appended, never reordered.

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::mvc {

class IUIViewExtend : public BasicComponent {
public:
    KIV_INTERFACE(IUIViewExtend, "kiv.mvc.IUIViewExtend")
};

}  // namespace kiv::mvc
