#include "kiv.grid3/widget/dbplaintexteditwidgetimpl.h"

namespace kiv::grid3 {

DBPlainTextEditWidgetImpl::DBPlainTextEditWidgetImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

DBPlainTextEditWidgetImpl::~DBPlainTextEditWidgetImpl() = default;

RESULT DBPlainTextEditWidgetImpl::setMouseFocus() {
    return withUi([](UiDbPlainTextEdit& ui) {
        ui.setFocus(Qt::OtherFocusReason);
        ui.selectAll();
    });
}

RESULT DBPlainTextEditWidgetImpl::readOnly(bool& out) {
    return withUi([&](UiDbPlainTextEdit& ui) { out = ui.readOnlyFlag(); });
}

RESULT DBPlainTextEditWidgetImpl::setReadOnly(bool readOnly) {
    return withUi([&](UiDbPlainTextEdit& ui) { ui.setReadOnlyFlag(readOnly); });
}

RESULT DBPlainTextEditWidgetImpl::fieldName(std::wstring& out) {
    return withUi([&](UiDbPlainTextEdit& ui) { out = ui.fieldName(); });
}

RESULT DBPlainTextEditWidgetImpl::setFieldName(const std::wstring& name) {
    return withUi([&](UiDbPlainTextEdit& ui) { ui.setFieldName(name); });
}

RESULT DBPlainTextEditWidgetImpl::keyboard(int& out) {
    out = keyboard_;
    return RESULT_OK;
}

RESULT DBPlainTextEditWidgetImpl::setKeyboard(int kind) {
    keyboard_ = kind;
    if (UiDbPlainTextEdit* ui = binder().ui()) ui->setKeyboard(kind);
    return RESULT_OK;
}

}  // namespace kiv::grid3
