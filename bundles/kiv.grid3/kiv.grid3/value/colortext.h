#pragma once
// Colours in record fields: the packed form (red in the low byte, alpha in the high byte,
// AABBGGRR), the strict reader of colour texts "r,g,b" or "r,g,b,a" and the lenient one of
// style records.

#include <QColor>
#include <cstdint>
#include <string>

namespace kiv::data {
class Variant;
}

namespace G3 {

std::uint32_t packColor(const QColor& colour);
QColor unpackColor(std::uint32_t packed);

// Fewer than three parts: false, the colour unchanged. Otherwise the decimal values of the
// parts, each cut to its low 8 bits, alpha 255 without a fourth part.
bool parseColorText(const std::string& text, QColor& colour);

// The lenient reader of style records: missing red, green or blue parts read 0, a missing
// alpha 255; each part keeps its low 8 bits ("255,0" is opaque red, "300" gives 44).
QColor readColorText(const std::string& text);
// The colour text of a record value of either text kind; black for any other value.
QColor readColorValue(const kiv::data::Variant& value);
// "r,g,b" for an opaque colour, else "r,g,b,a".
std::string formatColorText(const QColor& colour);

}  // namespace G3
