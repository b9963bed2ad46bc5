#include "kiv.dkmview1/gauge/colortext.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "kiv/base/textutils.h"

namespace kiv::dkmview1 {

namespace {

// The low eight bits of the number the piece begins with (none gives 0); a number too long for
// 64 bits saturates instead of overflowing.
int colorPart(const std::string& piece) {
    const long long number = std::strtoll(piece.c_str(), nullptr, 10);
    return static_cast<int>(static_cast<unsigned long long>(number) & 0xffu);
}

}  // namespace

bool parseColorText(const std::string& text, QColor& color) {
    std::vector<std::string> pieces;
    splitString(text, ',', pieces);
    if (pieces.size() < 3) return false;
    const int alpha = pieces.size() > 3 ? colorPart(pieces[3]) : 255;
    color = QColor(colorPart(pieces[0]), colorPart(pieces[1]), colorPart(pieces[2]), alpha);
    return true;
}

std::string colorText(const QColor& color) {
    char text[48];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", color.red(), color.green(), color.blue(),
                  color.alpha());
    return text;
}

}  // namespace kiv::dkmview1
