// The log view.

#include "kiv.gui/bundle.h"
#include "kiv.gui/dialog/logwidgetimpl.h"
#include "kiv.gui/widget/widgetdeclaration.h"

namespace kiv::gui {

void declareLogInterfaces(kit::BundleBuilder& bundle) {
    bundle.interface<ILogWidget>(ILogWidget::kInterfaceId, IFocusWidget::kInterfaceId)
        .procedure<&ILogWidget::reserved284>("reserved284")
        .procedure<&ILogWidget::reserved285>("reserved285")
        .procedure<&ILogWidget::reserved286>("reserved286");
}

void declareLogWidgetClass(kit::BundleBuilder& bundle) {
    declareWidgetComponent<LogWidgetImpl, ILogWidget>(bundle, "kiv.gui.LogWidget")
        .procedure<&LogWidgetImpl::onLogRecordAdded>("onLogRecordAdded", "#C !l")
        .procedure<&LogWidgetImpl::onLogChannelRemoved>("onLogChannelRemoved", "#C")
        .procedure<&LogWidgetImpl::onLogSetCurrentChannel>("onLogSetCurrentChannel", "#C")
        .procedure<&LogWidgetImpl::onLogClearAll>("onLogClearAll", "")
        .plugSlot(FocusGroupSlot::kName, kit::componentType(IFocusGroup::kInterfaceId), true);
}

}  // namespace kiv::gui
