#include "pxl/designerlauncher.h"

#include <QIcon>
#include <string>

#include "kiv.gui/iconimpl.h"
#include "kiv.gui/imainwindow.h"
#include "kiv.workbench/iworkbench.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/exception.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/host/language.h"
#include "kiv/host/log.h"
#include "launcher/graphicsstart.h"
#include "launcher/interfaceproxy.h"
#include "launcher/platform/privatefile.h"
#include "launcher/platform/quitsignals.h"
#include "launcher/runtimeconfig.h"
#include "launcher/singleinstance.h"

namespace kiv::pxldesigner {

namespace {

const char kLockName[] = "pxl.exe";
const char kApplicationName[] = "pxl";
const wchar_t kLanguageFile[] = L":lib/pxl/language/chinese.rec";
const wchar_t kIconImage[] = L":/pxl/Resources/QM.png";
const wchar_t kWindowTitle[] = L"pxl 画面工程设计器";
const int kScreenProjectDesigner = 1;

inline constexpr char kPxlUtilInterface[] = "kiv.pxlt.IPxlUtil";
inline constexpr char kWorkbenchInterface[] = "kiv.workbench.IWorkbench";
inline constexpr char kDesktopUiInterface[] = "kiv.workbench.IDesktopUi";
inline constexpr char kIconInterface[] = "kiv.gui.IIcon";
inline constexpr char kApplicationInterface[] = "kiv.pxl.IApplication";

using PxlUtil = launcher::InterfaceProxy<kPxlUtilInterface>;
using Workbench = launcher::InterfaceProxy<kWorkbenchInterface>;
using Icon = launcher::InterfaceProxy<kIconInterface>;
using Application = launcher::InterfaceProxy<kApplicationInterface>;

// The desktop; its main window is its plug "mainWindow".
class DesktopUi : public launcher::InterfaceProxy<kDesktopUiInterface> {
public:
    using InterfaceProxy::InterfaceProxy;

    gui::IMainWindow* mainWindow() const {
        if (!isValid()) return nullptr;
        return gui::IMainWindow::cast(component()->getPlug("mainWindow"));
    }
};

// Where the run tree keeps the graphics library's folders, beside bin/.
std::wstring shareFolder(const char* name) {
    return toWString(launcher::platform::executableFolder() + "../share/" + name);
}

}  // namespace

void showException(const Exception& failure) {
    IBundle* gui = kiv_bundle_get("kiv.gui");
    if (gui == nullptr) return;
    IComponent* parent = nullptr;
    std::wstring caption = L"Exception";
    std::wstring text = failure.text();
    ProcArgs args;
    args.push(&parent);
    args.push(&caption);
    args.push(&text);
    kiv_bundle_call_service(gui, "kiv.gui.service.Dialog.about", args.data());
}

void buildDesktop() {
    PxlUtil util(kiv_component_create("kiv.pxlt.PxlUtil", nullptr));
    if (util.isValid()) {
        data::Record type;
        type.setValueByName("_type", kScreenProjectDesigner);
        util.setProperty("PxlAppType", type, Order("_type"));
    } else {
        logWriteRecord(L"main", L"kiv.pxlt.PxlUtil is not available.", 3);
    }

    Workbench workbench(kiv_component_create("kiv.workbench.Workbench", nullptr));
    IComponent* owner = workbench.component();
    DesktopUi desktop(kiv_component_create("kiv.workbench.DesktopUi", owner));
    Icon icon(kiv_component_create("kiv.gui.Icon", owner));
    if (auto* image = gui::IIcon::cast(icon.component()))
        image->addFile(kIconImage, 32, 32, QIcon::Normal, QIcon::Off);

    auto* hub = workbench::IWorkbench::cast(owner);
    gui::IMainWindow* window = desktop.mainWindow();
    if (window != nullptr) {
        if (icon.isValid()) window->setWindowIcon(icon.component());
        window->setLabel(kWindowTitle);
    }
    if (hub != nullptr && desktop.isValid()) hub->installUi(desktop.component());
    if (window != nullptr) window->setSupportStatusBar(false);

    Application application(kiv_component_create("kiv.pxl.Application", owner));
    if (hub != nullptr && application.isValid()) hub->installApplication(application.component());
    if (hub == nullptr) return;
    hub->run();
    bool visible = false;
    if (window != nullptr) window->isVisible(visible);
    logWriteRecord(L"main",
                   L"main: desktop ended, main window visible: " + std::to_wstring(visible), 3);
}

int runDesigner(int argc, char** argv) {
    if (!launcher::claimSingleInstance(kLockName)) return launcher::endSecondInstance(argc, argv);
    if (argv == nullptr || argv[0] == nullptr) return 0;

    launcher::startProgramRuntime(kApplicationName, argv[0]);
    launcher::GuiApplication application(kiv_component_create("kiv.gui.Application", nullptr));
    if (!application.isValid()) {
        logWriteRecord(L"main",
                       L"[" + toWString(__FILE__) + L" , " + std::to_wstring(__LINE__) +
                           L"] kiv::gui::Application guiapp is not valid.",
                       3);
    }
    launcher::platform::installQuitSignals();
    initLanguage(kLanguageFile);
    launcher::startGraphicsLibrary(shareFolder("pxllib"), shareFolder("pxlsys"), L"main");
    launcher::installRuntimeTranslation();

    try {
        buildDesktop();
    } catch (const Exception& failure) {
        showException(failure);
    }
    kiv_runtime_exit();
    launcher::stopGraphicsLibrary();
    return 0;
}

}  // namespace kiv::pxldesigner
