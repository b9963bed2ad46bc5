#pragma once
// "kiv.pxl.IProjectView": the dock view showing the open project's tree and a label above it,
// both widgets of the view's UI module, handed out to the project component.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/interfacecast.h"
#include "kiv/kit/dockvalues.h"

namespace kiv::pxl {

class IProjectView : public kit::ISettableDockValues<IProjectView> {
public:
    KIV_INTERFACE(IProjectView, "kiv.pxl.IProjectView")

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
