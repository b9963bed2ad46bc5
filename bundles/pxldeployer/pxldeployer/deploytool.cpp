#include "pxldeployer/deploytool.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/component.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/quitrequest.h"
#include "launcher/commandline.h"
#include "launcher/graphicsstart.h"
#include "launcher/interfaceproxy.h"
#include "launcher/messagebox.h"
#include "launcher/platform/quitsignals.h"
#include "launcher/runtimeconfig.h"
#include "launcher/singleinstance.h"
#include "pxldeployer/deploystatuswindow.h"

namespace kiv::deployer {

namespace {

const char kLockName[] = "pxldeployer.exe";
const char kTokenVariable[] = "KIV_DEPLOY_TOKEN";
const char kPortVariable[] = "KIV_DEPLOY_PORT";
const char kTrayImage[] = ":lib/pxl/发布工具图标/deploy.png";
const wchar_t kTrayToolTip[] = L"pxl发布工具";
// The tool's own lines in its log.
const wchar_t kLogChannel[] = L"pxldeployer";

// How long the result stays on screen after the designer ended the session.
constexpr std::chrono::milliseconds kResultShown{3000};
// How long the designer's answer to a run ended early is awaited.
constexpr std::chrono::milliseconds kDesignerAnswer{2000};

const std::string kUsage =
    "用法：pxldeployer -pxllib <图库文件夹> -pxlsys <系统文件夹> [-target <发布文件夹>] "
    "[-server <设计器地址>] [-port <端口>]\n"
    "发布工具由画面工程设计器或图元设计器在发布时启动，设计器经环境变量 KIV_DEPLOY_TOKEN "
    "交给它一次性令牌。在另一台机器上接收发布时，设定该变量后手动启动，-server 和 -port "
    "指向设计器。";
const std::string kMissingLibrary = "缺少参数 -pxllib（图库文件夹）。\n" + kUsage;
const std::string kMissingSystem = "缺少参数 -pxlsys（系统文件夹）。\n" + kUsage;
const std::string kNoToken = "没有一次性发布令牌，发布工具无法连接设计器。\n" + kUsage;

const std::vector<launcher::RequiredSwitch> kRequired = {{"-pxllib", kMissingLibrary.c_str()},
                                                         {"-pxlsys", kMissingSystem.c_str()}};

inline constexpr char kDeployClientInterface[] = "kiv.pxldeploy.IDeployClient";
using DeployClient = launcher::InterfaceProxy<kDeployClientInterface>;

void setProperty(Component& component, const char* name, const char* key, data::Record& value) {
    if (component.isValid()) component.setProperty(name, value, Order(key));
}

// The named variable's value, removed from the environment; empty when there is none.
std::string takeVariable(const char* name) {
    const char* value = std::getenv(name);
    std::string text = value != nullptr ? value : "";
    ::unsetenv(name);
    return text;
}

// What the tool was told: the designer's token, address and port, and the target folder.
struct DeploySession {
    std::string token;
    std::string address;
    std::string port;
    std::wstring target;
};

void callWith(Component& component, const char* procedure, std::string value) {
    if (!component.isValid()) return;
    ProcArgs args;
    args.push(&value);
    component.component()->kpc(procedure, args.data());
}

DeployStatus pollClient(IComponent* client) {
    DeployStatus status;
    if (client == nullptr) return status;
    ProcArgs args;
    args.push(&status.done);
    args.push(&status.total);
    args.push(&status.text);
    args.push(&status.ended);
    client->kpc("getProgress", args.data());
    return status;
}

// Serves the GUI's events while `more` holds, at most for `limit`; a quit request ends it.
void serveEventsWhile(std::chrono::milliseconds limit, const std::function<bool()>& more) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until && !isQuitRequested() && more()) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Keeps the result on screen for a while; a quit request or the window closed ends the wait.
void showResult(DeployStatusWindow& window) {
    const DeployStatus status = window.refresh();
    if (!status.ended || status.text.empty()) return;
    serveEventsWhile(kResultShown, [&window] { return window.isVisible(); });
}

bool awaitsDesigner(IComponent* client) {
    bool waiting = false;
    ProcArgs args;
    args.push(&waiting);
    client->kpc("awaitsDesigner", args.data());
    return waiting;
}

// After the loop, a run without its result was ended by the user (the tray's exit entry, the
// window closed) or by a signal: the client logs how far it got and tells the designer when it
// still can, whose answer is then awaited a short while. False when the run had its result.
bool endUnfinishedRun(DeployClient& client) {
    if (!client.isValid()) return false;
    std::wstring how = isQuitRequested() ? L"发布工具收到结束信号" : L"用户退出了发布工具";
    IComponent* component = client.component();
    ProcArgs args;
    args.push(&how);
    if (component->kpc("abandon", args.data()) != RESULT_OK) return false;
    serveEventsWhile(kDesignerAnswer, [component] { return awaitsDesigner(component); });
    return true;
}

// Gives the client the designer's token, address and port and the tray icon (a live one); runs
// the event loop until the client ends it or the user leaves through the tray's exit entry, then
// ends a run left without its result, or keeps the result on screen for three seconds.
void serveInTray(DeployClient& client, launcher::TrayIcon& tray, const DeploySession& session) {
    callWith(client, "setAccessToken", session.token);
    if (!session.port.empty()) callWith(client, "setServerPort", session.port);
    if (!session.address.empty()) callWith(client, "setServerAddress", session.address);
    if (!session.target.empty() && client.isValid()) {
        std::wstring target = session.target;
        ProcArgs args;
        args.push(&target);
        client.component()->kpc("setTargetFolder", args.data());
    }
    if (client.isValid()) client.installPlugToSlot("trayIcon", tray.component());
    data::Record icon;
    icon.setValueByName("_iconId", std::string(kTrayImage));
    setProperty(tray, "IconId", "_iconId", icon);
    data::Record tip;
    tip.setValueByName("_tooltip", std::wstring(kTrayToolTip));
    setProperty(tray, "ToolTip", "_tooltip", tip);
    std::unique_ptr<DeployStatusWindow> window;
    if (client.isValid() && qApp != nullptr) {
        IComponent* component = client.component();
        window =
            std::make_unique<DeployStatusWindow>([component] { return pollClient(component); });
        window->show();
    }
    bool showOnly = false;
    ProcArgs show;
    show.push(&showOnly);
    tray.component()->kpc("exec", show.data());
    if (endUnfinishedRun(client)) return;
    if (window != nullptr && !isQuitRequested()) showResult(*window);
}

// The client and its tray icon for one session. Both are the tool's own: the client, which
// holds the tray in its slot and the connection, goes first, then the tray with its menu and
// resources, while the GUI is still there. Without a tray no client is made: a client released
// before its event loop ran would still connect, in its teardown.
void runDeployClient(const DeploySession& session) {
    launcher::TrayIcon tray;
    tray.____attach(kiv_component_create("kiv.gui.TrayIcon", nullptr));
    if (!tray.isValid()) {
        tray.____detach(true);
        return;
    }
    DeployClient client(kiv_component_create("kiv.pxldeploy.DeployClient", nullptr));
    serveInTray(client, tray, session);
    client.release();
    tray.____detach(true);
}

// The -target value as an absolute folder (a relative one counts from the working folder).
std::wstring targetOf(const launcher::CommandLine& line) {
    const std::string value = line.value("-target");
    if (value.empty()) return {};
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(value, error);
    return error ? std::wstring() : toWString(absolute.lexically_normal().string());
}

}  // namespace

