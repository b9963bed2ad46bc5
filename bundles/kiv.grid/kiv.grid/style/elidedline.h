#pragma once
// One line of cell text, drawn from the top left of its box and cut with "…" when it is wider
// than the width it may take. A plain line (no line break, tab or trailing blank, a font
// without decorations) is shaped once, for the measure and the drawing together; any other
// text is measured and then handed to QPainter::drawText, which paints both the same.

class QFontMetrics;
class QPainter;
class QString;

namespace kiv::grid {

// The text in the painter's font and pen within (x, y, width - 1, height); one wider than
// width by metrics is elided to width first.
void drawElidedLine(QPainter& painter, const QFontMetrics& metrics, int x, int y, int width,
                    int height, const QString& text);

}  // namespace kiv::grid
