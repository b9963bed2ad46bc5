#pragma once
// The screens' geometry, where dialogs, windows and pop-ups are placed and sized.

#include <QPoint>
#include <QRect>

namespace kiv::gui::platform {

// Empty when there is no screen (no Qt application).
QRect primaryScreenGeometry();
// The available geometry (without panels and task bars) of the screen under the point, or of
// the primary screen when no screen holds it; empty without a screen.
QRect availableGeometryAt(const QPoint& point);

}  // namespace kiv::gui::platform
