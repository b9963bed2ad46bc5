// The widget agent: its one procedure and its class, whose properties are the widget's.

#include <QWidget>

#include "kiv.gui/bundle.h"
#include "kiv.gui/widget/widgetagentimpl.h"
#include "kiv/kit/builder.h"

namespace kiv::gui {

void declareWidgetAgentInterfaces(kit::BundleBuilder& bundle) {
    bundle.interface<IWidgetAgent>(IWidgetAgent::kInterfaceId, IWidget::kInterfaceId)
        .procedure<&IWidgetAgent::setWidget>("setWidget", "!0");
}

void declareWidgetAgentClass(kit::BundleBuilder& bundle) {
    bundle.component<WidgetAgentImpl>("kiv.gui.WidgetAgent").implements<IWidgetAgent>();
}

}  // namespace kiv::gui
