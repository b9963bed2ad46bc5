#include "kiv.pxlt/script/luascriptortitle.h"

#include <QPainter>

namespace kiv::pxlt {

namespace {

const QColor kGround(220, 220, 220);

}  // namespace

LuaScriptorTitle::LuaScriptorTitle(QWidget* parent) : QWidget(parent) {}

void LuaScriptorTitle::setTitle(const QString& html) {
    title_ = html;
    document_.setHtml(html);
    const QSizeF laidOut = document_.size();
    contentRect_ = QRectF(0, 0, laidOut.width(), laidOut.height());
    update();
}

void LuaScriptorTitle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setBrush(QBrush(kGround));
    painter.setPen(QPen(kGround));
    painter.drawRect(0, 0, width(), height());
    document_.drawContents(&painter, contentRect_);
}

}  // namespace kiv::pxlt
