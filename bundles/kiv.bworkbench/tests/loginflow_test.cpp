// The login dialog's flow against the local context manager: the option record after each
// step, the messages shown, the stored password's protected and bound form, and the dialog
// accepted by a successful login.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bworkbench_testsupport.h"
#include "kiv.bworkbench/platform/credentialprotector.h"
#include "kiv.gui/dialog/idialog.h"
#include "kiv.gui/input/ilineedit.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv.system/icontextmanager.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/datatype.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/runtime/config.h"
#include "kivtest/kpccall.h"

namespace {

using kiv::IComponent;
using kiv::data::Record;
using kivtest::call;

// Drives the login dialog component without a user: the fixture plugs real widgets into it, types
// into them and calls its handlers, while a journal component listens to the same login signal as
// evidence of answered requests. A request is answered asynchronously, so the tests serve the Qt
// event loop and the run-later queue before looking at the label, the button, the dialog result
// and the stored option record. The options live in global configuration, which is why they are
// deleted before and after each test.
constexpr const wchar_t* kNeedUser = L"信息: 请输入登录用户名.";
constexpr const wchar_t* kNeedPassword = L"信息: 请输入登录密码.";
constexpr const wchar_t* kLoggingIn = L"信息: 登录中...";
// The tests compare the whole label text, so the mix of ASCII and full-width punctuation in these
// messages counts too.
constexpr const wchar_t* kRefused = L"错误: 登录失败，用户名或密码错误。";
constexpr const wchar_t* kUnreachable =
    L"错误: 连接服务器失败, 请检查服务器IP地址是否正确或服务器是否启动。";
constexpr const char* kServer = "127.0.0.1";

class LoginFlowTest : public bworkbenchtesting::GuiBundleTest {
protected:
    // A failed ASSERT leaves SetUp at once and gtest then skips the test body, so the tests may
    // use the pointers without checking them.
    void SetUp() override {
        GuiBundleTest::SetUp();
        // Options saved by an earlier run would otherwise fill in a user or trigger an automatic
        // login.
        kiv::deleteConfig("kiv.system.option");
        Record accounts;
        accounts.setValueByName("file", dir.wfile("accounts.rec"));
        // Written before the manager is created, so the account file's path is in place whenever
        // the manager looks it up, and the account goes into the test's own directory.
        kiv::writeConfig("kiv.system.accounts", accounts);
        manager = kiv::createComponent(std::string("kiv.system.ContextManager"), nullptr);
        ASSERT_NE(manager, nullptr);
        std::wstring user = L"operator";
        std::wstring password = L"right";
        ASSERT_EQ(call(manager, "setAccount", user, password), kiv::RESULT_OK);
        // The journal is connected to the manager's signal independently of the dialog, so it
        // counts answers even where the dialog ignores them.
        journal = make("kiv.systemtest.SignalJournal");
        ASSERT_TRUE(kiv::connectSignal(manager,
                                       kiv::EventId("kiv.system.signal.contextmanager.Login",
                                                    "#C !ZAkiv.system.LoginStatue #C"),
                                       journal, "onLogin", false));
        inner = make("kiv.bworkbench.LoginDialogInner");
        // The order matters: the index pairs each widget with its slot name below, and the
        // accessors use the same indices, for example 3 for the message label and 5 for the
        // dialog.
        for (const char* id : {"kiv.gui.LineEdit", "kiv.gui.LineEdit", "kiv.gui.Button",
                               "kiv.gui.Label", "kiv.gui.CheckBox", "kiv.gui.Dialog"}) {
            widgets.push_back(make(id));
        }
        const char* slotNames[] = {"userEdit",     "passwordEdit",      "loginButton",
                                   "messageLabel", "autoLoginCheckBox", "DialogWidget"};
        for (size_t i = 0; i < widgets.size(); ++i) {
            ASSERT_TRUE(inner->installPlugToSlot(slotNames[i], widgets[i])) << slotNames[i];
        }
        setServer(kServer);
    }
    void TearDown() override {
        // A zero wait still serves both queues once, so work left by the test runs while the
        // components exist.
        pump([] { return false; }, std::chrono::milliseconds(0));
        GuiBundleTest::TearDown();
        kiv::deleteConfig("kiv.system.option");
        kiv::deleteConfig("kiv.system.accounts");
    }

