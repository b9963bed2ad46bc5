// The wait for a component's run-later work. Apart from the rest of the test support: it reads
// the GUI bundle's timer tasks, which only the main test program compiles in.

#include <QCoreApplication>
#include <algorithm>

#include "guitestsupport.h"
#include "kiv.gui/app/timertask.h"
#include "kiv/tasks/runlater.h"

namespace guitest {

bool waitForRunLaterOf(const kiv::IComponent* component, int milliseconds) {
    const auto idle = [component] {
        if (kiv::RunLaterManager::instance().hasPending()) return false;
        QObject* app = QCoreApplication::instance();
        if (app == nullptr) return true;
        // Only the tasks carry the name.
        const auto tasks =
            app->findChildren<QObject*>(QLatin1String(kiv::gui::TimerTask::kObjectName));
        return std::none_of(tasks.begin(), tasks.end(), [component](QObject* task) {
            return static_cast<kiv::gui::TimerTask*>(task)->target() == component;
        });
    };
    return waitUntil(idle, milliseconds);
}

}  // namespace guitest
