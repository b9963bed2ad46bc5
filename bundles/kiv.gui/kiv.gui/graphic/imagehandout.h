#pragma once
// Pictures for the form designer's palette: a new "kiv.gui.Image" component (no parent, the
// caller releases it) is handed out at once and given the picture.

#include <QImage>

#include "kiv/base/result.h"

namespace kiv {
class IComponent;
}

namespace kiv::gui {

// The answer is the image component's ("setQImage"), 0 when none could be made.
RESULT handOutImage(const QImage& picture, IComponent*& image);

// A width x height picture filled white inside a frame of the colour (one pixel wide).
QImage framedPlaceholder(int width, int height, const QColor& frame);

}  // namespace kiv::gui
