#pragma once
// kiv::bworkbench::IApplication ("kiv.bworkbench.IApplication"): the application of a program
// on the runtime workbench: its main module, login module and login background, the login, the
// main module's start and the application's UI definition.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::bworkbench {

class IApplication : public PassiveComponent {
public:
    KIV_INTERFACE(IApplication, "kiv.bworkbench.IApplication")

    virtual RESULT setMainModule(const std::wstring& module) = 0;
    virtual RESULT getMainModule(std::wstring& out) = 0;
    virtual RESULT setBackgroundImage(const std::wstring& url) = 0;
    virtual RESULT getBackgroundImage(std::wstring& out) = 0;
    virtual RESULT setLoginModule(const std::wstring& module) = 0;
    virtual RESULT getLoginModule(std::wstring& out) = 0;
    // The main UI definition's component, null when it could not be made.
    virtual IComponent* getUiDefine() = 0;
    // 3 when the login dialog was accepted.
    virtual RESULT login() = 0;
    // 0 when no main module is set or it cannot be made, else 3.
    virtual RESULT loadMainModule(IComponent* asking) = 0;
    virtual RESULT refreshUiDefine() = 0;
};

}  // namespace kiv::bworkbench
