// The interfaces of the GUI bundle that this bundle's classes serve in its own table.

#include "kiv.grid3/bundle.h"
#include "kiv.gui/container/groupdeclarations.h"
#include "kiv.gui/container/iframes.h"
#include "kiv.gui/display/displayrows.h"
#include "kiv.gui/input/comboboxrows.h"
#include "kiv.gui/input/lineeditrows.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv.gui/widget/widgetdeclaration.h"

namespace kiv::grid3 {

void declareGuiInterfaces(kit::BundleBuilder& bundle) {
    gui::declareWidgetRows(bundle.foreignInterface<gui::IWidget>(gui::IWidget::kInterfaceId));
    auto frame =
        bundle.foreignInterface<gui::IFrame>(gui::IFrame::kInterfaceId, gui::IWidget::kInterfaceId);
    gui::declareFrameGroup(frame);
    gui::declareLabelRows(
        bundle.foreignInterface<gui::ILabel>(gui::ILabel::kInterfaceId, gui::IFrame::kInterfaceId));
    gui::declareCustomWidgetRows(bundle.foreignInterface<gui::ICustomWidget>(
        gui::ICustomWidget::kInterfaceId, gui::IWidget::kInterfaceId));
    gui::declareImageWidgetRows(bundle.foreignInterface<gui::IImageWidget>(
        gui::IImageWidget::kInterfaceId, gui::ICustomWidget::kInterfaceId));
    gui::declareComboBoxRows(bundle.foreignInterface<gui::IComboBox>(gui::IComboBox::kInterfaceId,
                                                                     gui::IWidget::kInterfaceId));
    gui::declareLineEditRows(bundle.foreignInterface<gui::ILineEdit>(gui::ILineEdit::kInterfaceId,
                                                                     gui::IWidget::kInterfaceId));
}

}  // namespace kiv::grid3
