/*
 * Reports the current row, double clicks and mouse requests for a context menu to the bound
 * component, and sends nothing while no binder is attached.
 */
#include "kiv.gui/input/uilistwidget.h"

#include <QContextMenuEvent>

#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetevents.h"

namespace kiv::gui {

UiListWidget::UiListWidget(QWidget* parent) : SizeHinted<QListWidget>(parent) {
    setFlow(QListView::TopToBottom);
}

void UiListWidget::connectOwnSignals() {
    connect(this, SIGNAL(currentRowChanged(int)), this, SLOT(onCurrentRowChanged(int)));
    connect(this, SIGNAL(itemDoubleClicked(QListWidgetItem*)), this,
            SLOT(onItemDoubleClicked(QListWidgetItem*)));
}

void UiListWidget::contextMenuEvent(QContextMenuEvent* event) {
    // A request from the keyboard is dropped. Qt's own handler is not called in either case, so
    // showing a menu is left to whoever receives the signal.
    if (binder() == nullptr || event->reason() != QContextMenuEvent::Mouse) return;
    int32_t x = event->globalX();
    int32_t y = event->globalY();
    sendSignal(boundComponent(*this), kContextMenuSignal, x, y);
}

void UiListWidget::onCurrentRowChanged(int row) {
    if (binder() == nullptr) return;
    // Qt gives -1 when no row is current, for example after the list is cleared, and it is sent as
    // it is.
    int32_t current = row;
    sendSignal(boundComponent(*this), kCurrentChangedSignal, current);
}

void UiListWidget::onItemDoubleClicked(QListWidgetItem* item) {
    if (binder() == nullptr || item == nullptr) return;
    int32_t row = this->row(item);
    sendSignal(boundComponent(*this), kItemDoubleClickedSignal, row);
}

}  // namespace kiv::gui
