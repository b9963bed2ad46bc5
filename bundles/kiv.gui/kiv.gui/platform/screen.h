#pragma once
// The screens' geometry, where dialogs, windows and pop-ups are placed and sized.

#include <QPoint>
#include <QRect>

#include "kivcommon/api.h"

namespace kiv::gui::platform {

// Empty when there is no screen (no Qt application).
KIV_API QRect primaryScreenGeometry();
// The available geometry (without panels and task bars) of the screen under the point, or of
// the primary screen when no screen holds it; empty without a screen.
KIV_API QRect availableGeometryAt(const QPoint& point);

}  // namespace kiv::gui::platform
