#pragma once
// The check box a bool editor or render paints: the application style's check-box control in
// the rectangle (10, 0, 20, 20), on for 1 and off otherwise; and the state a cell value gives.

class QPainter;

namespace kiv::data {
class Variant;
}

namespace kiv::mvc {

// The check state a value says: -1 for no value, 1 for true or a non-zero number (or a text of
// one), 0 for false or zero; false, with the state untouched, for a value that says neither.
bool checkStateOf(const data::Variant& value, int& state);

// The editor clears the painter's brush first; the render keeps it.
enum class CheckBoxBrush { Cleared, Kept };

// False without a Qt application or painter.
bool paintCheckBox(QPainter* painter, int state, CheckBoxBrush brush = CheckBoxBrush::Cleared);

}  // namespace kiv::mvc
