#pragma once
// "kiv.designer.IProjectView": the solution explorer dock view; its record view shows the
// project manager's solution tree.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::designer {

class IProjectView : public BasicComponent {
public:
    KIV_INTERFACE(IProjectView, "kiv.designer.IProjectView")

    virtual RESULT getTitle(std::wstring& out) = 0;
    virtual RESULT setTitle(const std::wstring& title) = 0;
    virtual RESULT getDockArea(int& out) = 0;
    virtual RESULT setDockArea(int area) = 0;
    virtual RESULT getMoveable(bool& out) = 0;
    virtual RESULT setMoveable(bool moveable) = 0;
    virtual RESULT getIconId(std::string& out) = 0;
    virtual RESULT setIconId(const std::string& iconId) = 0;
    virtual RESULT getCloseable(bool& out) = 0;
    // Builds the module view, the record view and the focus unit.
    virtual RESULT createView() = 0;
    virtual RESULT getRecordView(IComponent*& out) = 0;
    virtual RESULT getModuleComponent(IComponent*& out) = 0;
    virtual RESULT refreshView() = 0;
};

}  // namespace kiv::designer
