/*
 * Forwards what happens to a bound dock widget to its component: visibility changes update the
 * component's action and go out as a signal, and a close request is signalled before the event is
 * accepted.
 */
#include "kiv.gui/window/uidockwidget.h"

#include <QCloseEvent>

#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetevents.h"
#include "kiv/component/action.h"

namespace kiv::gui {

void UiDockWidget::connectOwnSignals() {
    // The unique connection keeps a repeated call from reporting one change twice.
    connect(this, &QDockWidget::visibilityChanged, this, &UiDockWidget::onVisibilityChanged,
            Qt::UniqueConnection);
}

void UiDockWidget::onVisibilityChanged(bool visible) {
    if (Action* action = boundAction(*this)) action->setChecked(visible);
    IComponent* component = boundComponent(*this);
    sendSignal(component, kDockVisibilitySignal, component, visible);
}

// QDockWidget's own handling is left out; the accepted event closes the dock.
void UiDockWidget::closeEvent(QCloseEvent* event) {
    widgetevents::sendPlain(*this, kDestroyEventSignal);
    event->accept();
}

}  // namespace kiv::gui
