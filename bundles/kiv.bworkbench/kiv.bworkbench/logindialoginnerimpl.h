#pragma once
// LoginDialogInnerImpl ("kiv.bworkbench.LoginDialogInner"): the logic of the login dialog. It
// checks the input, hands server, user and password to the context manager and shows what
// that reports through its Login signal, which may come from any thread: the handler only
// queues a record, the widgets change in onRunLater. A successful login accepts the dialog;
// no answer within the option "timeout" (30 s) counts as an unreachable server. The password
// is stored only after a successful login with automatic login on, protected and bound to its
// server and user; it never reaches a log, a run-later item or any other record.

#include <string>

#include "kiv.bworkbench/handles.h"
#include "kiv.bworkbench/ilogindialoginner.h"
#include "kiv.gui/container/iwidgetcontainer.h"
#include "kiv.gui/dialog/idialog.h"
#include "kiv.gui/display/idisplaywidgets.h"
#include "kiv.gui/input/ibuttons.h"
#include "kiv.gui/input/ilineedit.h"
#include "kiv.system/icontextmanager.h"
#include "kiv/component/plugslots.h"
#include "kiv/component/typedfeature.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv::bworkbench {

inline constexpr char kModuleFeatureId[] = "kiv.common.feature.Module";
using ModuleFeature = TypedFeature<kModuleFeatureId>;

class LoginDialogInnerImpl : public kit::PlugsByTable<kit::PropertiesByName<ILoginDialogInner>> {
public:
    static constexpr int kDefaultTimeoutSeconds = 30;
    // Qt's password echo mode.
    static constexpr int kPasswordEcho = 2;

    LoginDialogInnerImpl(MetaObject* meta, IComponent* parent);
    ~LoginDialogInnerImpl() override;

    RESULT setServerIP(const std::wstring& address) override;
    RESULT serverIP(std::wstring& out) override;
    RESULT setUserName(const std::wstring& user) override;
    RESULT userName(std::wstring& out) override;
    RESULT setAutoLogin(bool on) override;
    RESULT autoLogin(bool& out) override;
    RESULT setImageURL(const std::wstring& url) override;
    RESULT imageURL(std::wstring& out) override;
    bool installLoginButton(IComponent* plug) override;
    bool installIpEdit(IComponent* plug) override;
    bool installUserEdit(IComponent* plug) override;
    bool installPasswordEdit(IComponent* plug) override;
    bool installMessageLabel(IComponent* plug) override;
    bool installDialogWidget(IComponent* plug) override;
    bool installImageWidget(IComponent* plug) override;
    bool installAutoLoginCheckBox(IComponent* plug) override;
    bool installModule(IComponent* plug) override;
    bool uninstallLoginButton(IComponent* plug) override;
    bool uninstallIpEdit(IComponent* plug) override;
    bool uninstallUserEdit(IComponent* plug) override;
    bool uninstallPasswordEdit(IComponent* plug) override;
    bool uninstallMessageLabel(IComponent* plug) override;
    bool uninstallDialogWidget(IComponent* plug) override;
    bool uninstallImageWidget(IComponent* plug) override;
    bool uninstallAutoLoginCheckBox(IComponent* plug) override;
    bool uninstallModule(IComponent* plug) override;
    RESULT onAccept(bool& close) override;
    RESULT onReject(bool& close) override;
    RESULT onShow() override;

    // The Login signal, from any thread: queues "login" or "update" for this component.
    RESULT onLogin(const std::wstring& text, system::LoginStatue status,
                   const std::wstring& reason);
    // The Logout signal (GUI thread): clears the messages and removes the stored password.
    RESULT onLogout(const std::wstring& text);
    RESULT reserved1() { return RESULT_OK; }
    RESULT reserved2() { return RESULT_OK; }
    RESULT reserved3() { return RESULT_OK; }

    RESULT onRunLater(const std::list<data::Variant>& items) override;

private:
    void showMessage(const std::wstring& text);
    void setLoginEnabled(bool enabled);
    // Fills the user field; with a user the password field takes the focus.
    void showUser(const std::wstring& user);
    // Asks the context manager; the password is kept until the outcome arrives.
    void request(const std::wstring& server, const std::wstring& user,
                 const std::wstring& password);
    void forgetPending();
    // The text of a line edit, also one that hides it from readers (a password field).
    static std::wstring fieldText(gui::ILineEdit* edit);

    PlugSlotS<gui::IButton> loginButton_;
    PlugSlotS<gui::ILineEdit> ipEdit_;
    PlugSlotS<gui::ILineEdit> userEdit_;
    PlugSlotS<gui::ILineEdit> passwordEdit_;
    PlugSlotS<gui::ILabel> messageLabel_;
    PlugSlotS<gui::IDialog> dialogWidget_;
    PlugSlotS<gui::IWidgetContainer> imageWidget_;
    PlugSlotS<gui::ICheckBox> autoLoginCheckBox_;
    FeaturePlugSlotS<ModuleFeature> module_;
    system::ContextManager contextManager_;
    std::wstring userName_;
    bool autoLogin_ = false;
    std::wstring imageUrl_;
    // The request in flight: its number (timeouts of older ones are ignored) and credentials.
    int requestNumber_ = 0;
    bool requesting_ = false;
    std::wstring pendingServer_;
    std::wstring pendingUser_;
    std::wstring pendingPassword_;
};

}  // namespace kiv::bworkbench
