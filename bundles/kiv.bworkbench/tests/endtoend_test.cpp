// A program on the runtime workbench from start to end, offscreen: an application folder with a
// login module and a main module, the application made by id and run by name, the credentials
// typed into the login dialog and checked by kiv.system, the main window with the main module's
// scene, one start and stop of a server, then a second start that logs in by itself. No text of
// the password is left in the data folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bworkbench_testsupport.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/config.h"
#include "kivtest/kpccall.h"

namespace {

using kiv::IComponent;
using kiv::data::Record;
using kivtest::call;
using Journal = std::vector<std::wstring>;

// Starts a complete program twice with the same settings: first the credentials are typed, then
// the stored ones have to do. SetUp writes the two modules and creates the account; start()
// reloads the bundles, wires application, server and login journal to a workbench and runs it.
// While run() blocks, a ScreenUser works the windows from a timer and records what it saw.
// Afterwards the journals, the stored options and the files on disk are checked.
constexpr const wchar_t* kUser = L"operator";
// Mixes ASCII and Chinese characters, so its UTF-8, UTF-16 and UTF-32 forms all differ and the
// file search has to try each.
constexpr const wchar_t* kPassword = L"Zq7口令-e2e";
// Names the same user as kUser, the one the account is created for.
constexpr const wchar_t* kCommandLine = L"x?user=operator&server=127.0.0.1";

// The login dialog: its inner component with the line edits, the login button, the message
// label and the check box plugged in; the buttons are the dialog's OK and Cancel actions.
const char* const kTypedLoginModule = R"(v0001t
login{
  bool valid=true;
  string guid="bworkbenchtest.e2e.login";
  moduledefine{
    features{ f{ string name="kiv.bworkbench.feature.LoginFeature"; }
              g{ string name="kiv.gui.feature.DialogFeature"; } }
    services{
      a{ string name="setUserName"; string componentid="inner"; string reference="setUserName"; }
      b{ string name="setServerIP"; string componentid="inner"; string reference="setServerIP"; }
      c{ string name="setAutoLogin"; string componentid="inner"; string reference="setAutoLogin"; }
      d{ string name="setImageURL"; string componentid="inner"; string reference="setImageURL"; }
      e{ string name="accept"; string componentid="inner"; string reference="onAccept"; }
      f{ string name="reject"; string componentid="inner"; string reference="onReject"; }
      g{ string name="onShow"; string componentid="inner"; string reference="onShow"; }
    }
    plugs{
      a{ string name="contentWidget"; string reference="scene"; string component="kiv.gui.IWidget"; }
      b{ string name="okAction"; string componentid="scene.loginButton";
         string feature="kiv.common.feature.Action"; }
      c{ string name="cancelAction"; string componentid="scene.cancelButton";
         string feature="kiv.common.feature.Action"; }
    }
    plugslots{ a{ string name="DialogWidget"; string componentid="inner";
                  string reference="DialogWidget"; string component="kiv.gui.IDialog"; } }
  }
  content{
    components{
      inner{ string component="kiv.bworkbench.LoginDialogInner"; }
      scene{ properties{ SceneSize{ int32 _width=320; int32 _height=240; } }
        userEdit{ string component="kiv.gui.LineEdit"; }
        passwordEdit{ string component="kiv.gui.LineEdit"; }
        autoLogin{ string component="kiv.gui.CheckBox"; }
        message{ string component="kiv.gui.Label"; }
        loginButton{ string component="kiv.gui.Button"; properties{ Label{ wstring _label="登录"; } } }
        cancelButton{ string component="kiv.gui.Button"; properties{ Label{ wstring _label="取消"; } } }
      }
    }
    assembles{
      plug{ string from="scene.userEdit"; string to="inner"; string slot="userEdit"; }
      plug{ string from="scene.passwordEdit"; string to="inner"; string slot="passwordEdit"; }
      plug{ string from="scene.autoLogin"; string to="inner"; string slot="autoLoginCheckBox"; }
      plug{ string from="scene.message"; string to="inner"; string slot="messageLabel"; }
      plug{ string from="scene.loginButton"; string to="inner"; string slot="loginButton"; }
    }
  }
}
)";

