/*
 * Converts colours between QColor, a packed 32-bit number and comma-separated text. Both text
 * readers split the text to count its parts, then leave the number reading to stringToColor. They
 * differ in short texts: parseColorText refuses them, readColorText fills them up.
 */
#include "kiv.grid3/value/colortext.h"

#include <cstdio>
#include <vector>

#include "kiv.gui/widget/conversions.h"
#include "kiv/base/textutils.h"
#include "kiv/data/variant.h"

namespace G3 {

// Opaque red (255,0,0) gives 0xFF0000FF. QRgb itself keeps red in the third byte, so the channels
// are taken apart and placed anew.
std::uint32_t packColor(const QColor& colour) {
    const QRgb rgba = colour.rgba();
    return static_cast<std::uint32_t>(qRed(rgba)) | static_cast<std::uint32_t>(qGreen(rgba)) << 8 |
           static_cast<std::uint32_t>(qBlue(rgba)) << 16 |
           static_cast<std::uint32_t>(qAlpha(rgba)) << 24;
}

QColor unpackColor(std::uint32_t packed) {
    return QColor(static_cast<int>(packed & 0xFFu), static_cast<int>(packed >> 8 & 0xFFu),
                  static_cast<int>(packed >> 16 & 0xFFu), static_cast<int>(packed >> 24));
}

bool parseColorText(const std::string& text, QColor& colour) {
    std::vector<std::string> parts;
    kiv::splitString(text, ',', parts);
    if (parts.size() < 3) return false;
    colour = kiv::gui::stringToColor(text);
    return true;
}

QColor readColorText(const std::string& text) {
    std::vector<std::string> parts;
    kiv::splitString(text, ',', parts);
    std::string padded = text;
    // One ",0" is added for each part short of three: "255,0" becomes "255,0,0". Alpha is not
    // padded, since a fourth 0 would make the colour transparent.
    for (std::size_t i = parts.size(); i < 3; ++i) padded += ",0";
    return kiv::gui::stringToColor(padded);
}

QColor readColorValue(const kiv::data::Variant& value) {
    if (value.type() == kiv::type::TYPE_WSTR) {
        return readColorText(kiv::toString(value.toWString()));
    }
    return readColorText(value.toString());
}

std::string formatColorText(const QColor& colour) {
    char text[32];
    if (colour.alpha() == 255) {
        std::snprintf(text, sizeof text, "%d,%d,%d", colour.red(), colour.green(), colour.blue());
    } else {
        std::snprintf(text, sizeof text, "%d,%d,%d,%d", colour.red(), colour.green(), colour.blue(),
                      colour.alpha());
    }
    return text;
}

}  // namespace G3
