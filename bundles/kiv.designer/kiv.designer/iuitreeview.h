#pragma once
// "kiv.designer.IUITreeView": the dock view of the UI object tree of the active UI editor.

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
    virtual RESULT getIconId(std::string& out) = 0;
    virtual RESULT getCloseable(bool& out) = 0;
    virtual RESULT getTreeNodeView(IComponent*& out) = 0;
    virtual RESULT refreshTree() = 0;
    // Selects the node of the named UI object.
    virtual RESULT selectObject(const std::wstring& name) = 0;
};

}  // namespace kiv::designer
