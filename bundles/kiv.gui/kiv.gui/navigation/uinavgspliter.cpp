#include "kiv.gui/navigation/uinavgspliter.h"

#include <QPainter>
#include <QSizePolicy>

#include "kiv.gui/widget/widgetevents.h"

namespace kiv::gui {

UiNavgSpliter::UiNavgSpliter(QWidget* parent) : SizeHinted<QWidget>(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setMargin(kDefaultMargin);
}

void UiNavgSpliter::setScale(float scale) {
    scale_ = scale > 1.0f ? 1.0f : scale;
    update();
}

void UiNavgSpliter::setMargin(int margin) {
    margin_ = margin;
    const QSize size(2 * margin + 1, 1);
    setSizeHintOverride(size);
    setMinimumSizeHintOverride(size);
    updateGeometry();
    update();
}

void UiNavgSpliter::setLineColor(const QColor& color) {
    lineColor_ = color;
    update();
}

void UiNavgSpliter::paintEvent(QPaintEvent*) {
    int top = 0;
    int bottom = 0;
    if (boundAction(*this) == nullptr || !lineExtent(height(), scale_, top, bottom)) return;
    QPainter painter(this);
    painter.setPen(lineColor_);
    painter.drawLine(margin_, top, margin_, bottom);
}

}  // namespace kiv::gui
