#include "kiv.gui/input/texteditimpl.h"

#include <QTextDocument>

#include "kiv.gui/platform/text.h"

namespace kiv::gui {

TextEditImpl::TextEditImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

RESULT TextEditImpl::setLabel(const std::wstring& label) {
    return withUi([&](UiTextEdit& ui) {
        ui.document()->setMetaInformation(QTextDocument::DocumentTitle, platform::fromWide(label));
        binder().setLabel(label);
    });
}

RESULT TextEditImpl::label(std::wstring& out) {
    return withUi([&](UiTextEdit& ui) { out = platform::toWide(ui.documentTitle()); });
}

RESULT TextEditImpl::setMouseFocus() {
    return withUi([&](UiTextEdit& ui) {
        ui.setFocus(Qt::OtherFocusReason);
        ui.selectAll();
    });
}

RESULT TextEditImpl::createWidget(IComponent* parent) {
    const bool made = binder().ui() == nullptr;
    const RESULT result = WidgetComponent::createWidget(parent);
    if (made && binder().ui() != nullptr) binder().ui()->setKeyboard(keyboard_);
    return result;
}

RESULT TextEditImpl::setText(const std::wstring& text) {
    return withUi([&](UiTextEdit& ui) { ui.setPlainText(platform::fromWide(text)); });
}

RESULT TextEditImpl::text(std::wstring& out) {
    return withUi([&](UiTextEdit& ui) { out = platform::toWide(ui.toPlainText()); });
}

RESULT TextEditImpl::setKeyboard(int kind) {
    keyboard_ = kind;
    if (UiTextEdit* ui = binder().ui()) ui->setKeyboard(kind);
    return RESULT_OK;
}

RESULT TextEditImpl::keyboard(int& out) {
    return withUi([&](UiTextEdit& ui) { out = ui.keyboard(); });
}

RESULT TextEditImpl::setWordWrapMode(int mode) {
    return withUi(
        [&](UiTextEdit& ui) { ui.setWordWrapMode(static_cast<QTextOption::WrapMode>(mode)); });
}

RESULT TextEditImpl::wordWrapMode(int& out) {
    return withUi([&](UiTextEdit& ui) { out = static_cast<int>(ui.wordWrapMode()); });
}

RESULT TextEditImpl::setReadOnly(bool readOnly) {
    return withUi([&](UiTextEdit& ui) { ui.setReadOnly(readOnly); });
}

RESULT TextEditImpl::isReadOnly(bool& out) {
    return withUi([&](UiTextEdit& ui) { out = ui.isReadOnly(); });
}

RESULT TextEditImpl::createWithText(IComponent* parent, const std::wstring& text) {
    create(parent);
    return setText(text);
}

RESULT TextEditImpl::append(const std::wstring& text) {
    return withUi([&](UiTextEdit& ui) { ui.append(platform::fromWide(text)); });
}

RESULT TextEditImpl::setTextColor(unsigned int rgba) {
    return withUi([&](UiTextEdit& ui) {
        ui.setTextColor(QColor(rgba & 0xff, (rgba >> 8) & 0xff, (rgba >> 16) & 0xff, rgba >> 24));
    });
}

RESULT TextEditImpl::clear() {
    return withUi([&](UiTextEdit& ui) { ui.clear(); });
}

RESULT TextEditImpl::copy() {
    return withUi([&](UiTextEdit& ui) { ui.copy(); });
}

RESULT TextEditImpl::cut() {
    return withUi([&](UiTextEdit& ui) { ui.cut(); });
}

RESULT TextEditImpl::paste() {
    return withUi([&](UiTextEdit& ui) { ui.paste(); });
}

RESULT TextEditImpl::redo() {
    return withUi([&](UiTextEdit& ui) { ui.redo(); });
}

RESULT TextEditImpl::undo() {
    return withUi([&](UiTextEdit& ui) { ui.undo(); });
}

RESULT TextEditImpl::selectAll() {
    return withUi([&](UiTextEdit& ui) { ui.selectAll(); });
}

}  // namespace kiv::gui