// The label's text is how ScreenUser recognises the main scene, and the guid is the text the last
// check of the test searches for; change them together.
const char* const kSceneMainModule = R"(v0001t
main{
  bool valid=true;
  string guid="bworkbenchtest.e2e.main";
  content{ components{ scene{ properties{ SceneSize{ int32 _width=400; int32 _height=300; } }
    title{ string component="kiv.gui.Label"; properties{ Label{ wstring _label="主界面"; } } }
  } } }
}
)";

template <class W>
W* visibleTopLevel() {
    // Hidden windows are passed over, since a dialog may still exist after it was closed. Gives
    // the first match, or null when none is showing.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<W*>(widget); found != nullptr && found->isVisible()) {
            return found;
        }
    }
    return nullptr;
}

// What one start saw: the login dialog, whether credentials were typed, the main window
// showing the main module's scene.
struct StartSeen {
    bool dialogShown = false;
    bool typed = false;
    bool sceneShown = false;
};

// The user at the screen: types the credentials into the login dialog and presses its login
// button (when told to), then closes the workbench once its window shows the main scene.
class ScreenUser {
public:
    ScreenUser(IComponent* workbench, bool types) : workbench_(workbench), types_(types) {
        // The deadline covers the whole start, dialog and main window together.
        deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        timer_.setInterval(20);
        // The timer is a member, so the connection ends with this object and the captured pointer
        // cannot outlive it.
        QObject::connect(&timer_, &QTimer::timeout, [this] { act(); });
        timer_.start();
    }
    const StartSeen& seen() const { return seen_; }

private:
    void act() {
        // Checked before anything else, so a dialog that never closes also runs into the deadline.
        if (std::chrono::steady_clock::now() > deadline_) return giveUp();
        // A visible dialog takes precedence: as long as one shows, the main window is not looked
        // at. When not told to type, this only waits for the dialog to go away by itself.
        if (auto* dialog = visibleTopLevel<QDialog>()) {
            seen_.dialogShown = true;
            if (types_ && !seen_.typed) type(*dialog);
            return;
        }
        auto* window = visibleTopLevel<QMainWindow>();
        // The window may stay visible for some ticks after the close was asked for; `closing_`
        // keeps those from asking again.
        if (window == nullptr || closing_) return;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            // The label has to be visible as well as present, since a scene that is loaded but not
            // shown would also have it.
            if (label->text() == QString::fromWCharArray(L"主界面") && label->isVisible()) {
                seen_.sceneShown = true;
            }
        }
        if (!seen_.sceneShown) return;
        // Set before the call, so a tick that arrives while "close" is still at work does not
        // close a second time.
        closing_ = true;
        call(workbench_, "close");
    }
    void type(QDialog& dialog) {
        QLineEdit* user = nullptr;
        QLineEdit* password = nullptr;
        // Tells the two fields apart by echo mode, so this relies on the dialog having just one
        // ordinary line edit; with several, the last one found would be taken as the user field.
        for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
            (edit->echoMode() == QLineEdit::Password ? password : user) = edit;
        }
        QPushButton* login = nullptr;
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == QString::fromWCharArray(L"登录")) login = button;
        }
        // `typed` stays false here, so the next tick tries again once the dialog is complete.
        if (user == nullptr || password == nullptr || login == nullptr) return;
        user->setText(QString::fromWCharArray(kUser));
        password->setText(QString::fromWCharArray(kPassword));
        // Set before the click, which runs its handlers at once; a tick during the login must not
        // type and click again.
        seen_.typed = true;
        login->click();
    }
    // Ends whatever still shows so that a failing test does not hang.
    void giveUp() {
        timer_.stop();
        // Result 0 is QDialog::Rejected; it ends the dialog's own event loop, so the blocked run
        // can go on.
        if (auto* dialog = visibleTopLevel<QDialog>()) dialog->done(0);
        if (auto* window = visibleTopLevel<QMainWindow>()) window->close();
    }

    IComponent* workbench_;
    bool types_;
    bool closing_ = false;
    std::chrono::steady_clock::time_point deadline_;
    QTimer timer_;
    StartSeen seen_;
};

