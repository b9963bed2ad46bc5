#pragma once
// The value texts of the property views: the colour word (red in the low byte, alpha in the
// high one), the "#"-separated pen and brush texts and the read-only point, size and rectangle
// texts. Numbers are written and read in the C locale whatever locale Qt has set; pen and brush
// codes outside their Qt enumeration leave that attribute as it was. Beside them the labels a
// property row shows for a colour, pen, brush or font, in words and plain numbers.

#include <QBrush>
#include <QColor>
#include <QFont>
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

// "255,0,0" for opaque red, "255,0,0,128" when translucent.
std::wstring colorLabel(const QColor& color);
// The style's name, the width and the colour: "实线 1.5 255,0,0"; "无" for no pen.
std::wstring penLabel(const QPen& pen);
// The style's name and the colour: "实心 0,0,255"; "无" for no brush.
std::wstring brushLabel(const QBrush& brush);
// The family, the pixel (else point) size and the styles: "Noto Sans 16px 加粗 斜体".
std::wstring fontLabel(const QFont& font);

}  // namespace kiv::pxlt
