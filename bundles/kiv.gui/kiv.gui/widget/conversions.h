#pragma once
// The framework's texts and records as Qt values: tool-tip and label texts, colour texts and
// font records; and colours written back as colour texts.

#include <QColor>
#include <QFont>
#include <QString>
#include <string>

#include "kivcommon/api.h"

namespace kiv::data {
class Record;
}

namespace kiv::gui {

// Every backslash followed by the letter n becomes a line feed (a line feed made so is not
// searched again).
KIV_API QString toQString(const std::wstring& text);

// "r,g,b" or "r,g,b,a" in decimal: empty parts are skipped, each part reads like atoi (blanks,
// a sign, the digits; none reads 0) and keeps its low 8 bits; alpha defaults to 255. Fewer than
// three parts give transparent black.
KIV_API QColor stringToColor(const std::string& text);

// Applies the keys present in the record to the font: "name" (a wide text only) first as a new
// font of that family, then "size", "bold", "italic", "underline", "strikeout". False, with the
// font unchanged, when none was present.
KIV_API bool recordToFont(const data::Record& record, QFont& font);

// "r,g,b" for an opaque colour, "r,g,b,a" otherwise.
KIV_API std::string colorToText(const QColor& color);
// The same, except that a fully transparent colour is the empty text.
KIV_API std::string colorToTextOrEmpty(const QColor& color);

}  // namespace kiv::gui
