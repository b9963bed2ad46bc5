#include "maintenanceapp.h"

#include <QDockWidget>
#include <QMainWindow>
#include <cstdint>

#include "firststart.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
#include "kiv/runtime/quitrequest.h"
#include "launcher/interfaceproxy.h"
#include "launcher/platform/quitsignals.h"
#include "launcher/qttranslations.h"
#include "launcher/runtimeconfig.h"

namespace maintlog {

namespace {

bool setModule(kiv::IComponent* application, const char* property, const char* key,
               const wchar_t* url) {
    kiv::data::Record value;
    value.setValueByName(key, std::wstring(url));
    return application->setProperty(property, value, kiv::Order::nil()) == kiv::RESULT_OK;
}

// The desktop's log is for whoever looks after the station, not for a data-entry session: it
// starts closed. The window's context menu opens it, and the layout the workbench saves at the
// end keeps that choice for the next start.
void closeLogDock(kiv::IComponent* mainWindow) {
    if (mainWindow == nullptr) return;
    auto* window = qobject_cast<QMainWindow*>(
        reinterpret_cast<QObject*>(static_cast<std::uintptr_t>(mainWindow->owner())));
    if (window == nullptr) return;
    for (QDockWidget* dock : window->findChildren<QDockWidget*>()) dock->hide();
}

}  // namespace

int runDesktop() {
    kiv::launcher::installQtTranslations();
    if (!hasStoredAccount() && !runFirstStart(kFirstStartModule)) {
        // Asked to quit while the dialog showed: an ordinary end.
        if (kiv::isQuitRequested()) return kExitDone;
        kiv::logWriteRecord(kLogChannel, L"没有账户, 程序结束", 3);
        return kExitNoAccount;
    }
    if (kiv::isQuitRequested()) return kExitDone;
    useLocalLoginServer();
    kiv::Component application(kiv_component_create("kiv.bworkbench.Application", nullptr));
    kiv::IComponent* workbench =
        kiv::createComponent(std::string("kiv.bworkbench.Workbench"), nullptr);
    if (!application.isValid() || workbench == nullptr ||
        !setModule(application.component(), "LoginModule", "_loginModule", kLoginModule) ||
        !setModule(application.component(), "MainModule", "_mainModule", kMainModule) ||
        !workbench->installPlugToSlot("application", application.component())) {
        kiv::logWriteRecord(kLogChannel, L"运行时工作台不可用", 2);
        application.release();
        return kExitNoDesktop;
    }
    closeLogDock(workbench->getPlug("mainWindow"));
    std::wstring title = kWindowTitle;
    kiv::ProcArgs titled;
    titled.push(&title);
    workbench->kpc("setTitle", titled.data());
    kiv::ProcArgs none;
    const kiv::RESULT ran = workbench->kpc("run", none.data());
    workbench->uninstallPlugFromSlot("application", application.component());
    application.release();
    return ran == kiv::RESULT_OK ? kExitDone : kExitNoDesktop;
}

int runProgram(int argc, char** argv) {
    if (argc < 1 || argv == nullptr || argv[0] == nullptr) return kExitNoDesktop;
    kiv::launcher::startProgramRuntime("kivmaint", argv[0]);
    int code = kExitNoDesktop;
    // The GUI application stays until the runtime has ended, as in every program.
    kiv::launcher::GuiApplication gui;
    gui.____attach(kiv_component_create("kiv.gui.Application", nullptr));
    if (gui.isValid()) {
        kiv::launcher::platform::installQuitSignals();
        code = runDesktop();
    } else {
        kiv::logWriteRecord(kLogChannel, L"图形界面组件 kiv.gui 无法加载", 2);
    }
    kiv_runtime_exit();
    return code;
}

}  // namespace maintlog
