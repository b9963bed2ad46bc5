/*
 * Hands the parent to the size-hinted QWidget base.
 */
#include "kiv.gui/uiwidget.h"

namespace kiv::gui {

UiWidget::UiWidget(QWidget* parent) : SizeHinted<QWidget>(parent) {}

}  // namespace kiv::gui
