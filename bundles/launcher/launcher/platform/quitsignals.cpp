/*
 * Turns SIGINT and SIGTERM into a normal quit through a pipe. The signal handler only writes a
 * byte; a socket notifier wakes the Qt event loop, empties the pipe and calls quitFromSignal
 * there, where ordinary code may run.
 */
#include "launcher/platform/quitsignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>

#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/procargs.h"
#include "kiv/runtime/quitrequest.h"

namespace kiv::launcher::platform {

namespace {

int pipeEnds[2] = {-1, -1};

void onSignal(int) {
    // write may change errno, which the interrupted code could be about to read.
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a pending wake-up.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

}  // namespace

void quitFromSignal() {
    requestQuit();
    if (BundleManager::instance().loadedBundle("kiv.net") != nullptr) {
        void* none[] = {ProcArgs::countSlot(0)};
        callStaticService("kiv.net.service.stopAll", none);
    }
    QCoreApplication::exit(0);
}

bool installQuitSignals() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) return false;
    if (pipeEnds[0] >= 0) return true;
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    auto* notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, application);
    QObject::connect(notifier, &QSocketNotifier::activated, application, [] {
        char buffer[16];
        // The read end does not block, so the loop ends when the pipe is empty; several signals
        // waiting there cause one quit.
        while (::read(pipeEnds[0], buffer, sizeof(buffer)) > 0) {
        }
        quitFromSignal();
    });
    // The handlers go in last, when the pipe they write to exists.
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGINT, &action, nullptr) == 0 &&
           ::sigaction(SIGTERM, &action, nullptr) == 0;
}

}  // namespace kiv::launcher::platform
