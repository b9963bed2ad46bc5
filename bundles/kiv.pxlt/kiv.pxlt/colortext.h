#pragma once
// Colours as the settings and the colour scheme write them: "red,green,blue" with alpha 255,
// else "red,green,blue,alpha", decimal. Reading keeps the low 8 bits of each number; fewer than
// three parts give a fully transparent black.

#include <QColor>
#include <string>

namespace kiv::pxlt {

QColor colorFromString(const std::string& text);
std::string colorToString(const QColor& color);

}  // namespace kiv::pxlt
