#pragma once
// The primary screen's geometry, where dialogs and windows are placed and sized.

#include <QRect>

namespace kiv::gui::platform {

// Empty when there is no screen (no Qt application).
QRect primaryScreenGeometry();

}  // namespace kiv::gui::platform