    kiv::gui::ILineEdit* userField() { return kiv::gui::ILineEdit::cast(widgets[0]); }
    kiv::gui::ILineEdit* passwordField() { return kiv::gui::ILineEdit::cast(widgets[1]); }
    kiv::gui::IWidget* button() { return kiv::gui::IWidget::cast(widgets[2]); }
    kiv::gui::IDialog* dialog() { return kiv::gui::IDialog::cast(widgets[5]); }

    void setServer(const std::string& address) {
        // Widens byte by byte, which is right for ASCII addresses only.
        std::wstring wide(address.begin(), address.end());
        ASSERT_EQ(call(inner, "setServerIP", wide), kiv::RESULT_OK);
    }
    void setAutoLogin(bool on) { ASSERT_EQ(call(inner, "setAutoLogin", on), kiv::RESULT_OK); }
    void type(const std::wstring& user, const std::wstring& password) {
        userField()->setText(user);
        passwordField()->setText(password);
    }
    // Returns the close flag as the handler leaves it. It goes in as true, so false means the
    // dialog held itself open to wait for an answer, while true means the handler did not touch
    // it.
    bool accept() {
        bool close = true;
        EXPECT_EQ(call(inner, "onAccept", close), kiv::RESULT_OK);
        return close;
    }
    void show() { EXPECT_EQ(call(inner, "onShow"), kiv::RESULT_OK); }

    std::wstring message() {
        std::wstring text;
        kiv::gui::IWidget::cast(widgets[3])->label(text);
        return text;
    }
    bool loginEnabled() {
        bool enabled = false;
        button()->isEnabled(enabled);
        return enabled;
    }
    // The count grows over the whole test, so a second login is awaited with waitForAnswer(1).
    int answers() {
        std::vector<std::wstring> entries;
        call(journal, "journal", entries);
        return static_cast<int>(entries.size());
    }
    int dialogResult() {
        // Starts at -1 so that a result that was never delivered cannot pass for the 1 of an
        // accepted dialog.
        int result = -1;
        dialog()->result(result);
        return result;
    }
    // Serves the event loop and the run-later queue until `done` holds (false after the wait).
    template <class Done>
    bool pump(Done done, std::chrono::milliseconds wait = std::chrono::seconds(30)) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        // The condition is tested after serving, so even a zero wait makes one full round. A
        // condition that stays false serves the queues for the whole wait, which is how the tests
        // show that nothing arrives.
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            kiv_runlater_run();
            if (done()) return true;
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    }
    // Waits for the context manager's answer to the request in flight and its delivery.
    void waitForAnswer(int before) {
        ASSERT_TRUE(pump([&] { return answers() > before; }));
        // The journal hearing the answer does not prove that the dialog has processed it, so the
        // queues are served for another 200 ms.
        pump([] { return false; }, std::chrono::milliseconds(200));
    }

    // Reads the configuration anew into one shared record. A reference from an earlier call is
    // therefore overwritten by the next one, including the call inside hasPassword().
    Record& options() {
        optionRecord.clear();
        kiv::readConfig("kiv.system.option", optionRecord);
        return optionRecord;
    }
    // Checks for a value of any type, so a clear-text string counts as well as a protected byte
    // array.
    bool hasPassword() { return options().getValueByName("password").isValid(); }
    std::string configText() {
        // Flushes the configuration first, since the search below sees only what has reached the
        // disk. KIV_DATA_DIR must be set.
        kiv::saveConfig();
        std::string all;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(std::getenv("KIV_DATA_DIR"))) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return all;
    }

    IComponent* manager = nullptr;
    IComponent* journal = nullptr;
    IComponent* inner = nullptr;
    // Filled in the order of the slot names in SetUp; a new widget belongs at the end, or the
    // indices in the accessors shift.
    std::vector<IComponent*> widgets;
    Record optionRecord;
};

TEST_F(LoginFlowTest, ThePasswordFieldHidesItsText) {
    // Starts at 0, so the expected 2 can only come from the field itself; the fixture never sets
    // the mode.
    int mode = 0;
    ASSERT_EQ(passwordField()->echoMode(mode), kiv::RESULT_OK);
    EXPECT_EQ(mode, 2);
}

