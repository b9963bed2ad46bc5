/*
 * Keeps the two texts of the command strip and paints them in fixed rows, the command above its
 * prompt. Setting a text schedules a repaint.
 */
#include "kx/widget/qpxlcommandbar.h"

#include <QPainter>

#include "kx/edit/command.h"
#include "kx/init.h"

// The height follows the DPI, but fonts and text rows are fixed in pixels: the rows end at 22 and
// 45, inside the 46 pixels of a 96 DPI screen.
QPxlCommandBar::QPxlCommandBar(QWidget* parent, QPxlEdit* edit)
    : QWidget(parent), edit_(edit), barSize_(kx::adjustByDpi(46)) {
    commandFont_.setPixelSize(16);
    commandFont_.setWeight(75);
    messageFont_.setPixelSize(16);
}

QPxlCommandBar::~QPxlCommandBar() = default;

void QPxlCommandBar::beginCommand(const kx::Command& command) {
    commandText_ = QString::fromStdWString(command.label());
    update();
}

void QPxlCommandBar::setMessage(const std::wstring& message) {
    messageText_ = QString::fromStdWString(message);
    update();
}

void QPxlCommandBar::endCommand() {
    commandText_.clear();
    messageText_.clear();
}

void QPxlCommandBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setBrush(QColor(255, 246, 209, 255));
    painter.setPen(QColor(0, 0, 0, 60));
    // One less than the size, because a one-pixel outline reaches a pixel beyond the given width
    // and height.
    painter.drawRect(0, 0, width() - 1, height() - 1);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(commandFont_);
    painter.setPen(QColor(0, 0, 160, 255));
    painter.drawText(QRectF(2, 2, width() - 2, 20), QStringLiteral("命令: ") + commandText_,
                     QTextOption());
    painter.setFont(messageFont_);
    painter.setPen(QColor(30, 30, 30, 255));
    painter.drawText(QRectF(2, 25, width() - 2, 20), messageText_, QTextOption());
}
