/*
 * Converts between QColor and the packed integer by shifting channels, and reads colour texts
 * after counting their parts.
 */
#include "kiv.grid3/colortext.h"

#include <vector>

#include "kiv.gui/widget/conversions.h"
#include "kiv/base/textutils.h"

namespace G3 {

std::uint32_t packColor(const QColor& colour) {
    // Casting before the shift keeps alpha 255 << 24 out of signed overflow. Red 255, green 128,
    // blue 0, alpha 255 gives 0xFF0080FF.
    return static_cast<std::uint32_t>(colour.red()) |
           static_cast<std::uint32_t>(colour.green()) << 8 |
           static_cast<std::uint32_t>(colour.blue()) << 16 |
           static_cast<std::uint32_t>(colour.alpha()) << 24;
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

}  // namespace G3
