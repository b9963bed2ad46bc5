#pragma once
// WidgetImpl ("kiv.gui.Widget"): the plain widget component over a UiWidget.

#include "kiv.gui/widget/iwidget.h"
#include "kiv.gui/widget/uiwidget.h"
#include "kiv.gui/widget/widgetcomponent.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class WidgetImpl : public WidgetComponent<IWidget, UiWidget> {
public:
    // Registers the component, then makes its Qt widget.
    WidgetImpl(MetaObject* meta, IComponent* parent);

    // Also places the child in the widget's layout when it has one.
    RESULT addChild(const Feature& child) override;
};

}  // namespace kiv::gui
