#pragma once
// "kiv.designer.IUITreeView": the dock view "UI对象树" with the object tree of the design in the
// active UI editor.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::designer {

class IUITreeView : public BasicComponent {
public:
    KIV_INTERFACE(IUITreeView, "kiv.designer.IUITreeView")

    virtual RESULT getTitle(std::wstring& out) = 0;
    virtual RESULT getDockArea(int& out) = 0;
    virtual RESULT getMoveable(bool& out) = 0;
    // Leave the output untouched; 3.
    virtual RESULT getIconId(std::string& out) = 0;
    virtual RESULT getCloseable(bool& out) = 0;
    // The tree's widget, focus unit and grid settings.
    virtual RESULT createView() = 0;
    // Shows the tree's grid view; the argument is not used.
    virtual RESULT show(bool unused) = 0;
    virtual RESULT hide() = 0;
};

}  // namespace kiv::designer
