/*
 * Converts colours between the framework's texts and Qt in both directions, and texts and font
 * records towards Qt only. Colour texts are split at commas and parsed part by part; fonts are
 * changed key by key, so a record without a name leaves the attributes it does not mention alone.
 * No state is kept between calls.
 */
#include "kiv.gui/widget/conversions.h"

#include <cstdlib>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/support/format.h"

namespace kiv::gui {

namespace {

// One colour part: read as atoi reads it, without overflow, then its low 8 bits.
int colorPart(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // The mask wraps rather than clamps: 256 gives 0, 300 gives 44 and -1 gives 255, so QColor
    // gets parts from 0 to 255.
    return static_cast<int>(static_cast<unsigned long>(value) & 0xFFu);
}

}  // namespace

QString toQString(const std::wstring& text) {
    std::wstring copy = text;
    std::size_t at = copy.find(L"\\n");
    while (at != std::wstring::npos) {
        copy.replace(at, 2, L"\n");
        at = copy.find(L"\\n", at + 1);
    }
    return QString::fromStdWString(copy);
}

QColor stringToColor(const std::string& text) {
    std::vector<std::string> parts;
    splitString(text, ',', parts);
    if (parts.size() < 3) return QColor(0, 0, 0, 0);
    // Parts after the fourth are ignored.
    const int alpha = parts.size() > 3 ? colorPart(parts[3]) : 255;
    return QColor(colorPart(parts[0]), colorPart(parts[1]), colorPart(parts[2]), alpha);
}

bool recordToFont(const data::Record& record, QFont& font) {
    bool applied = false;
    const data::Variant& name = record.getValueByName("name");
    // The new font drops the size, weight and styles of the one passed in, so the name must be
    // applied before the other keys.
    if (name.type() == type::TYPE_WSTR) {
        font = QFont(QString::fromStdWString(name.toWString()), -1, -1, false);
        applied = true;
    }
    int size = 0;
    if (record.getValueByName("size", size)) {
        font.setPointSize(size);
        applied = true;
    }
    bool flag = false;
    if (record.getValueByName("bold", flag)) {
        font.setWeight(flag ? QFont::Bold : QFont::Normal);
        applied = true;
    }
    if (record.getValueByName("italic", flag)) {
        font.setStyle(flag ? QFont::StyleItalic : QFont::StyleNormal);
        applied = true;
    }
    if (record.getValueByName("underline", flag)) {
        font.setUnderline(flag);
        applied = true;
    }
    if (record.getValueByName("strikeout", flag)) {
        font.setStrikeOut(flag);
        applied = true;
    }
    return applied;
}

std::string colorToText(const QColor& color) {
    if (color.alpha() == 255) {
        return formatString("%d,%d,%d", color.red(), color.green(), color.blue());
    }
    return formatString("%d,%d,%d,%d", color.red(), color.green(), color.blue(), color.alpha());
}

std::string colorToTextOrEmpty(const QColor& color) {
    // The red, green and blue parts are lost here: 10,20,30 with alpha 0 gives no text, while
    // colorToText gives 10,20,30,0.
    return color.alpha() == 0 ? std::string() : colorToText(color);
}

}  // namespace kiv::gui
