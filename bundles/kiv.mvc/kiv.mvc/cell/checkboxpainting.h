#pragma once
// The check box a bool editor or render paints: the application style's check-box control in
// the rectangle (10, 0, 20, 20), on for 1 and off otherwise.

class QPainter;

namespace kiv::mvc {

// False without a Qt application or painter.
bool paintCheckBox(QPainter* painter, int state);

}  // namespace kiv::mvc
