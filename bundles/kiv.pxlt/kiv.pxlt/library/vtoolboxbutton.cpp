/*
 * Paints a header from an icon, a text and a cross, and turns mouse releases into one of two
 * signals that carry indexInPage, a number the owner must keep up to date. Hovering over the close
 * box is tracked by mouse moves and only changes the painting. A press greys the background
 * through a style sheet, and an ordinary release puts the normal one back.
 */
#include "kiv.pxlt/library/vtoolboxbutton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace kiv::pxlt {

VToolBoxButton::VToolBoxButton(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setMinimumSize(100, 24);
    setMouseTracking(true);
    // Read once, at construction; the sheet built from it is first applied by a release.
    const QColor window = palette().color(QPalette::Window);
    // Four components need the rgba form; the style parser warns on rgb with an alpha.
    normalStyleSheet_ = QString::asprintf("background-color:rgba(%d, %d, %d, %d);", window.red(),
                                          window.green(), window.blue(), window.alpha());
}

void VToolBoxButton::setIcon(const QIcon& icon) {
    icon_ = icon;
    update();
}

void VToolBoxButton::setText(const QString& text) {
    text_ = text;
    update();
}

bool VToolBoxButton::isInCloseBox(const QPoint& position) const {
    // At width 100 the box spans x 80 to 96 and y 4 to 20, matching the frame painted at w - 20; a
    // changed margin or icon size must be carried over to paintEvent.
    const int left = width() - iconSize_ - margin_;
    return position.x() >= left && position.x() <= left + iconSize_ && position.y() >= 4 &&
           position.y() <= 4 + iconSize_;
}

void VToolBoxButton::mousePressEvent(QMouseEvent*) {
    setStyleSheet(QStringLiteral("background-color:lightGray;"));
    update();
}

void VToolBoxButton::mouseMoveEvent(QMouseEvent* event) {
    const bool hovered = isInCloseBox(event->pos());
    if (hovered != closeHovered_) {
        closeHovered_ = hovered;
        update();
    }
}

void VToolBoxButton::mouseReleaseEvent(QMouseEvent* event) {
    // The place of the release decides, wherever the press was.
    if (closable && isInCloseBox(event->pos())) {
        // The close destroys this button: nothing of it is touched afterwards.
        Q_EMIT closeClicked(indexInPage);
        return;
    }
    setStyleSheet(normalStyleSheet_);
    update();
    Q_EMIT clicked(indexInPage);
}

void VToolBoxButton::paintEvent(QPaintEvent* event) {
    {
        // This painter must end before QFrame::paintEvent paints the frame on the same widget,
        // hence the inner block.
        QPainter painter(this);
        const int w = width();
        const int h = height();
        int x = margin_;
        if (!icon_.isNull()) {
            const QPixmap pixmap = icon_.pixmap(iconSize_, iconSize_, QIcon::Normal, QIcon::On);
            painter.drawPixmap(QRect(x, (h - iconSize_) / 2, iconSize_, iconSize_), pixmap);
            x += iconSize_ + margin_;
        }
        const int fontHeight = painter.fontMetrics().height();
        painter.drawText(QRect(x, (h - fontHeight) / 2, w - margin_, fontHeight), text_);
        if (closable) {
            if (closeHovered_) {
                painter.setPen(Qt::lightGray);
                painter.drawRoundedRect(QRect(w - 20, 4, 16, 16), 2, 2);
            }
            QPen pen = painter.pen();
            pen.setColor(Qt::darkGray);
            pen.setWidth(3);
            pen.setCapStyle(Qt::RoundCap);
            painter.setPen(pen);
            // The cross is centred in the close box, 4 pixels in from each edge.
            painter.drawLine(w - 16, 8, w - 8, 16);
            painter.drawLine(w - 8, 8, w - 16, 16);
        }
    }
    QFrame::paintEvent(event);
}

}  // namespace kiv::pxlt
