#pragma once
// The check box a bool editor or render paints: the application style's check-box control in
// the rectangle (10, 0, 20, 20), on for 1 and off otherwise.

class QPainter;

namespace kiv::mvc {

// The editor clears the painter's brush first; the render keeps it.
enum class CheckBoxBrush { Cleared, Kept };

// False without a Qt application or painter.
bool paintCheckBox(QPainter* painter, int state, CheckBoxBrush brush = CheckBoxBrush::Cleared);

}  // namespace kiv::mvc
