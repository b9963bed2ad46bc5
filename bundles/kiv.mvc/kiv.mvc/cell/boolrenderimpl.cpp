/*
 * Turns a cell value into a check state for painting, and can save that state in a BoolRenderData
 * and restore it later without the value.
 */
#include "kiv.mvc/cell/boolrenderimpl.h"

#include "kiv.mvc/cell/checkboxpainting.h"
#include "kiv.mvc/cell/renderdata.h"
#include "kiv/data/variant.h"

namespace kiv::mvc {

RESULT BoolRenderImpl::setValue(const std::string&, const data::Variant& value) {
    // Without this reset, an unreadable value could show the state of the value set before.
    if (!checkStateOf(value, state_)) state_ = -1;
    return RESULT_OK;
}

RESULT BoolRenderImpl::setRenderData(int, int, ComponentData* data) {
    // Null or a foreign data type casts to null, and state_ stays as it was.
    const auto* saved = dynamic_cast<const BoolRenderData*>(data);
    if (saved == nullptr) return RESULT_NONE;
    state_ = saved->state;
    return RESULT_OK;
}

RESULT BoolRenderImpl::createRenderData(int, int, ComponentData*& data) {
    data = new BoolRenderData(this, state_);
    return RESULT_OK;
}

RESULT BoolRenderImpl::sizeHint(IComponent*, int& width, int& height, bool&) {
    width = 20;
    height = 20;
    return RESULT_OK;
}

RESULT BoolRenderImpl::draw(const DrawContext* context) {
    if (context == nullptr) return RESULT_NONE;
    paintCheckBox(context->painter, state_, CheckBoxBrush::Kept);
    return RESULT_OK;
}

}  // namespace kiv::mvc
