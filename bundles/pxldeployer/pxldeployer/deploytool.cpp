#include "pxldeployer/deploytool.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/component.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
#include "kiv/resources/resourcepath.h"
#include "launcher/commandline.h"
#include "launcher/graphicsstart.h"
#include "launcher/interfaceproxy.h"
#include "launcher/messagebox.h"
#include "launcher/platform/quitsignals.h"
#include "launcher/runtimeconfig.h"
#include "launcher/singleinstance.h"

namespace kiv::deployer {

namespace {

const char kLockName[] = "pxldeployer.exe";
const char kTokenVariable[] = "KIV_DEPLOY_TOKEN";
const char kPortVariable[] = "KIV_DEPLOY_PORT";
const char kTrayImage[] = ":lib/pxl/发布工具图标/deploy.png";
const wchar_t kTrayToolTip[] = L"pxl发布工具";

const std::vector<launcher::RequiredSwitch> kRequired = {
    {"-pxllib", "using command arguments: pxldployer command loss -pxllib"},
    {"-pxlsys", "using command arguments: pxldployer command loss -pxlSys"}};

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

// The client with the designer's token and port and its tray icon; runs the event loop until
// the client ends it or the user leaves through the tray's exit entry.
void startDeployClient(launcher::TrayIcon& tray, std::string token, std::string port) {
    DeployClient client(kiv_component_create("kiv.pxldeploy.DeployClient", nullptr));
    tray.____attach(kiv_component_create("kiv.gui.TrayIcon", nullptr));
    if (client.isValid()) {
        ProcArgs tokenArgs;
        tokenArgs.push(&token);
        client.component()->kpc("setAccessToken", tokenArgs.data());
        if (!port.empty()) {
            ProcArgs portArgs;
            portArgs.push(&port);
            client.component()->kpc("setServerPort", portArgs.data());
        }
    }
    if (client.isValid() && tray.isValid()) client.installPlugToSlot("trayIcon", tray.component());
    data::Record icon;
    icon.setValueByName("_iconId", std::string(kTrayImage));
    setProperty(tray, "IconId", "_iconId", icon);
    data::Record tip;
    tip.setValueByName("_tooltip", std::wstring(kTrayToolTip));
    setProperty(tray, "ToolTip", "_tooltip", tip);
    if (!tray.isValid()) return;
    bool showOnly = false;
    ProcArgs show;
    show.push(&showOnly);
    tray.component()->kpc("exec", show.data());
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
        logWriteRecord(L"pxlt", L"the GUI bundle kiv.gui cannot be loaded.", 3);
    }
    launcher::platform::installQuitSignals();

    if (auto usage = missingSwitch(line)) {
        launcher::showInformation(*usage);
    } else {
        launcher::startGraphicsLibrary(toWString(line.value("-pxllib")),
                                       toWString(line.value("-pxlsys")), L"pxlt");
        launcher::TrayIcon tray;
        startDeployClient(tray, token, port);
    }
    kiv_runtime_exit();
    launcher::stopGraphicsLibrary();
    return 0;
}

}  // namespace kiv::deployer
