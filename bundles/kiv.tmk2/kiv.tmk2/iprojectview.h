#pragma once
// kiv::tmk2::IProjectView ("kiv.tmk2.IProjectView"): the second edition's project view, the
// typed front of the project management module it runs; every operation but the plugs goes to
// that module by procedure name.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/feature.h"
#include "kiv/component/interfacecast.h"
#include "kiv/kit/dockvalues.h"

namespace kiv::tmk2 {

class IProjectView : public kit::ISettableDockValues<IProjectView, PassiveComponent> {
public:
    KIV_INTERFACE(IProjectView, "kiv.tmk2.IProjectView")

    virtual IComponent* uiDefine() = 0;
    virtual IComponent* focusUnit() = 0;
    virtual IComponent* application() = 0;
    virtual bool setProjectManager(IComponent* manager) = 0;
    virtual bool setApplication(IComponent* application) = 0;
    virtual bool removeProjectManager() = 0;
    virtual bool removeApplication() = 0;
    // The project's feature, a success flag and a message out.
    virtual RESULT openProject(const Feature& project, bool& ok, std::wstring& message) = 0;
    virtual RESULT closeProject(const Feature& project, bool& ok, std::wstring& message) = 0;
    virtual RESULT registerImage(const std::string& id, const std::wstring& url) = 0;
    virtual RESULT registerAnimal(const std::string& id, const std::wstring& url) = 0;
    virtual RESULT updateProject(const Feature& project, bool& ok, std::wstring& message) = 0;
    virtual RESULT createView() = 0;
    // The one value is the flag the desktop passes when it places the view.
    virtual RESULT show(bool& shown) = 0;
    virtual RESULT hide(bool& hidden) = 0;
};

}  // namespace kiv::tmk2
