/*
 * Gives the scroll area its content widget at construction.
 */
#include "kiv.gui/uiframes.h"

namespace kiv::gui {

UiScrollArea::UiScrollArea(QWidget* parent) : SizeHinted<QScrollArea>(parent) {
    setWidget(new QWidget());
}

}  // namespace kiv::gui
