/*
 * Reaches a component's Qt widget by reading its owner number as a pointer.
 */
#include "kiv.gui/widget/nativewidget.h"

#include "kiv.gui/widget/iwidget.h"

namespace kiv::gui {

QWidget* nativeWidget(IComponent* component) {
    return nativeObject<QWidget>(IWidget::cast(component), IWidget::kInterfaceId);
}

}  // namespace kiv::gui
