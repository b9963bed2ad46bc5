/*
 * Draws a line of text from a kept QTextLayout, so an unchanged line is not shaped again at each
 * paint. A changed input makes draw try a new layout through isPlainLine and then layOutPlainLine.
 * A refusal by either leaves the layout null, and that outcome is kept too: later calls with the
 * same inputs go straight to drawText.
 */
#include "kiv.gui/platform/keptline.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include "kiv.gui/platform/plainline.h"

namespace kiv::gui::platform {

KeptLine::KeptLine() = default;
KeptLine::KeptLine(KeptLine&&) noexcept = default;
KeptLine& KeptLine::operator=(KeptLine&&) noexcept = default;
KeptLine::~KeptLine() = default;

void KeptLine::draw(QPainter& painter, const QPointF& at, const QString& text) {
    // drawText draws nothing without a pen.
    if (text.isEmpty() || painter.pen().style() == Qt::NoPen) return;
    const QFont& font = painter.font();
    const int dpi = painter.device() != nullptr ? painter.device()->logicalDpiY() : 0;
    const Qt::LayoutDirection direction = painter.layoutDirection();
    if (text != text_ || font != font_ || dpi != dpi_ || direction != direction_) {
        text_ = text;
        font_ = font;
        dpi_ = dpi;
        direction_ = direction;
        // Dropped before the test, so a refused text cannot be drawn with the previous text's
        // layout.
        layout_.reset();
        if (isPlainLine(painter, text)) {
            layout_ = std::make_unique<QTextLayout>(text, font);
            if (!layOutPlainLine(*layout_, Qt::LeftToRight)) layout_.reset();
        }
    }
    if (!layout_) {
        painter.drawText(at, text);
        return;
    }
    const QTextLine line = layout_->lineAt(0);
    // QTextLine::draw takes the top of the line, not its baseline: with a baseline at 100 and an
    // ascent of 12 it starts at 88.
    line.draw(&painter, QPointF(at.x(), at.y() - line.ascent()));
}

}  // namespace kiv::gui::platform
