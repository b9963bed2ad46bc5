#pragma once
// The colour text of the gauge components: red, green, blue and alpha as decimal numbers
// separated by commas ("255,0,0,255"). Three numbers are enough (alpha 255); each is taken
// modulo 256.

#include <QColor>
#include <string>

namespace kiv::dkmview1 {

// False, with the colour unchanged, for fewer than three pieces.
bool parseColorText(const std::string& text, QColor& color);
std::string colorText(const QColor& color);

}  // namespace kiv::dkmview1
