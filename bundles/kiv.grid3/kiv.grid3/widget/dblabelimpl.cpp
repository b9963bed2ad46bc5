/*
 * Connects the label component to its UiDbLabel: properties go through withUi, and data view
 * notices become refreshes of the shown value. Redraw and cursor notices ask for a plain refresh,
 * regen and invalid ones for a rebuilt one, and a label in meta-label mode ignores all four.
 */
#include "kiv.grid3/widget/dblabelimpl.h"

#include <vector>

#include "kiv.gui/widget/conversions.h"
#include "kiv/base/textutils.h"

namespace kiv::grid3 {

DBLabelImpl::DBLabelImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

DBLabelImpl::~DBLabelImpl() = default;

RESULT DBLabelImpl::setMouseFocus() {
    return withUi([](UiDbLabel& ui) { ui.setFocus(Qt::MouseFocusReason); });
}

RESULT DBLabelImpl::setFontColor(const std::string& color) {
    std::vector<std::string> parts;
    splitString(color, ',', parts);
    // "10,20" has two parts and is refused before the colour is touched; "10,20,30" is converted
    // and applied.
    if (parts.size() < 3) return RESULT_NONE;
    return applyTextColor(gui::stringToColor(color));
}

RESULT DBLabelImpl::fieldName(std::wstring& out) {
    return withUi([&](UiDbLabel& ui) { out = ui.fieldName(); });
}

RESULT DBLabelImpl::setFieldName(const std::wstring& name) {
    return withUi([&](UiDbLabel& ui) { ui.setFieldName(name); });
}

RESULT DBLabelImpl::isMetaLabel(bool& out) {
    return withUi([&](UiDbLabel& ui) { out = ui.isMetaLabel(); });
}

RESULT DBLabelImpl::setIsMetaLabel(bool metaLabel) {
    return withUi([&](UiDbLabel& ui) { ui.setMetaLabel(metaLabel); });
}

RESULT DBLabelImpl::format(std::wstring& out) {
    return withUi([&](UiDbLabel& ui) { out = ui.formatText(); });
}

RESULT DBLabelImpl::setFormat(const std::wstring& format) {
    return withUi([&](UiDbLabel& ui) { ui.setFormatText(format); });
}

RESULT DBLabelImpl::refreshUnlessCaption(bool rebuilt) {
    UiDbLabel* ui = binder().ui();
    // A meta label shows a caption, not a record's value, so new data must not overwrite it.
    if (ui != nullptr && !ui->isMetaLabel()) ui->refreshValue(rebuilt);
    return RESULT_OK;
}

RESULT DBLabelImpl::onDataViewCursorChange(const std::string&) {
    return refreshUnlessCaption(false);
}

RESULT DBLabelImpl::onDataViewRedraw() {
    return refreshUnlessCaption(false);
}

RESULT DBLabelImpl::onDataViewRegen() {
    return refreshUnlessCaption(true);
}

RESULT DBLabelImpl::onDataViewValid() {
    // Sets the field name the widget already has, so that it is applied again under the valid
    // view. Unlike the other notices, this one reaches meta labels too.
    if (UiDbLabel* ui = binder().ui()) ui->setFieldName(ui->fieldName());
    return RESULT_OK;
}

RESULT DBLabelImpl::onDataViewInvalid() {
    return refreshUnlessCaption(true);
}

RESULT DBLabelImpl::retranslateMetaLabel() {
    if (UiDbLabel* ui = binder().ui()) ui->retranslate();
    return RESULT_OK;
}

}  // namespace kiv::grid3
