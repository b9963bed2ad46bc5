/*
 * Converts colours to comma-separated text and back; an alpha left out in writing is restored as
 * 255 in reading, so 8-bit colours survive the round trip.
 */
#include "kiv.pxlt/colortext.h"

#include <cstdlib>
#include <vector>

#include "kiv/base/textutils.h"

namespace kiv::pxlt {

QColor colorFromString(const std::string& text) {
    std::vector<std::string> parts;
    splitString(text, ',', parts);
    if (parts.size() < 3) return QColor(0, 0, 0, 0);
    auto component = [&](size_t i) {
        // Out-of-range numbers wrap instead of being clamped: "256" gives 0, "-1" gives 255.
        return static_cast<int>(std::strtol(parts[i].c_str(), nullptr, 10) & 0xff);
    };
    const int alpha = parts.size() > 3 ? component(3) : 255;
    return QColor(component(0), component(1), component(2), alpha);
}

std::string colorToString(const QColor& color) {
    std::string text = std::to_string(color.red()) + "," + std::to_string(color.green()) + "," +
                       std::to_string(color.blue());
    if (color.alpha() != 255) text += "," + std::to_string(color.alpha());
    return text;
}

}  // namespace kiv::pxlt