// `text` as UTF-8, UTF-16 and UTF-32 bytes, each byte order.
std::vector<std::string> encodings(const std::wstring& text) {
    // The first entry is UTF-8; the loop adds UTF-16 and UTF-32 in little-endian, then in
    // big-endian order, which makes five forms in all.
    std::vector<std::string> out(1, QString::fromStdWString(text).toUtf8().toStdString());
    for (bool big : {false, true}) {
        std::string utf16;
        for (char16_t unit : QString::fromStdWString(text).toStdU16String()) {
            const char low = static_cast<char>(unit & 0xff);
            const char high = static_cast<char>(unit >> 8);
            // For U+53E3 the little-endian form is E3 53, the big-endian form 53 E3.
            utf16 += big ? std::string{high, low} : std::string{low, high};
        }
        out.push_back(utf16);
        std::string utf32;
        // Takes each wchar_t as one whole code point, which holds on Linux, where it is 32 bits
        // wide.
        for (wchar_t c : text) {
            std::string bytes;
            for (int shift = 0; shift < 32; shift += 8) {
                // Collects the lowest byte first: U+53E3 gives E3 53 00 00, and reading it
                // backwards gives the big-endian 00 00 53 E3.
                bytes += static_cast<char>((static_cast<uint32_t>(c) >> shift) & 0xff);
            }
            utf32 += big ? std::string(bytes.rbegin(), bytes.rend()) : bytes;
        }
        out.push_back(utf32);
    }
    return out;
}

// Keeps the test folder, the account and the options across several program starts within one
// test. `logins` and `server` belong to the latest start only, because each start reloads the
// bundles.
class EndToEndTest : public bworkbenchtesting::GuiBundleTest {
protected:
    void SetUp() override {
        GuiBundleTest::SetUp();
        forgetWindowState();
        std::filesystem::create_directories(dir.file("app"));
        // The temporary stream closes at the end of the statement, so the module is completely
        // written before anything loads it.
        std::ofstream(dir.file("app/login.jm")) << kTypedLoginModule;
        std::ofstream(dir.file("app/main.jm")) << kSceneMainModule;
        // Makes the folder reachable as ":e2eapp/...", the form in which start() names both
        // modules.
        ASSERT_TRUE(kiv::appendResourceAlias(L"e2eapp", dir.wfile("app")));
        Record accounts;
        accounts.setValueByName("file", dir.wfile("accounts.rec"));
        // The account file's place in the test folder is configured before the account is created
        // in the next step.
        kiv::writeConfig("kiv.system.accounts", accounts);
        std::wstring user = kUser;
        std::wstring password = kPassword;
        ASSERT_EQ(call(make("kiv.system.ContextManager"), "setAccount", user, password),
                  kiv::RESULT_OK);
    }
    void TearDown() override {
        GuiBundleTest::TearDown();
        forgetWindowState();
        kiv::deleteConfig("kiv.system.accounts");
    }
    // "kiv.system.option" is the record hasStoredPassword looks into; removing it makes the first
    // start of a test one without stored credentials.
    static void forgetWindowState() {
        kiv::deleteConfig("kiv.system.option");
        kiv::deleteConfig("mainwindow_pos");
    }