std::optional<std::string> missingSwitch(const launcher::CommandLine& line) {
    return launcher::firstMissing(line, kRequired);
}

std::string takeDeployToken() {
    return takeVariable(kTokenVariable);
}

std::string takeDeployPort() {
    return takeVariable(kPortVariable);
}

int runDeployTool(int argc, char** argv) {
    // Taken before anything can start a program that would inherit it.
    const std::string token = takeDeployToken();
    const std::string port = takeDeployPort();
    if (!launcher::claimSingleInstance(kLockName)) return launcher::endSecondInstance(argc, argv);
    if (argv == nullptr || argv[0] == nullptr) return 0;
    const launcher::CommandLine line(argc, argv);

    launcher::startProgramRuntime("pxldeployer", argv[0]);
    launcher::GuiApplication application(kiv_component_create("kiv.gui.Application", nullptr));
    if (!application.isValid()) {
        std::fprintf(stderr, "pxldeployer: the GUI bundle kiv.gui cannot be loaded.\n");
        logWriteRecord(kLogChannel, L"the GUI bundle kiv.gui cannot be loaded.", 3);
    }
    launcher::platform::installQuitSignals();

    if (auto usage = missingSwitch(line)) {
        launcher::showInformation(*usage);
    } else {
        launcher::startGraphicsLibrary(toWString(line.value("-pxllib")),
                                       toWString(line.value("-pxlsys")), kLogChannel);
        if (token.empty()) {
            logWriteRecord(kLogChannel, L"没有一次性发布令牌", 2);
            launcher::showInformation(kNoToken);
        } else {
            const DeploySession session{token, line.value("-server"),
                                        line.has("-port") ? line.value("-port") : port,
                                        targetOf(line)};
            runDeployClient(session);
        }
    }
    kiv_runtime_exit();
    launcher::stopGraphicsLibrary();
    return 0;
}

}  // namespace kiv::deployer
