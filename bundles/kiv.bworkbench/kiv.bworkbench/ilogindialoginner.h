#pragma once
// kiv::bworkbench::ILoginDialogInner ("kiv.bworkbench.ILoginDialogInner"): the logic of a login
// dialog: the plugged widgets, the login options and the requests to the context manager.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::bworkbench {

class ILoginDialogInner : public PassiveComponent {
public:
    KIV_INTERFACE(ILoginDialogInner, "kiv.bworkbench.ILoginDialogInner")

    virtual RESULT setServerIP(const std::wstring& address) = 0;
    virtual RESULT serverIP(std::wstring& out) = 0;
    virtual RESULT setUserName(const std::wstring& user) = 0;
    virtual RESULT userName(std::wstring& out) = 0;
    virtual RESULT setAutoLogin(bool on) = 0;
    virtual RESULT autoLogin(bool& out) = 0;
    virtual RESULT setImageURL(const std::wstring& url) = 0;
    virtual RESULT imageURL(std::wstring& out) = 0;
    virtual bool installLoginButton(IComponent* plug) = 0;
    virtual bool installIpEdit(IComponent* plug) = 0;
    virtual bool installUserEdit(IComponent* plug) = 0;
    virtual bool installPasswordEdit(IComponent* plug) = 0;
    virtual bool installMessageLabel(IComponent* plug) = 0;
    virtual bool installDialogWidget(IComponent* plug) = 0;
    virtual bool installImageWidget(IComponent* plug) = 0;
    virtual bool installAutoLoginCheckBox(IComponent* plug) = 0;
    virtual bool installModule(IComponent* plug) = 0;
    virtual bool uninstallLoginButton(IComponent* plug) = 0;
    virtual bool uninstallIpEdit(IComponent* plug) = 0;
    virtual bool uninstallUserEdit(IComponent* plug) = 0;
    virtual bool uninstallPasswordEdit(IComponent* plug) = 0;
    virtual bool uninstallMessageLabel(IComponent* plug) = 0;
    virtual bool uninstallDialogWidget(IComponent* plug) = 0;
    virtual bool uninstallImageWidget(IComponent* plug) = 0;
    virtual bool uninstallAutoLoginCheckBox(IComponent* plug) = 0;
    virtual bool uninstallModule(IComponent* plug) = 0;
    virtual RESULT onAccept(bool& close) = 0;
    virtual RESULT onReject(bool& close) = 0;
    virtual RESULT onShow() = 0;
};

}  // namespace kiv::bworkbench
