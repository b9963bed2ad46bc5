#include "kiv.gui/app/runlaterbridge.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <mutex>

#include "kiv.gui/app/myapp.h"
#include "kiv.gui/app/timertask.h"
#include "kiv/component/icomponent.h"
#include "kiv/data/variant.h"
#include "kiv/runtime/componentmanager.h"
#include "kiv/tasks/guithread.h"
#include "kiv/tasks/runlater.h"

namespace kiv::gui {

namespace {

// The current application, read by every hook; written on the GUI thread.
std::mutex currentMutex;
MyApp* currentApp = nullptr;

MyApp* current() {
    std::lock_guard<std::mutex> hold(currentMutex);
    return currentApp;
}

void wakeUp() {
    std::lock_guard<std::mutex> hold(currentMutex);
    if (currentApp != nullptr) {
        QCoreApplication::postEvent(currentApp,
                                    new QEvent(static_cast<QEvent::Type>(MyApp::kRunLaterEvent)));
    }
}

// Runs `work` with the application on the GUI thread: at once there, queued from elsewhere.
// False when there is no application.
template <class Work>
bool onApplicationThread(Work work) {
    if (onGuiThread()) {
        MyApp* app = current();
        if (app == nullptr) return false;
        work(app);
        return true;
    }
    std::lock_guard<std::mutex> hold(currentMutex);
    if (currentApp == nullptr) return false;
    QMetaObject::invokeMethod(
        currentApp,
        [work]() mutable {
            if (MyApp* app = current()) work(app);
        },
        Qt::QueuedConnection);
    return true;
}

bool refused(int interval, IComponent* component, const data::Variant* value) {
    return interval == 0 || component == nullptr || value == nullptr ||
           component_exist(component) == 0;
}

bool addOneShotTimer(int interval, IComponent* component, const data::Variant* value) {
    if (refused(interval, component, value)) return false;
    return onApplicationThread([interval, component, copy = *value](MyApp* app) {
        new TimerTask(app, interval, component, copy, false);
    });
}

bool addPersistentTimer(int interval, IComponent* component, const data::Variant* value) {
    if (refused(interval, component, value)) return false;
    return onApplicationThread([interval, component, copy = *value](MyApp* app) {
        app->addPersistentTimer(interval, component, copy);
    });
}

void removePersistentTimer(const void* component) {
    onApplicationThread([component](MyApp* app) { app->removePersistentTimer(component); });
}

}  // namespace

void installRunLaterBridge(MyApp* app) {
    {
        std::lock_guard<std::mutex> hold(currentMutex);
        currentApp = app;
    }
    kiv_runlater_set_callback(&wakeUp);
    kiv_timer_runlater_set_callback(&addOneShotTimer);
    kiv_persistent_timer_runlater_set_callback(&addPersistentTimer);
    kiv_persistent_timer_runlater_remove_callback(&removePersistentTimer);
    wakeUp();
}

void uninstallRunLaterWakeUp() {
    kiv_runlater_set_callback(nullptr);
    kiv_timer_runlater_set_callback(nullptr);
}

void forgetCurrentApplication() {
    std::lock_guard<std::mutex> hold(currentMutex);
    currentApp = nullptr;
}

}  // namespace kiv::gui