    // One program run: the bundles loaded afresh, the command line stored, the application
    // made by id with its modules, a server, the workbench run by name.
    StartSeen start(bool types) {
        // Calls the base class's versions on purpose: this class's own would also run
        // forgetWindowState and erase the stored password that the second start depends on.
        GuiBundleTest::TearDown();
        GuiBundleTest::SetUp();
        IComponent* tool = make("kiv.tmk2.AppShellTool");
        int index = 1;
        std::wstring argument = kCommandLine;
        EXPECT_EQ(call(tool, "setArgument", index, argument), kiv::RESULT_OK);
        // Connected before the workbench runs, so a login made during the run is not missed.
        logins = make("kiv.systemtest.SignalJournal");
        EXPECT_TRUE(kiv::connectSignal(make("kiv.system.ContextManager"),
                                       kiv::EventId("kiv.system.signal.contextmanager.Login",
                                                    "#C !ZAkiv.system.LoginStatue #C"),
                                       logins, "onLogin", false));
        IComponent* application = make("kiv.bworkbench.Application");
        for (const auto& [name, key, module] :
             {std::tuple{"LoginModule", "_loginModule", L":e2eapp/login.jm"},
              std::tuple{"MainModule", "_mainModule", L":e2eapp/main.jm"}}) {
            Record value;
            value.setValueByName(key, std::wstring(module));
            EXPECT_EQ(application->setProperty(name, value, kiv::Order::nil()), kiv::RESULT_OK);
        }
        IComponent* workbench = make("kiv.bworkbench.Workbench");
        server = make("kiv.bworkbenchtest.Server");
        EXPECT_TRUE(workbench->installPlugToSlot("application", application));
        EXPECT_TRUE(workbench->installPlugToSlot("Server", server));
        // Has to exist before "run", which returns only when the program ends; its timer acts from
        // inside the event loops of the dialog and the workbench.
        ScreenUser user(workbench, types);
        EXPECT_EQ(call(workbench, "run"), kiv::RESULT_OK);
        // Returned by value, as `user` and the record it refers to are gone after this line.
        return user.seen();
    }
    Journal journalOf(IComponent* double_) {
        Journal out;
        call(double_, "journal", out);
        return out;
    }
    bool hasStoredPassword() {
        // The result of reading is not needed: with no record stored, `options` stays empty and
        // the password counts as absent.
        Record options;
        kiv::readConfig("kiv.system.option", options);
        return options.getValueByName("password").isValid();
    }
    // The files of the data folder and of the test's folders that hold a text of `secret`.
    std::vector<std::string> filesHolding(const std::wstring& secret) {
        // Brings the configuration to disk first, since the search sees files and not what is
        // still held in memory.
        kiv::saveConfig();
        std::vector<std::string> holding;
        // KIV_DATA_DIR must be set when this runs; a std::string cannot be built from the null
        // that getenv gives otherwise.
        for (const std::string& root : {std::string(std::getenv("KIV_DATA_DIR")), dir.path()}) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
                if (!entry.is_regular_file()) continue;
                std::ifstream in(entry.path(), std::ios::binary);
                // The extra parentheses around the first iterator keep this from being parsed as a
                // function declaration.
                const std::string all((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
                for (const std::string& form : encodings(secret)) {
                    if (all.find(form) != std::string::npos) {
                        holding.push_back(entry.path().string());
                        // One form found is enough, so a file is not listed again for another
                        // encoding of the same text.
                        break;
                    }
                }
            }
        }
        return holding;
    }

    IComponent* logins = nullptr;
    IComponent* server = nullptr;
};

TEST_F(EndToEndTest, TypedCredentialsOpenTheMainWindowAndTheNextStartLogsInByItself) {
    const StartSeen first = start(true);
    EXPECT_TRUE(first.dialogShown);
    EXPECT_TRUE(first.typed);
    EXPECT_TRUE(first.sceneShown) << "the main window shows the main module's scene";
    // One entry means one login: the typed credentials were accepted at the first attempt.
    EXPECT_EQ(journalOf(logins), Journal{L"login 1 operator "});
    EXPECT_EQ(journalOf(server), (Journal{L"start", L"stop"}));
    EXPECT_TRUE(hasStoredPassword()) << "automatic login keeps the password, protected";

    const StartSeen second = start(false);
    // The dialog appears on the second start as well; what differs is that nobody types, so the
    // login can only come from the stored credentials.
    EXPECT_TRUE(second.dialogShown);
    EXPECT_FALSE(second.typed);
    EXPECT_TRUE(second.sceneShown);
    EXPECT_EQ(journalOf(logins), Journal{L"login 1 operator "}) << "logged in by itself";
    EXPECT_EQ(journalOf(server), (Journal{L"start", L"stop"}));

    EXPECT_EQ(filesHolding(kPassword), std::vector<std::string>{});
    // Guards the check above: SetUp wrote this guid into main.jm, so if the search missed it, an
    // empty result for the password would prove nothing.
    EXPECT_FALSE(filesHolding(L"bworkbenchtest.e2e.main").empty()) << "the search finds texts";
}

}  // namespace
