#include "kiv.bworkbench/logindialoginnerimpl.h"

#include <openssl/crypto.h>

#include <functional>
#include <list>

#include "kiv.bworkbench/ids.h"
#include "kiv.bworkbench/loginoptions.h"
#include "kiv.gui/navigation/isitemapmainwindow.h"
#include "kiv/base/codepage.h"
#include "kiv/base/datatype.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::bworkbench {

namespace {

constexpr const char* kLoginRecord = "login";
constexpr const char* kUpdateRecord = "update";
constexpr const char* kTimeoutRecord = "timeout";

constexpr const wchar_t* kNeedUser = L"信息: 请输入登录用户名.";
constexpr const wchar_t* kNeedPassword = L"信息: 请输入登录密码.";
constexpr const wchar_t* kLoggingIn = L"信息: 登录中...";
constexpr const wchar_t* kNoServer = L"信息: 服务器IP地址为空，请在设置中配置.";
constexpr const wchar_t* kUnreachable =
    L"错误: 连接服务器失败, 请检查服务器IP地址是否正确或服务器是否启动。";
constexpr const wchar_t* kMalformed = L"错误: 连接服务器失败, 请检查服务器IP地址格式错误。";

void wipe(std::wstring& text) {
    if (!text.empty()) OPENSSL_cleanse(text.data(), text.size() * sizeof(wchar_t));
    text.clear();
}

void post(IComponent* receiver, const data::Record& record, int delayMs = 0) {
    const data::Variant item(record);
    if (delayMs > 0) {
        add_timer_runlater(delayMs, receiver, &item);
    } else {
        add_runlater(receiver, &item);
    }
}

}  // namespace

LoginDialogInnerImpl::LoginDialogInnerImpl(MetaObject* meta, IComponent* parent)
    : loginButton_("loginButton", this),
      ipEdit_("ipEdit", this),
      userEdit_("userEdit", this),
      passwordEdit_("passwordEdit", this),
      messageLabel_("messageLabel", this),
      dialogWidget_("DialogWidget", this),
      imageWidget_("ImageWidget", this),
      autoLoginCheckBox_("autoLoginCheckBox", this),
      module_("module", this) {
    plugs_.slot(loginButton_, "kiv.gui.IButton")
        .listedWhenHeld()
        .slot(ipEdit_, "kiv.gui.ILineEdit")
        .listedWhenHeld()
        .slot(userEdit_, "kiv.gui.ILineEdit")
        .listedWhenHeld()
        .slot(passwordEdit_, "kiv.gui.ILineEdit")
        .listedWhenHeld()
        .installedBy([this](IComponent* plug) { return installPasswordEdit(plug); })
        .slot(messageLabel_, "kiv.gui.ILabel")
        .listedWhenHeld()
        .slot(dialogWidget_, "kiv.gui.IDialog")
        .listedWhenHeld()
        .slot(imageWidget_, "kiv.gui.IWidgetContainer")
        .listedWhenHeld()
        .slot(autoLoginCheckBox_, "kiv.gui.ICheckBox")
        .listedWhenHeld()
        .featureSlot(module_)
        .listedWhenHeld();
    contextManager_.____attach(kiv_component_create(kContextManagerClass, nullptr));
    runtimeData().create(meta, this, parent, true);
    if (IComponent* manager = contextManager_.component()) {
        connectSignal(manager, EventId(system::kLoginSignal, system::kLoginSignalKey), this,
                      "onLogin", false);
        connectSignal(manager, EventId(system::kLogoutSignal, system::kLogoutSignalKey), this,
                      "onLogout", false);
    }
}

LoginDialogInnerImpl::~LoginDialogInnerImpl() {
    forgetPending();
    uninstallPlugFromSlot(std::string(), nullptr);
    if (IComponent* manager = contextManager_.component()) {
        disconnectSignal(manager, EventId(system::kLoginSignal, system::kLoginSignalKey), this,
                         nullptr);
        disconnectSignal(manager, EventId(system::kLogoutSignal, system::kLogoutSignalKey), this,
                         nullptr);
    }
    runtimeData().release();
}

