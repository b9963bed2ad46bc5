/*
 * Passes each call on to the GRenderGroupDevice base: texts and images become items tagged with
 * their kind, states go through addState. The interface puts the value last, while addItem takes
 * it before the string.
 */
#include "kiv.grid3/view/renderdeviceimpl.h"

namespace kiv::grid3 {

RenderDeviceImpl::RenderDeviceImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
}

RenderDeviceImpl::~RenderDeviceImpl() {
    runtimeData().release();
}

RESULT RenderDeviceImpl::addText(const std::wstring& text, int value) {
    addItem(Item::Text, value, text);
    return RESULT_OK;
}

RESULT RenderDeviceImpl::addImage(const std::wstring& image, int value) {
    addItem(Item::Image, value, image);
    return RESULT_OK;
}

RESULT RenderDeviceImpl::addStateText(int state) {
    addState(state);
    return RESULT_OK;
}

}  // namespace kiv::grid3
