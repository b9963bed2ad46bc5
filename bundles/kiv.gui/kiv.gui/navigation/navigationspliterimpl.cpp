#include "kiv.gui/navigation/navigationspliterimpl.h"

#include "kiv.gui/navigation/navigationstylecolors.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"

namespace kiv::gui {

NavigationSpliterImpl::NavigationSpliterImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
    connectNotify(EventId(kNavigationStyleChanged, kNavigationStyleChangedKey), this,
                  "onNavigationStyleChanged", false);
}

NavigationSpliterImpl::~NavigationSpliterImpl() {
    disconnectNotify(EventId(kNavigationStyleChanged, kNavigationStyleChangedKey), this);
    binder().releaseWidget();
}

RESULT NavigationSpliterImpl::setScale(float scale) {
    withUi([&](UiNavgSpliter& ui) { ui.setScale(scale); });
    return RESULT_OK;
}

RESULT NavigationSpliterImpl::scale(float& out) {
    withUi([&](UiNavgSpliter& ui) { out = ui.scale(); });
    return RESULT_OK;
}

RESULT NavigationSpliterImpl::setMargin(int margin) {
    withUi([&](UiNavgSpliter& ui) { ui.setMargin(margin); });
    return RESULT_OK;
}

RESULT NavigationSpliterImpl::margin(int& out) {
    withUi([&](UiNavgSpliter& ui) { out = ui.margin(); });
    return RESULT_OK;
}

RESULT NavigationSpliterImpl::onNavigationStyleChanged(const data::Record& style) {
    withUi([&](UiNavgSpliter& ui) {
        QColor color;
        if (!readStyleColor(style, "text", color)) return;
        color.setAlpha(ui.lineColor().alpha());
        ui.setLineColor(color);
    });
    return RESULT_OK;
}

}  // namespace kiv::gui