RESULT LoginDialogInnerImpl::setServerIP(const std::wstring& address) {
    LoginOptions().setText("ip", address).save();
    return RESULT_OK;
}

RESULT LoginDialogInnerImpl::serverIP(std::wstring& out) {
    out = LoginOptions().text("ip");
    return RESULT_OK;
}

RESULT LoginDialogInnerImpl::setUserName(const std::wstring& user) {
    userName_ = user;
    return RESULT_OK;
}

RESULT LoginDialogInnerImpl::userName(std::wstring& out) {
    out = userName_;
    return RESULT_OK;
}

RESULT LoginDialogInnerImpl::setAutoLogin(bool on) {
    autoLogin_ = on;
    LoginOptions().setFlag("autologin", on).save();
    return RESULT_OK;
}

RESULT LoginDialogInnerImpl::autoLogin(bool& out) {
    out = autoLogin_;
    return RESULT_OK;
}

RESULT LoginDialogInnerImpl::setImageURL(const std::wstring& url) {
    imageUrl_ = url;
    if (gui::IWidgetContainer* image = imageWidget_.get()) image->setBackgroundImage(url);
    return RESULT_OK;
}

RESULT LoginDialogInnerImpl::imageURL(std::wstring& out) {
    out = imageUrl_;
    return RESULT_OK;
}

bool LoginDialogInnerImpl::installLoginButton(IComponent* plug) {
    return loginButton_.plug(plug);
}
bool LoginDialogInnerImpl::installIpEdit(IComponent* plug) {
    return ipEdit_.plug(plug);
}
bool LoginDialogInnerImpl::installUserEdit(IComponent* plug) {
    return userEdit_.plug(plug);
}
bool LoginDialogInnerImpl::installPasswordEdit(IComponent* plug) {
    passwordEdit_.plug(plug);
    if (gui::ILineEdit* edit = passwordEdit_.get()) edit->setEchoMode(kPasswordEcho);
    return true;
}
bool LoginDialogInnerImpl::installMessageLabel(IComponent* plug) {
    return messageLabel_.plug(plug);
}
bool LoginDialogInnerImpl::installDialogWidget(IComponent* plug) {
    return dialogWidget_.plug(plug);
}
bool LoginDialogInnerImpl::installImageWidget(IComponent* plug) {
    return imageWidget_.plug(plug);
}
bool LoginDialogInnerImpl::installAutoLoginCheckBox(IComponent* plug) {
    return autoLoginCheckBox_.plug(plug);
}
bool LoginDialogInnerImpl::installModule(IComponent* plug) {
    return module_.plug(plug);
}
bool LoginDialogInnerImpl::uninstallLoginButton(IComponent*) {
    return loginButton_.unplug();
}
bool LoginDialogInnerImpl::uninstallIpEdit(IComponent*) {
    return ipEdit_.unplug();
}
bool LoginDialogInnerImpl::uninstallUserEdit(IComponent*) {
    return userEdit_.unplug();
}
bool LoginDialogInnerImpl::uninstallPasswordEdit(IComponent*) {
    return passwordEdit_.unplug();
}
bool LoginDialogInnerImpl::uninstallMessageLabel(IComponent*) {
    return messageLabel_.unplug();
}
bool LoginDialogInnerImpl::uninstallDialogWidget(IComponent*) {
    return dialogWidget_.unplug();
}
bool LoginDialogInnerImpl::uninstallImageWidget(IComponent*) {
    return imageWidget_.unplug();
}
bool LoginDialogInnerImpl::uninstallAutoLoginCheckBox(IComponent*) {
    return autoLoginCheckBox_.unplug();
}
bool LoginDialogInnerImpl::uninstallModule(IComponent*) {
    module_.detach();
    return true;
}

void LoginDialogInnerImpl::showUser(const std::wstring& user) {
    if (gui::ILineEdit* edit = userEdit_.get()) edit->setText(user);
    // A remembered user leaves only the password to type.
    if (user.empty()) return;
    if (gui::ILineEdit* edit = passwordEdit_.get()) edit->setFocus();
}

