/*
 * Records the pane sizes a user drags to and draws the handles. Once connectOwnSignals has run, a
 * move stores the sizes before the action and the signal, so receivers already find the new values
 * in rememberedSizes().
 */
#include "kiv.gui/container/uisplitter.h"

#include <QPainter>
#include <string>

#include "kiv.gui/signals.h"
#include "kiv.gui/widget/iwidget.h"

namespace kiv::gui {

UiSplitter::UiSplitter(QWidget* parent) : SizeHinted<QSplitter>(parent) {
    setOrientation(Qt::Horizontal);
    // The panes move when the handle is released, not during the drag, so one drag does not flood
    // receivers with changes.
    setOpaqueResize(false);
}

void UiSplitter::connectOwnSignals() {
    connect(this, &QSplitter::splitterMoved, this, &UiSplitter::onSplitterMoved);
}

QSplitterHandle* UiSplitter::createHandle() {
    return new UiSplitterHandle(orientation(), this);
}

void UiSplitter::onSplitterMoved(int, int) {
    auto* action = dynamic_cast<WidgetBinder*>(binder());
    if (action == nullptr) return;
    remembered_ = sizes();
    action->runAction();
    IComponent* component = action->component();
    std::string property = "SizesString";
    sendSignal(component, kPropertyChangedSignal, component, property);
}

UiSplitterHandle::UiSplitterHandle(Qt::Orientation orientation, QSplitter* parent)
    : QSplitterHandle(orientation, parent) {
    setAttribute(Qt::WA_Hover, true);
}

void UiSplitterHandle::paintEvent(QPaintEvent* event) {
    QSplitterHandle::paintEvent(event);
    if (!splitter()->styleSheet().isEmpty() || color_.alpha() == 0) return;
    QPainter painter(this);
    const int w = width();
    const int h = height();
    if (orientation() == Qt::Horizontal) {
        painter.setPen(QColor(0, 0, 0, 100));
        painter.drawLine(0, 0, 0, h);
        painter.setPen(QColor(0, 0, 0, 50));
        // The fainter line is inset at both ends: with a height of 100 it runs from y 4 to y 92.
        painter.drawLine(1, 4, 1, h - 8);
    } else {
        painter.setPen(QColor(0, 0, 0, 100));
        painter.drawLine(0, 0, w, 0);
        painter.setPen(QColor(0, 0, 0, 50));
        painter.drawLine(4, 1, w - 8, 1);
    }
}

}  // namespace kiv::gui
