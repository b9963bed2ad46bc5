#pragma once
// "kiv.pxl.IProjectView": the dock view showing the open project's tree and a label above it,
// both widgets of the view's UI module, handed out to the project component.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::pxl {

class IProjectView : public BasicComponent {
public:
    KIV_INTERFACE(IProjectView, "kiv.pxl.IProjectView")

    virtual RESULT setTitle(const std::wstring& title) = 0;
    virtual RESULT title(std::wstring& out) = 0;
    virtual RESULT setDockArea(int area) = 0;
    virtual RESULT dockArea(int& out) = 0;
    virtual RESULT setMoveable(bool moveable) = 0;
    virtual RESULT isMoveable(bool& out) = 0;
    virtual RESULT setIconId(const std::string& iconId) = 0;
    virtual RESULT iconId(std::string& out) = 0;
    virtual RESULT isCloseable(bool& out) = 0;
    // The module's plug "UiDefine"; none without a module.
    virtual IComponent* uiDefine() = 0;
    virtual IComponent* focusUnit() = 0;
    virtual IComponent* application() = 0;
    // A component not of the slot's interface leaves the slot empty; always true.
    virtual bool setProject(IComponent* project) = 0;
    virtual bool setApplication(IComponent* application) = 0;
    virtual bool unsetProject() = 0;
    virtual bool unsetApplication() = 0;
    // 0 and no output while the module gave none.
    virtual RESULT recordView(IComponent*& out) = 0;
    virtual RESULT projectLabel(IComponent*& out) = 0;
    virtual RESULT noOperation1() = 0;
    virtual RESULT projectViewFlag(bool& out) = 0;
    virtual RESULT noOperation2(int value) = 0;
};

}  // namespace kiv::pxl
