/*
 * Paints an enumeration value as radio buttons and takes no input. Value and definition arrive
 * either singly through setValue and setAttribute, or together from a data object that
 * createRenderData made earlier. beginRender loads the icons that draw needs.
 */
#include "kiv.mvc/cell/enumrenderimpl.h"

#include <vector>

#include "kiv.mvc/cell/renderdata.h"

namespace kiv::mvc {

RESULT EnumRenderImpl::setValue(const std::string& name, const data::Variant& value) {
    if (name == "value") value_ = value;
    return RESULT_OK;
}

RESULT EnumRenderImpl::setAttribute(const std::string& name, const data::Variant& value) {
    definition_.apply(name, value);
    return RESULT_OK;
}

RESULT EnumRenderImpl::setRenderData(int, int, ComponentData* data) {
    const auto* saved = dynamic_cast<const EnumRenderData*>(data);
    // The cast also gives null for data of another type, so the value and definition of the
    // previous cell stay in place.
    if (saved == nullptr) return RESULT_OK;
    value_ = saved->value;
    definition_.restore(saved->define);
    return RESULT_OK;
}

RESULT EnumRenderImpl::createRenderData(int, int, ComponentData*& data) {
    // The new object leaves through data; the render keeps no pointer to it.
    data = new EnumRenderData(this, value_, definition_.define());
    return RESULT_OK;
}

RESULT EnumRenderImpl::beginRender(IComponent* host, grid::RowHandle, const std::string&,
                                   IComponent*, IComponent*) {
    icons_.load(host);
    return RESULT_OK;
}

RESULT EnumRenderImpl::sizeHint(IComponent* style, int& width, int& height, bool& flag) {
    // On RESULT_NONE the flag is left as the caller had it; it is cleared only along with a size.
    if (!radioChoicesSize(style, definition_.choices(), width, height)) return RESULT_NONE;
    flag = false;
    return RESULT_OK;
}

// The render keeps no positions: it paints a copy of the choices.
RESULT EnumRenderImpl::draw(const DrawContext* context) {
    if (context == nullptr) return RESULT_NONE;
    std::vector<EnumChoice> laidOut = definition_.choices();
    paintRadioChoices(*context, icons_, value_, laidOut, RadioLabels::Style);
    return RESULT_OK;
}

}  // namespace kiv::mvc
