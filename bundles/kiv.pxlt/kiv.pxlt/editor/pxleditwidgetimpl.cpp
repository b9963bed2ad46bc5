/*
 * Forwards the component's calls to the PXLWidget it holds, which does the actual work. The
 * document has to arrive through setFile before loadFile can succeed, since the widget refuses to
 * load without one.
 */
#include "kiv.pxlt/editor/pxleditwidgetimpl.h"

namespace kiv::pxlt {

PXLEditWidgetImpl::PXLEditWidgetImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    // The Qt widget exists as soon as the component does.
    create(nullptr);
}

PXLEditWidgetImpl::~PXLEditWidgetImpl() = default;

RESULT PXLEditWidgetImpl::setFocus() {
    return withUi([](PXLWidget& ui) { ui.setFocus(Qt::OtherFocusReason); });
}

RESULT PXLEditWidgetImpl::setMouseFocus() {
    return withUi([](PXLWidget& ui) { ui.setFocus(Qt::MouseFocusReason); });
}

RESULT PXLEditWidgetImpl::loadFile(const std::wstring& path) {
    PXLWidget* ui = binder().ui();
    return ui != nullptr && ui->load(path) ? RESULT_OK : RESULT_NONE;
}

// A missing widget and a command the drawing view answers with zero both give RESULT_NONE, so the
// caller cannot tell them apart.
RESULT PXLEditWidgetImpl::runCommand(const std::string& command) {
    PXLWidget* ui = binder().ui();
    return ui != nullptr && ui->runCommand(command) ? RESULT_OK : RESULT_NONE;
}

RESULT PXLEditWidgetImpl::showScriptSection(const data::Record& section) {
    return withUi([&](PXLWidget& ui) { ui.showScriptSection(section); });
}

RESULT PXLEditWidgetImpl::commitScript() {
    return withUi([](PXLWidget& ui) { ui.commitScript(); });
}

// The argument is ignored; the empty callback is there so that the result still depends on the
// widget.
RESULT PXLEditWidgetImpl::setScriptSections(const data::Record&) {
    return withUi([](PXLWidget&) {});
}

RESULT PXLEditWidgetImpl::setFile(PXLFileImpl* document) {
    return withUi([&](PXLWidget& ui) { ui.setFile(document); });
}

}  // namespace kiv::pxlt
