#pragma once
// Pens and brushes in record text fields, "#"-separated: a brush is "packed colour#style", a
// pen "packed colour#width#cap#join#style", followed by "#" and the dash list for a custom
// dash. Numbers are written and read in the C locale; widths and dashes in "%g" form.

#include <QBrush>
#include <QPen>
#include <QVector>
#include <string>

namespace G3 {

// Anything but two parts: false, the brush unchanged. A part that does not read leaves its
// property.
bool parseBrushText(const std::string& text, QBrush& brush);
bool formatBrushText(const QBrush& brush, std::string& text);

// Anything but five or six parts: false, the pen unchanged. Dash entries read as integers up
// to the first that does not.
bool parsePenText(const std::string& text, QPen& pen);
bool formatPenText(const QPen& pen, std::string& text);

// Sets the style number, also the gradient (15-17) and texture (24) styles that
// QBrush::setStyle refuses; the colour stays.
void setBrushStyleNumber(QBrush& brush, int style);
// An odd pattern gets a final 1 (what Qt would add with a warning), so that every pen written
// reads back equal.
void setEvenDashPattern(QPen& pen, QVector<qreal> pattern);

}  // namespace G3
