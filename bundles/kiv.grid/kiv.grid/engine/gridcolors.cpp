/*
 * Turns the packed colours a grid component sets into QColor values and packs them again for
 * reading, so a getter returns what was kept after the alpha rules, not always what was passed in.
 */
#include "kiv.grid/engine/gridcolors.h"

#include <algorithm>

#include "kiv.grid/style/colors.h"

namespace kiv::grid {

void GridColors::setAlternateColors(unsigned int odd, unsigned int even, bool perRow) {
    odd_ = unpackColor(odd);
    even_ = unpackColor(even);
    oddOn_ = odd_.alpha() != 0;
    evenOn_ = even_.alpha() != 0;
    perRow_ = perRow;
}

QColor GridColors::tint(unsigned int packed) {
    QColor color = unpackColor(packed);
    // Only alpha is capped: a packed alpha of 200 becomes 50, while 30 stays 30.
    color.setAlpha(std::min(color.alpha(), kMaxTintAlpha));
    return color;
}

unsigned int GridColors::highlight() const {
    return packColor(highlight_);
}

unsigned int GridColors::selected() const {
    return packColor(selected_);
}

void GridColors::setGridLine(unsigned int packed) {
    gridLine_ = unpackOpaqueColor(packed);
}

unsigned int GridColors::gridLine() const {
    return packColor(gridLine_);
}

void GridColors::setBackground(unsigned int packed) {
    background_ = unpackColor(packed);
}

unsigned int GridColors::backgroundPacked() const {
    return packColor(background_);
}

}  // namespace kiv::grid
