/*
 * Keeps a three-way state between the grid and a painted check box: setValue loads it, a mouse
 * release or Space flips it and reports the change, and getValue hands it back.
 */
#include "kiv.mvc/cell/booleditorimpl.h"

#include "kiv.mvc/cell/checkboxpainting.h"
#include "kiv/data/variant.h"

namespace kiv::mvc {

RESULT BoolEditorImpl::setValue(const std::string&, const data::Variant& value) {
    return checkStateOf(value, state_) ? RESULT_OK : RESULT_NONE;
}

RESULT BoolEditorImpl::getValue(const std::string&, data::Variant& value) {
    // State -1 yields a default Variant, so a cell without a value does not turn into false.
    if (state_ == 1 || state_ == 0) {
        value = data::Variant(state_ == 1);
    } else if (state_ == -1) {
        value = data::Variant();
    }
    return RESULT_OK;
}

RESULT BoolEditorImpl::sizeHint(IComponent*, int& width, int& height) {
    width = 20;
    height = 20;
    return RESULT_OK;
}

// No value or unchecked becomes checked, checked unchecked; the change is reported.
RESULT BoolEditorImpl::toggle() {
    if (state_ == -1 || state_ == 0) {
        state_ = 1;
    } else if (state_ == 1) {
        state_ = 0;
    }
    // Sent after state_ has changed, so a handler calling getValue reads the new state.
    tellHandler("onEditorDataChanged");
    return grid::kHandledRepaint;
}

RESULT BoolEditorImpl::mouseReleaseEvent(const MouseInfo*) {
    return toggle();
}

RESULT BoolEditorImpl::keyPressEvent(const KeyInfo* key) {
    // Only the release toggles; a Space press falls through to nextOnReturn, which ignores it.
    if (key != nullptr && !key->pressed && key->key == kSpaceKey) return toggle();
    return nextOnReturn(key);
}

RESULT BoolEditorImpl::draw(const DrawContext* context) {
    if (context == nullptr) return RESULT_NONE;
    paintCheckBox(context->painter, state_);
    return RESULT_OK;
}

}  // namespace kiv::mvc
