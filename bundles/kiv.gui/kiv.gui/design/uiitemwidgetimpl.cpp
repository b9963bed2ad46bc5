#include "kiv.gui/design/uiitemwidgetimpl.h"

#include <QIcon>

#include "kiv.gui/platform/text.h"
#include "kiv/bundle/definelookup.h"

namespace kiv::gui {

UiItemWidgetImpl::UiItemWidgetImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
}

UiItemWidgetImpl::~UiItemWidgetImpl() {
    binder().releaseWidget();
}

RESULT UiItemWidgetImpl::setLabel(const std::wstring& label) {
    return withUi([&](UiItem& ui) {
        ui.setText(platform::fromWide(label));
        binder().setLabel(label);
    });
}

RESULT UiItemWidgetImpl::label(std::wstring& out) {
    return withUi([&](UiItem& ui) { out = platform::toWide(ui.text()); });
}

RESULT UiItemWidgetImpl::setIconId(const std::string& iconId) {
    binder().setIconId(iconId);
    UiItem* ui = binder().ui();
    std::wstring path;
    if (ui == nullptr || !getResourceDefine(iconId, path)) return RESULT_NONE;
    const QIcon icon(platform::fromWide(path));
    if (icon.isNull() || icon.availableSizes().isEmpty()) return RESULT_NONE;
    ui->setIcon(icon);
    return RESULT_OK;
}

RESULT UiItemWidgetImpl::setItem(const std::string& componentClass, const std::string& objectName,
                                 int width, int height, const data::Record& data) {
    return withUi(
        [&](UiItem& ui) { ui.setItem(componentClass, objectName, QSize(width, height), data); });
}

}  // namespace kiv::gui
