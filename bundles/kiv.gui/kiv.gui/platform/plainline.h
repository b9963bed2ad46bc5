#pragma once
// Lines that a kept QTextLayout draws as QPainter::drawText would.

#include <Qt>
#include <QtGlobal>

#include "kivcommon/api.h"

class QPainter;
class QString;
class QTextLayout;

namespace kiv::gui::platform {

// drawText's line width for a line that is not wrapped.
constexpr qreal kUnwrappedLineWidth = 0x01000000;

// Whether drawText with the single-line flags draws the text as it is, on one line of a layout
// that is not right-to-left, without decorations, so that a kept layout of it draws the same.
KIV_API bool isPlainLine(const QPainter& painter, const QString& text);

// Lays the layout's text out unwrapped on one line from (0, 0) in `direction`, with its shaping
// cached for the drawing. False when it took more than one line.
KIV_API bool layOutPlainLine(QTextLayout& layout, Qt::LayoutDirection direction);

}  // namespace kiv::gui::platform
