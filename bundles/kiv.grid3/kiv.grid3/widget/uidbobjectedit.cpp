/*
 * Feeds a forwarded key straight into the edit's event handling, so it arrives before the edit
 * takes the focus.
 */
#include "kiv.grid3/widget/uidbobjectedit.h"

#include <QKeyEvent>

namespace kiv::grid3 {

bool UiDbObjectEdit::onKeyEvent(QKeyEvent* event) {
    if (event == nullptr) return true;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return true;
    QWidget::event(event);
    setFocus(Qt::OtherFocusReason);
    return true;
}

}  // namespace kiv::grid3
