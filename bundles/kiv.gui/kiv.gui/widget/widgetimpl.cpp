#include "kiv.gui/widget/widgetimpl.h"

#include "kiv.gui/bundle.h"
#include "kiv.gui/widget/widgetdeclaration.h"

namespace kiv::gui {

WidgetImpl::WidgetImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

RESULT WidgetImpl::addChild(const Feature& child) {
    return core().addChild(child, true);
}

void declareWidgetClass(kit::BundleBuilder& bundle) {
    auto component = declareWidgetComponent<WidgetImpl, IWidget>(bundle, "kiv.gui.Widget");
    declareWidgetEvents(component);
}

}  // namespace kiv::gui
