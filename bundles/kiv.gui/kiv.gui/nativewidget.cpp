/*
 * Finds the QWidget behind a component by asking its IWidget interface for the native object.
 */
#include "kiv.gui/nativewidget.h"

#include "kiv.gui/iwidget.h"

namespace kiv::gui {

QWidget* nativeWidget(IComponent* component) {
    return nativeObject<QWidget>(IWidget::cast(component), IWidget::kInterfaceId);
}

}  // namespace kiv::gui