RESULT LoginDialogInnerImpl::onShow() {
    {
        Component configure(kiv_component_create("kiv.appconfigure.ConfigureManager", nullptr));
        if (IComponent* manager = configure.component()) {
            std::string key = "loginImageURL";
            data::Variant value;
            void* args[] = {ProcArgs::countSlot(2), &key, &value};
            std::wstring url;
            if (manager->kpc("getConfigure", args) == RESULT_OK && value.get(url)) {
                if (gui::IWidgetContainer* image = imageWidget_.get()) {
                    image->setBackgroundImage(url);
                }
            }
        }
    }
    LoginOptions options;
    if (gui::IButton* button = loginButton_.get()) button->setVisible(true);
    const bool automatic = options.flag("autologin");
    if (gui::ICheckBox* box = autoLoginCheckBox_.get()) box->setChecked(automatic);
    const std::wstring user = options.text("user");
    if (options.flag("logout")) {
        showUser(user);
        setLoginEnabled(true);
        options.setFlag("logout", false).save();
        return RESULT_OK;
    }
    if (!automatic) {
        showUser(user);
        return RESULT_OK;
    }
    // A stored empty user or password counts as absent.
    if (user.empty()) {
        showMessage(kNeedUser);
        return RESULT_OK;
    }
    showUser(user);
    const std::wstring address = options.text("ip");
    // The password opens only for the server and user it was stored for.
    std::optional<std::wstring> password = options.password(address, user);
    if (!password.has_value()) {
        showMessage(kNeedPassword);
        return RESULT_OK;
    }
    if (gui::ILineEdit* edit = passwordEdit_.get()) edit->setText(*password);
    setLoginEnabled(false);
    showMessage(kLoggingIn);
    std::string narrow;
    unicodeToAnsi(address, narrow);
    if (narrow.empty()) {
        setLoginEnabled(true);
        showMessage(kNoServer);
    } else {
        request(address, user, *password);
    }
    wipe(*password);
    return RESULT_OK;
}

RESULT LoginDialogInnerImpl::onAccept(bool& close) {
    showMessage(std::wstring());
    LoginOptions options;
    const std::wstring address = options.text("ip");
    std::wstring user;
    if (gui::ILineEdit* edit = userEdit_.get()) edit->text(user);
    std::wstring password = fieldText(passwordEdit_.get());
    // Never a password here: it is stored only once a login succeeded.
    options.setText("user", user).setFlag("autologin", autoLogin_).save();
    if (user.empty()) {
        showMessage(kNeedUser);
    } else if (password.empty()) {
        showMessage(kNeedPassword);
    } else if (std::string narrow; !unicodeToAnsi(address, narrow) || narrow.empty()) {
        setLoginEnabled(true);
        showMessage(kNoServer);
    } else {
        setLoginEnabled(false);
        showMessage(kLoggingIn);
        request(address, user, password);
        close = false;
    }
    wipe(password);
    return RESULT_OK;
}

RESULT LoginDialogInnerImpl::onReject(bool& close) {
    forgetPending();
    LoginOptions options;
    const std::wstring address = options.text("ip");
    std::wstring user;
    if (gui::ILineEdit* edit = userEdit_.get()) edit->text(user);
    options.setText("ip", address).setText("user", user).setFlag("autologin", autoLogin_).save();
    close = true;
    return RESULT_OK;
}

RESULT LoginDialogInnerImpl::onLogin(const std::wstring&, system::LoginStatue status,
                                     const std::wstring& reason) {
    std::wstring message;
    switch (status) {
        case system::LOGIN_ACCEPTED:
            post(this, data::Record(kLoginRecord));
            return RESULT_OK;
        case system::LOGIN_REFUSED:
            message = L"错误: 登录失败，" + reason + L"。";
            break;
        case system::LOGIN_UNREACHABLE:
            message = kUnreachable;
            break;
        case system::LOGIN_MALFORMED_ADDRESS:
            message = kMalformed;
            break;
        default:
            return RESULT_OK;
    }
    data::Record update(kUpdateRecord);
    update.setValueByName("message", message);
    post(this, update);
    return RESULT_OK;
}

