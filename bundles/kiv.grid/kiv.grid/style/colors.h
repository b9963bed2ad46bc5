#pragma once
// Colours as the view grid's interfaces pass them: 0xAABBGGRR, red in the low byte.

#include <QColor>

namespace kiv::grid {

inline unsigned int packColor(const QColor& color) {
    return static_cast<unsigned int>(color.red()) | static_cast<unsigned int>(color.green()) << 8 |
           static_cast<unsigned int>(color.blue()) << 16 |
           static_cast<unsigned int>(color.alpha()) << 24;
}

inline QColor unpackColor(unsigned int packed) {
    return QColor(packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF,
                  (packed >> 24) & 0xFF);
}

// Border, fill and given text colours: the alpha byte is ignored, the colour is opaque.
inline QColor unpackOpaqueColor(unsigned int packed) {
    return QColor(packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF, 255);
}

}  // namespace kiv::grid
