#include "kiv.grid3/widget/dbobjecteditwidgetimpl.h"

#include "kiv.gui/platform/text.h"

namespace kiv::grid3 {

DBObjectEditWidgetImpl::DBObjectEditWidgetImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

DBObjectEditWidgetImpl::~DBObjectEditWidgetImpl() = default;

RESULT DBObjectEditWidgetImpl::setLabel(const std::wstring& label) {
    return withUi([&](UiDbObjectEdit& ui) {
        ui.setText(gui::platform::fromWide(label));
        binder().setLabel(label);
    });
}

RESULT DBObjectEditWidgetImpl::label(std::wstring& out) {
    return withUi([&](UiDbObjectEdit& ui) { out = gui::platform::toWide(ui.text()); });
}

RESULT DBObjectEditWidgetImpl::setMouseFocus() {
    return withUi([](UiDbObjectEdit& ui) {
        ui.setFocus(Qt::OtherFocusReason);
        ui.selectAll();
    });
}

RESULT DBObjectEditWidgetImpl::fieldName(std::wstring& out) {
    return withUi([&](UiDbObjectEdit& ui) { out = ui.fieldName(); });
}

RESULT DBObjectEditWidgetImpl::setFieldName(const std::wstring& name) {
    return withUi([&](UiDbObjectEdit& ui) { ui.setFieldName(name); });
}

RESULT DBObjectEditWidgetImpl::readOnly(bool& out) {
    return withUi([&](UiDbObjectEdit& ui) { out = ui.readOnlyFlag(); });
}

RESULT DBObjectEditWidgetImpl::setReadOnly(bool readOnly) {
    return withUi([&](UiDbObjectEdit& ui) { ui.setReadOnlyFlag(readOnly); });
}

RESULT DBObjectEditWidgetImpl::textFilter(bool& out) {
    return withUi([&](UiDbObjectEdit& ui) { out = ui.textFilter(); });
}

RESULT DBObjectEditWidgetImpl::setTextFilter(bool filter) {
    return withUi([&](UiDbObjectEdit& ui) { ui.setTextFilter(filter); });
}

RESULT DBObjectEditWidgetImpl::popupSetting(std::wstring&, std::wstring&, std::wstring&) {
    return RESULT_OK;
}

RESULT DBObjectEditWidgetImpl::setPopupSetting(const std::wstring&, const std::wstring&,
                                               const std::wstring&) {
    return RESULT_OK;
}

RESULT DBObjectEditWidgetImpl::selectMode(bool& out) {
    return withUi([&](UiDbObjectEdit& ui) { out = ui.selectMode(); });
}

RESULT DBObjectEditWidgetImpl::setSelectMode(bool select) {
    return withUi([&](UiDbObjectEdit& ui) { ui.setSelectMode(select); });
}

}  // namespace kiv::grid3
