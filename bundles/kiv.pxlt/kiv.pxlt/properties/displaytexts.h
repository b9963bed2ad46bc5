#pragma once
// The value texts of the property views: the colour word (red in the low byte, alpha in the
// high one), the "#"-separated pen and brush texts and the read-only point, size and rectangle
// texts. Numbers are written and read in the C locale whatever locale Qt has set; pen and brush
// codes outside their Qt enumeration leave that attribute as it was.

#include <QBrush>
#include <QColor>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <string>

namespace kiv::pxlt {

std::uint32_t colorToWord(const QColor& color);
QColor colorFromWord(std::uint32_t word);

// Always true.
bool brushToText(const QBrush& brush, std::string& out);
// False, the brush unchanged, unless the text has exactly two fields.
bool textToBrush(const std::string& text, QBrush& brush);
// Always true.
bool penToText(const QPen& pen, std::string& out);
// False, the pen unchanged, unless the text has five or six fields.
bool textToPen(const std::string& text, QPen& pen);

// The number with that many decimals, its trailing fraction zeros cut.
std::string fixedText(double value, int precision);
std::string pointText(const QPointF& point, int precision);
std::string sizeText(const QSizeF& size, int precision);
std::string rectText(const QRectF& rect, int precision);
// "12.50" gives "12.5", "12.00" gives "12"; a text without "." stays.
std::string trimFraction(const std::string& text);

}  // namespace kiv::pxlt
