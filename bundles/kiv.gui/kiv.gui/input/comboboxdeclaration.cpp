// The combo box: its properties in the order names are compared ("Count" and "MaxVisibleItems"
// share the key "_count"), then its item procedures.

#include "kiv.gui/bundle.h"
#include "kiv.gui/input/comboboximpl.h"
#include "kiv.gui/input/comboboxrows.h"
#include "kiv.gui/widget/widgetdeclaration.h"

namespace kiv::gui {

void declareComboBoxInterfaces(kit::BundleBuilder& bundle) {
    declareComboBoxRows(
        bundle.interface<IComboBox>(IComboBox::kInterfaceId, IWidget::kInterfaceId));
}

void declareComboBoxClass(kit::BundleBuilder& bundle) {
    auto component = declareWidgetComponent<ComboBoxImpl, IComboBox>(bundle, "kiv.gui.ComboBox");
    declareSignals(component,
                   {kComboIndexChangedSignal, kComboTextChangedSignal, kEditingFinishedSignal});
}

}  // namespace kiv::gui
