/*
 * Sends the bar's context-menu events to its handler and accepts them, or leaves them to Qt
 * without one.
 */
#include "kiv.gui/menu/uimenubar.h"

#include <QContextMenuEvent>

namespace kiv::gui {

void UiMenuBar::contextMenuEvent(QContextMenuEvent* event) {
    if (contentMenu_ == nullptr) {
        SizeHinted<QMenuBar>::contextMenuEvent(event);
        return;
    }
    contentMenu_->showContentMenu(mapToGlobal(event->pos()));
    event->accept();
}

}  // namespace kiv::gui