RESULT LoginDialogInnerImpl::onLogout(const std::wstring&) {
    showMessage(std::wstring());
    LoginOptions().removePassword().save();
    Component agent(kiv_component_create(kNavWorkbenchAgentClass, nullptr));
    if (!agent.isValid()) return RESULT_OK;
    IComponent* workbench = agent.component()->getPlug("Navwokbench");
    if (workbench == nullptr || workbench->as("kiv.bworkbench.INavWorkbench") == nullptr) {
        return RESULT_OK;
    }
    if (auto* window = gui::ISiteMapMainWindow::cast(workbench->getPlug("SiteMapMainWindow"))) {
        window->showStatusMessage(std::wstring());
    }
    return RESULT_OK;
}

RESULT LoginDialogInnerImpl::onRunLater(const std::list<data::Variant>& items) {
    std::wstring message;
    bool relevant = false;
    for (const data::Variant& item : items) {
        data::Record record;
        if (item.type() != type::TYPE_RECORD || !item.get(record)) continue;
        const std::string keyword = record.keyword();
        if (keyword == kTimeoutRecord) {
            int number = 0;
            // Only the request in flight times out.
            if (!requesting_ || !record.getValueByName("request", number) ||
                number != requestNumber_) {
                continue;
            }
            relevant = true;
            message = kUnreachable;
            break;
        }
        relevant = true;
        if (keyword == kLoginRecord) {
            showMessage(std::wstring());
            if (requesting_ && autoLogin_) {
                LoginOptions options;
                if (options.setPassword(pendingPassword_, pendingServer_, pendingUser_)) {
                    options.save();
                }
            }
            forgetPending();
            if (gui::IDialog* dialog = dialogWidget_.get()) dialog->done(1);
            return RESULT_OK;
        }
        if (keyword == kUpdateRecord) {
            record.getValueByName("message", message);
            break;
        }
    }
    if (!relevant && !items.empty()) return RESULT_OK;
    forgetPending();
    if (gui::ILineEdit* edit = userEdit_.get()) edit->setEnabled(true);
    setLoginEnabled(true);
    showMessage(message);
    return RESULT_OK;
}

void LoginDialogInnerImpl::showMessage(const std::wstring& text) {
    if (gui::ILabel* label = messageLabel_.get()) label->setLabel(text);
}

void LoginDialogInnerImpl::setLoginEnabled(bool enabled) {
    if (gui::IButton* button = loginButton_.get()) button->setEnabled(enabled);
}

void LoginDialogInnerImpl::request(const std::wstring& server, const std::wstring& user,
                                   const std::wstring& password) {
    forgetPending();
    requesting_ = true;
    ++requestNumber_;
    pendingServer_ = server;
    pendingUser_ = user;
    pendingPassword_ = password;
    int timeout = kDefaultTimeoutSeconds;
    LoginOptions().record().getValueByName("timeout", timeout);
    if (timeout <= 0) timeout = kDefaultTimeoutSeconds;
    data::Record waiting(kTimeoutRecord);
    waiting.setValueByName("request", requestNumber_);
    post(this, waiting, timeout * 1000);
    auto* manager = system::IContextManager::cast(contextManager_.component());
    if (manager == nullptr) return;
    std::string narrow;
    unicodeToAnsi(server, narrow);
    int ticket = 0;
    manager->setServer(narrow);
    manager->requestLogin(user, password, ticket);
}

void LoginDialogInnerImpl::forgetPending() {
    requesting_ = false;
    wipe(pendingPassword_);
    pendingServer_.clear();
    pendingUser_.clear();
}

std::wstring LoginDialogInnerImpl::fieldText(gui::ILineEdit* edit) {
    std::wstring text;
    if (edit == nullptr || edit->text(text) == RESULT_OK) return text;
    // The field hides its text from readers; it is read with the echo mode normal for this one
    // call, on the GUI thread, so nothing is painted meanwhile.
    int mode = 0;
    edit->echoMode(mode);
    edit->setEchoMode(0);
    edit->text(text);
    edit->setEchoMode(mode);
    return text;
}

}  // namespace kiv::bworkbench
