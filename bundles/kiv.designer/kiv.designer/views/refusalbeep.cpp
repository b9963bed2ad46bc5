/*
 * Routes the beep through one process-wide function pointer, read at each call; while it is null,
 * Qt's own beep sounds.
 */
#include "kiv.designer/views/refusalbeep.h"

#include <QApplication>

namespace kiv::designer {

namespace {

BeepFunction installedBeep = nullptr;

}  // namespace

void beepRefusal() {
    if (installedBeep != nullptr) {
        installedBeep();
    } else {
        QApplication::beep();
    }
}

void setRefusalBeep(BeepFunction beep) {
    installedBeep = beep;
}

}  // namespace kiv::designer
