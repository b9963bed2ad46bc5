#include "designer/designerstartup.h"

#include <QIcon>
#include <string>

#include "kiv.gui/graphic/iicon.h"
#include "kiv.gui/window/imainwindow.h"
#include "kiv.workbench/iworkbench.h"
#include "kiv/base/textutils.h"
#include "kiv/bundle/guiabout.h"
#include "kiv/bundle/optionalcomponent.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/exception.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
#include "kiv/runtime/language.h"
#include "kiv/runtime/quitrequest.h"
#include "kivcommon/sourceorigin.h"
#include "launcher/graphicsstart.h"
#include "launcher/interfaceproxy.h"
#include "launcher/platform/privatefile.h"
#include "launcher/platform/quitsignals.h"
#include "launcher/qttranslations.h"
#include "launcher/runtimeconfig.h"
#include "launcher/singleinstance.h"

namespace kiv::launcher {

namespace {

inline constexpr char kPxlUtilInterface[] = "kiv.pxlt.IPxlUtil";
inline constexpr char kWorkbenchInterface[] = "kiv.workbench.IWorkbench";
inline constexpr char kDesktopUiInterface[] = "kiv.workbench.IDesktopUi";
inline constexpr char kIconInterface[] = "kiv.gui.IIcon";

using PxlUtil = InterfaceProxy<kPxlUtilInterface>;
using Workbench = InterfaceProxy<kWorkbenchInterface>;
using Icon = InterfaceProxy<kIconInterface>;

// The desktop; its main window is its plug "mainWindow".
class DesktopUi : public InterfaceProxy<kDesktopUiInterface> {
public:
    using InterfaceProxy::InterfaceProxy;

    gui::IMainWindow* mainWindow() const {
        if (!isValid()) return nullptr;
        return gui::IMainWindow::cast(component()->getPlug("mainWindow"));
    }
};

void logUnavailable(const Component& proxy, const char* id) {
    if (!proxy.isValid()) logWriteRecord(L"main", unavailableComponentText(id), 3);
}

// Where the run tree keeps the graphics library's folders, beside bin/.
std::wstring shareFolder(const char* name) {
    return toWString(platform::executableFolder() + "../share/" + name);
}

// Runs the desktop until its event loop ends and logs the main window's last state (detail).
void runDesktop(workbench::IWorkbench& hub, gui::IMainWindow* window) {
    hub.run();
    bool visible = false;
    int left = 0, top = 0, width = 0, height = 0;
    if (window != nullptr) {
        window->isVisible(visible);
        window->geometry(left, top, width, height);
    }
    logWriteRecord(L"main",
                   L"main: 主窗口位置: " + std::to_wstring(left) + L"," + std::to_wstring(top) +
                       L" " + std::to_wstring(width) + L"x" + std::to_wstring(height),
                   4);
    logWriteRecord(L"main", L"main: 桌面结束, 主窗口可见: " + std::to_wstring(visible), 4);
}

// Assembles the workbench desktop and runs it until its event loop ends. A component that cannot
// be created is logged on "main" and the steps through it are skipped.
void buildDesignerDesktop(const DesignerValues& values) {
    // The component designer's utilities, for the designers that use them.
    PxlUtil util(values.usesPxlUtil ? createOptionalComponent("kiv.pxlt.PxlUtil", nullptr, L"main")
                                    : nullptr);
    if (util.isValid()) {
        data::Record type;
        type.setValueByName("_type", values.applicationType);
        util.setProperty("PxlAppType", type, Order("_type"));
    }

    Workbench workbench(kiv_component_create("kiv.workbench.Workbench", nullptr));
    logUnavailable(workbench, "kiv.workbench.Workbench");
    IComponent* owner = workbench.component();
    DesktopUi desktop(kiv_component_create("kiv.workbench.DesktopUi", owner));
    Icon icon(kiv_component_create("kiv.gui.Icon", owner));
    if (auto* image = gui::IIcon::cast(icon.component())) {
        image->addFile(values.iconImage, 32, 32, QIcon::Normal,
                       values.iconStateOn ? QIcon::On : QIcon::Off);
    }

    auto* hub = workbench::IWorkbench::cast(owner);
    gui::IMainWindow* window = desktop.mainWindow();
    if (window != nullptr) {
        if (icon.isValid()) window->setWindowIcon(icon.component());
        window->setLabel(values.title);
    }
    if (hub != nullptr && desktop.isValid()) hub->installUi(desktop.component());
    if (window != nullptr) window->setSupportStatusBar(false);

    NamedInterfaceProxy application(
        values.applicationInterface,
        values.applicationOptional
            ? createOptionalComponent(values.applicationComponent, owner, L"main")
            : kiv_component_create(values.applicationComponent, owner));
    if (!values.applicationOptional) logUnavailable(application, values.applicationComponent);
    if (hub == nullptr) return;
    // A quit asked for while the application's start showed a dialog: no desktop follows.
    if (!isQuitRequested() && application.isValid() &&
        hub->installApplication(application.component())) {
        logWriteRecord(
            L"main", L"main: 应用 " + toWString(values.applicationComponent) + L" 已装入工作台", 3);
    }
    if (!isQuitRequested()) runDesktop(*hub, window);
    // The desktop and the views in it end while the GUI application still runs: a view that
    // outlived it (the log view) would make widgets for the runtime's last log lines.
    hub->uninstallUi();
    if (IComponent* made = desktop.component()) made->release();
}

}  // namespace

void showDesktopException(const Exception& failure) {
    showGuiAbout(nullptr, L"Exception", failure.text());
}

int runDesigner(const DesignerValues& values, int argc, char** argv) {
    if (!claimSingleInstance(values.lockName)) return endSecondInstance(argc, argv);
    if (argv == nullptr || argv[0] == nullptr) return 0;

    const std::wstring programFolder =
        startRuntime(values.applicationName, values.logFile, argv[0]);
    data::Record config;
    loadDesignerRuntimeConfig(values.configSource, programFolder, config, Configuration::instance(),
                              L":kiv/atelix.cfg", values.optionRecord);
    applyRuntimeConfig(config, programFolder);

    GuiApplication application(kiv_component_create("kiv.gui.Application", nullptr));
    if (!application.isValid()) {
        logWriteRecord(L"main",
                       L"[" + toWString(kivcommon::sourceInTree(__FILE__)) + L" , " +
                           std::to_wstring(__LINE__) +
                           L"] kiv::gui::Application guiapp is not valid.",
                       3);
    }
    platform::installQuitSignals();
    installQtTranslations();
    initLanguage(values.languageFile);
    startGraphicsLibrary(shareFolder("pxllib"), shareFolder("pxlsys"), L"main",
                         {values.applicationName, false});
    installRuntimeTranslation();

    try {
        buildDesignerDesktop(values);
    } catch (const Exception& failure) {
        showDesktopException(failure);
    }
    kiv_runtime_exit();
    stopGraphicsLibrary();
    return 0;
}

}  // namespace kiv::launcher