TEST_F(LoginFlowTest, AnEmptyFieldStopsBeforeAnyRequest) {
    struct Case {
        const wchar_t* user;
        const wchar_t* password;
        const wchar_t* message;
    };
    for (const Case& c : {Case{L"", L"right", kNeedUser}, Case{L"operator", L"", kNeedPassword}}) {
        type(c.user, c.password);
        // The user is stored even though the attempt stops: the first case leaves an empty user in
        // the options, the second leaves "operator".
        EXPECT_TRUE(accept()) << "close stays as it was";
        EXPECT_EQ(message(), c.message);
        // The placeholder tells a stored empty string from a value that was never read.
        std::wstring stored = L"-";
        EXPECT_TRUE(options().getValueByName("user", stored));
        EXPECT_EQ(stored, c.user);
        EXPECT_FALSE(hasPassword());
    }
    pump([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(answers(), 0);
}

TEST_F(LoginFlowTest, ARefusedLoginShowsTheReasonAndStoresNoPassword) {
    // With automatic login on, a successful login would store the password, so its absence later
    // is due to the refusal.
    setAutoLogin(true);
    type(L"operator", L"wrong");
    EXPECT_FALSE(accept());
    // Checked before any queue is served: the message and the disabled button must be set within
    // onAccept itself.
    EXPECT_EQ(message(), kLoggingIn);
    EXPECT_FALSE(loginEnabled());
    waitForAnswer(0);
    EXPECT_EQ(message(), kRefused);
    EXPECT_TRUE(loginEnabled());
    EXPECT_FALSE(hasPassword());
    EXPECT_NE(dialogResult(), 1);
}

TEST_F(LoginFlowTest, ASuccessAcceptsTheDialogAndStoresTheBoundPassword) {
    setAutoLogin(true);
    type(L"operator", L"right");
    EXPECT_FALSE(accept());
    waitForAnswer(0);
    EXPECT_EQ(message(), L"");
    EXPECT_EQ(dialogResult(), 1);
    kiv::ByteArray stored;
    ASSERT_TRUE(options().getValueByName("password", stored));
    // The password is stored as raw bytes, not as text, and is copied into the protector's
    // container by its size.
    const kiv::bworkbench::CredentialProtector::Bytes sealed(stored.getBuffer(),
                                                             stored.getBuffer() + stored.size());
    const kiv::bworkbench::CredentialProtector protector;
    EXPECT_EQ(protector.unprotect(sealed, L"127.0.0.1", L"operator"), L"right");
    // Only the server differs from the line above, which shows that the address is part of the
    // binding.
    EXPECT_FALSE(protector.unprotect(sealed, L"127.0.0.2", L"operator").has_value());
    EXPECT_EQ(configText().find("right"), std::string::npos);
}

TEST_F(LoginFlowTest, WithoutAutomaticLoginNoPasswordIsStored) {
    // The same successful login as above, only without setAutoLogin(true), so that option alone
    // decides whether the password is kept.
    type(L"operator", L"right");
    accept();
    waitForAnswer(0);
    EXPECT_EQ(dialogResult(), 1);
    EXPECT_FALSE(hasPassword());
}

TEST_F(LoginFlowTest, TheNextShowLogsInWithTheStoredPasswordOnlyForItsServer) {
    setAutoLogin(true);
    type(L"operator", L"right");
    accept();
    waitForAnswer(0);
    ASSERT_TRUE(hasPassword());
    dialog()->setResult(0);
    // With the field emptied and the result reset, the second acceptance can only come from the
    // stored password.
    passwordField()->setText(L"");
    show();
    EXPECT_EQ(message(), kLoggingIn);
    waitForAnswer(1);
    EXPECT_EQ(dialogResult(), 1);
    // A command line naming another server: the password is not handed to it.
    setServer("127.0.0.2");
    dialog()->setResult(0);
    show();
    EXPECT_EQ(message(), kNeedPassword);
    pump([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(answers(), 2);
    EXPECT_NE(dialogResult(), 1);
}

TEST_F(LoginFlowTest, LogoutRemovesTheStoredPassword) {
    setAutoLogin(true);
    type(L"operator", L"right");
    accept();
    waitForAnswer(0);
    ASSERT_TRUE(hasPassword());
    std::wstring user = L"operator";
    ASSERT_EQ(call(manager, "logout", user), kiv::RESULT_OK);
    // No queue is served in between, so the password must be gone by the time the logout call
    // returns.
    EXPECT_FALSE(hasPassword());
    bool logout = false;
    options().getValueByName("logout", logout);
    EXPECT_TRUE(logout);
    show();
    EXPECT_EQ(answers(), 1) << "the show after a logout makes no request";
    EXPECT_TRUE(loginEnabled());
}

TEST_F(LoginFlowTest, AClearTextPasswordIsDeletedAndNeverSent) {
    Record& option = options();
    // Plants the password as a wide string, where a login stores a byte array. Automatic login is
    // on, so the show has every reason to use it if it accepted text.
    option.setValueByName("user", std::wstring(L"operator"))
        .setValueByName("password", std::wstring(L"right"))
        .setValueByName("autologin", true);
    kiv::writeConfig("kiv.system.option", option);
    show();
    EXPECT_EQ(message(), kNeedPassword);
    EXPECT_FALSE(hasPassword());
    pump([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(answers(), 0);
}

TEST_F(LoginFlowTest, AStoredEmptyUserCountsAsAbsent) {
    Record& option = options();
    // This state occurs in practice: accepting the dialog with an empty user field stores exactly
    // such a value.
    option.setValueByName("user", std::wstring()).setValueByName("autologin", true);
    kiv::writeConfig("kiv.system.option", option);
    show();
    EXPECT_EQ(message(), kNeedUser);
    EXPECT_EQ(answers(), 0);
}

TEST_F(LoginFlowTest, OtherStatusesAreIgnored) {
    for (int status : {0, 5}) {
        std::wstring text;
        std::wstring reason = L"ignored";
        auto value = static_cast<kiv::system::LoginStatue>(status);
        ASSERT_EQ(call(inner, "onLogin", text, value, reason), kiv::RESULT_OK);
    }
    // Marker values set after the calls but before the queue runs, so any update that onLogin had
    // queued would overwrite them.
    kiv::gui::IWidget::cast(widgets[3])->setLabel(L"unchanged");
    button()->setEnabled(false);
    kiv_runlater_run();
    EXPECT_EQ(message(), L"unchanged");
    EXPECT_FALSE(loginEnabled());
}

TEST_F(LoginFlowTest, AnUpdateBeforeALoginInOneBatchEndsTheWalk) {
    Record update("update");
    update.setValueByName("message", std::wstring(L"first"));
    const kiv::data::Variant first(update);
    const kiv::data::Variant second{Record("login")};
    // Queued behind the update. Had this item been handled too, the dialog would have been
    // accepted with result 1.
    add_runlater(inner, &first);
    add_runlater(inner, &second);
    kiv_runlater_run();
    EXPECT_EQ(message(), L"first");
    EXPECT_TRUE(loginEnabled());
    EXPECT_NE(dialogResult(), 1);
}

TEST_F(LoginFlowTest, AnUnansweredRequestTimesOutAsUnreachable) {
    type(L"operator", L"right");
    accept();
    // The check takes the full hash work: the request's time-out comes first here.
    Record timeout("timeout");
    // The number has to match the request in flight; 1 is the first and only one this dialog has
    // made.
    timeout.setValueByName("request", 1);
    const kiv::data::Variant item(timeout);
    add_runlater(inner, &item);
    kiv_runlater_run();
    EXPECT_EQ(message(), kUnreachable);
    EXPECT_TRUE(loginEnabled());
    // The real answer is still on its way after the time-out, so it is awaited here rather than
    // left to arrive during teardown.
    waitForAnswer(0);
}

TEST_F(LoginFlowTest, RejectClosesAndStoresNoPassword) {
    setAutoLogin(true);
    type(L"operator", L"right");
    // Starts as false, the opposite of accept(), so true proves that onReject set it.
    bool close = false;
    ASSERT_EQ(call(inner, "onReject", close), kiv::RESULT_OK);
    EXPECT_TRUE(close);
    EXPECT_FALSE(hasPassword());
    std::wstring ip;
    options().getValueByName("ip", ip);
    // Rejecting still saves the server address, although the password is dropped in spite of
    // automatic login.
    EXPECT_EQ(ip, L"127.0.0.1");
}

}  // namespace
