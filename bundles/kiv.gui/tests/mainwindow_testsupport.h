#pragma once
// Helpers of the main window tests.

#include <QMainWindow>

#include "guitestsupport.h"

namespace guitest {

// The Qt window of a made main window.
inline QMainWindow* uiOf(const Made& made) {
    return qobject_cast<QMainWindow*>(qtWidget(made.get()));
}

}  // namespace guitest
