#pragma once
// "kiv.designer.IUITreeView": the dock view "UI对象树" with the object tree of the design in the
// active UI editor.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/interfacecast.h"
#include "kiv/kit/dockvalues.h"

namespace kiv::designer {

class IUITreeView : public kit::IDockValues<IUITreeView> {
public:
    KIV_INTERFACE(IUITreeView, "kiv.designer.IUITreeView")

    // iconId and isCloseable leave the output untouched; 3.
    // The tree's widget, focus unit and grid settings.
    virtual RESULT createView() = 0;
    // Shows the tree's grid view; the argument is not used.
    virtual RESULT show(bool unused) = 0;
    virtual RESULT hide() = 0;
};

}  // namespace kiv::designer
