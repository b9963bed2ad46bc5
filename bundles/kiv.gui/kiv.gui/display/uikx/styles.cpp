/*
 * Translates between style names and Qt's pen and brush enums through tables whose order follows
 * the enum values. Names become styles by a linear search, and styles become names by indexing
 * after a range check. Pen text that is no style name is tried as a dash list.
 */
#include "kiv.gui/display/uikx/styles.h"

#include <charconv>
#include <cstring>
#include <vector>

#include "kiv/base/textutils.h"

namespace kiv::gui::UiKx {

namespace {

const char* const kPenStyleNames[] = {"nopen", "solid", "dash", "dot", "dash_dot", "dash_dot_dot"};

const char* const kBrushStyleNames[] = {"solid",  "dense1", "dense2", "dense3",    "dense4",
                                        "dense5", "dense6", "dense7", "hor",       "vert",
                                        "cross",  "bdiag",  "fdiag",  "diag_cross"};

// A decimal number at the start of the text as atof reads it (0 when there is none).
double leadingNumber(const std::string& text) {
    // std::from_chars takes no leading plus, unlike atof, so it is skipped; value keeps its 0 when
    // nothing is parsed.
    const char* begin = text.c_str();
    while (*begin == '+') ++begin;
    double value = 0;
    std::from_chars(begin, text.c_str() + text.size(), value);
    return value;
}

}  // namespace

bool penStyleByName(const std::string& name, bool allowNoPen, Qt::PenStyle& style) {
    // Index 0 is Qt::NoPen; starting at 1 makes "nopen" an unknown name.
    for (int i = allowNoPen ? 0 : 1; i <= Qt::DashDotDotLine; ++i) {
        if (name == kPenStyleNames[i]) {
            style = static_cast<Qt::PenStyle>(i);
            return true;
        }
    }
    return false;
}

bool applyPenStyleText(QPen& pen, const std::string& text, bool allowNoPen) {
    Qt::PenStyle style = Qt::SolidLine;
    if (penStyleByName(text, allowNoPen, style)) {
        pen.setStyle(style);
        return true;
    }
    std::vector<std::string> pieces;
    splitString(text, ' ', pieces);
    QVector<qreal> dashes;
    for (const std::string& piece : pieces) {
        const double number = leadingNumber(piece);
        // Pieces that give no positive number are dropped: "4 x 2" yields the dashes 4 and 2.
        if (number > 0) dashes << number;
    }
    if (dashes.isEmpty()) return false;
    pen.setDashPattern(dashes);
    return true;
}

std::string penStyleName(Qt::PenStyle style) {
    return style >= Qt::NoPen && style <= Qt::DashDotDotLine ? kPenStyleNames[style] : "";
}

bool brushStyleByName(const std::string& name, Qt::BrushStyle& style) {
    for (int i = 0; i < 14; ++i) {
        if (name == kBrushStyleNames[i]) {
            // Qt::NoBrush is 0 and has no name here, so "hor" at index 8 becomes 9,
            // Qt::HorPattern.
            style = static_cast<Qt::BrushStyle>(i + 1);
            return true;
        }
    }
    return false;
}

std::string brushStyleName(Qt::BrushStyle style) {
    return style >= Qt::SolidPattern && style <= Qt::DiagCrossPattern ? kBrushStyleNames[style - 1]
                                                                      : "";
}

}  // namespace kiv::gui::UiKx
