#pragma once
// Colours in record fields: the packed form (red in the low byte, alpha in the high byte,
// AABBGGRR) and the strict reader of colour texts "r,g,b" or "r,g,b,a".

#include <QColor>
#include <cstdint>
#include <string>

namespace G3 {

std::uint32_t packColor(const QColor& colour);
QColor unpackColor(std::uint32_t packed);

// Fewer than three parts: false, the colour unchanged. Otherwise the decimal values of the
// parts, each cut to its low 8 bits, alpha 255 without a fourth part.
bool parseColorText(const std::string& text, QColor& colour);

}  // namespace G3
