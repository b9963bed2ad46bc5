#pragma once
// "kiv.designer.IProjectView": the solution explorer dock view; its record view shows the
// solution manager's solution tree.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::designer {

class IProjectView : public BasicComponent {
public:
    KIV_INTERFACE(IProjectView, "kiv.designer.IProjectView")

    virtual RESULT setTitle(const std::wstring& title) = 0;
    virtual RESULT getTitle(std::wstring& out) = 0;
    virtual RESULT setDockArea(int area) = 0;
    virtual RESULT getDockArea(int& out) = 0;
    virtual RESULT setMoveable(bool moveable) = 0;
    virtual RESULT getMoveable(bool& out) = 0;
    virtual RESULT setIconId(const std::string& iconId) = 0;
    virtual RESULT getIconId(std::string& out) = 0;
    virtual RESULT getCloseable(bool& out) = 0;
    // The module's record view; null without one.
    virtual RESULT recordView(IComponent*& out) = 0;
    // Everything is built with the view: 3 without effect.
    virtual RESULT createView() = 0;
    // Sets the output to true; 3.
    virtual RESULT isProjectView(bool& out) = 0;
    // Without effect; 3.
    virtual RESULT show(bool unused) = 0;
};

}  // namespace kiv::designer
