/*
 * Paints a container in layers, each over the last: hover fill, image, background, then veil and
 * frame.
 */
#include "kiv.gui/widget/containerlook.h"

#include <QPainter>
#include <QPen>

namespace kiv::gui {

void ContainerLook::paint(QPainter& painter, const QSize& size) const {
    const QRect area(0, 0, size.width() - 1, size.height() - 1);
    const bool hovered = asButton && mouseInside;
    if (hovered && hoverColor.alpha() > 0) painter.fillRect(area, hoverColor);
    if (!imageUrl.empty()) painter.drawImage(area, image);
    if (background.alpha() > 0) painter.fillRect(area, background);
    if (!hovered) return;
    painter.fillRect(area, QColor(255, 255, 255, 80));
    if (borderColor.alpha() > 0 && borderWidth != 0) {
        // Moves the frame inwards: width 3 on a 100 by 50 widget gives inset 2 and a 95 by 45
        // rectangle at (2, 2).
        const int inset = borderWidth - 1;
        painter.setPen(QPen(borderColor, borderWidth));
        painter.drawRect(area.adjusted(inset, inset, -inset, -inset));
    }
}

}  // namespace kiv::gui
