/*
 * Edits an enumeration cell as painted radio buttons, with no child widget for the choices.
 * Attributes given to init build the definition, create loads the icons, and draw lays out the
 * choices that mouseReleaseEvent later tests the pointer against. A click therefore depends on an
 * earlier draw.
 */
#include "kiv.mvc/cell/enumeditorimpl.h"

namespace kiv::mvc {

RESULT EnumEditorImpl::init(const std::string& name, const data::Variant& value) {
    definition_.apply(name, value);
    return RESULT_OK;
}

RESULT EnumEditorImpl::setValue(const std::string& name, const data::Variant& value) {
    // Another name is accepted without effect.
    if (name == "value") value_ = value;
    return RESULT_OK;
}

RESULT EnumEditorImpl::getValue(const std::string&, data::Variant& value) {
    value = value_;
    return RESULT_OK;
}

RESULT EnumEditorImpl::create(IComponent* host, grid::RowHandle row, const std::string& field,
                              IComponent* style, IComponent* parentWidget) {
    ReportingEditorBase::create(host, row, field, style, parentWidget);
    icons_.load(host);
    return RESULT_OK;
}

RESULT EnumEditorImpl::sizeHint(IComponent* style, int& width, int& height) {
    return radioChoicesSize(style, definition_.choices(), width, height) ? RESULT_OK : RESULT_NONE;
}

// Answers 33 whether or not a choice was hit.
RESULT EnumEditorImpl::mouseReleaseEvent(const MouseInfo* event) {
    if (event == nullptr) return RESULT_NONE;
    if (const EnumChoice* hit = radioChoiceAt(definition_.choices(), event->x)) {
        // Hit testing uses x alone, so the height of the release does not matter. A miss keeps the
        // old value.
        value_ = hit->value;
    }
    return grid::kHandledRepaint;
}

RESULT EnumEditorImpl::draw(const DrawContext* context) {
    if (context == nullptr) return RESULT_NONE;
    // The definition's own choices are passed, not a copy, so the positions set by painting are
    // there for the next click.
    paintRadioChoices(*context, icons_, value_, definition_.choices());
    return RESULT_OK;
}

}  // namespace kiv::mvc
