#pragma once
// Lines along the pixel rows and columns and rectangle outlines, drawn as filled rectangles
// where that gives exactly the pixels QPainter::drawLine and drawRect give: a painter without a
// transform (but for a whole-pixel translation), a solid pen one pixel wide without
// antialiasing, no brush, plain source-over drawing on the raster engine into 32-bit pixels. A
// filled rectangle blends a run of pixels a row; the line stroker steps and blends pixel by
// pixel. Anything else is drawn by drawLine and drawRect themselves.

#include <QLine>
#include <QRect>

#include "kivcommon/api.h"

class QPainter;

namespace kiv::gui::platform {

// Draws the line and its `count - 1` neighbours one pixel further across it (to the right of a
// vertical line, below a horizontal one), as drawLine draws each as a QLineF with the
// painter's pen.
KIV_API void drawParallelLines(QPainter& painter, const QLine& line, int count = 1);
// Draws the outline of r as drawRect(r) draws it with the painter's pen and no brush.
KIV_API void drawOutline(QPainter& painter, const QRect& r);

}  // namespace kiv::gui::platform
