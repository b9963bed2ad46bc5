#pragma once
// Pen style and brush pattern names of scene files and of the scene component's operations.

#include <QBrush>
#include <QPen>
#include <string>

namespace kiv::gui::UiKx {

// "solid", "dash", "dot", "dash_dot", "dash_dot_dot" and, when allowed, "nopen"; false for
// any other name.
bool penStyleByName(const std::string& name, bool allowNoPen, Qt::PenStyle& style);
// A named style, else the blank-separated positive numbers of the text as a custom dash
// pattern; false (pen unchanged) when the text is neither.
bool applyPenStyleText(QPen& pen, const std::string& text, bool allowNoPen);
// "nopen" .. "dash_dot_dot" for the styles 0 to 5, else empty.
std::string penStyleName(Qt::PenStyle style);

// "solid", "dense1".."dense7", "hor", "vert", "cross", "bdiag", "fdiag", "diag_cross"; false
// for any other name.
bool brushStyleByName(const std::string& name, Qt::BrushStyle& style);
// The name of the styles 1 to 14, else empty.
std::string brushStyleName(Qt::BrushStyle style);

}  // namespace kiv::gui::UiKx
