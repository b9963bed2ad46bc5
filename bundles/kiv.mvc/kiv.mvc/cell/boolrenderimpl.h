#pragma once
// BoolRenderImpl ("kiv.mvc.BoolRender"): a check box checked for a true or non-zero value,
// unchecked for false, zero, no value or a value that says neither.

#include "kiv.mvc/cell/cellbases.h"
#include "kiv.mvc/icells.h"

namespace kiv::mvc {

class BoolRenderImpl : public RenderBase<IBoolRender> {
public:
    RESULT setValue(const std::string& name, const data::Variant& value) override;
    RESULT setRenderData(int, int, ComponentData* data) override;
    RESULT createRenderData(int, int, ComponentData*& data) override;
    RESULT sizeHint(IComponent* style, int& width, int& height, bool& flag) override;
    RESULT draw(const DrawContext* context) override;
    RESULT setCheckValue(int) override { return RESULT_OK; }
    RESULT checkValue(int&) override { return RESULT_OK; }

private:
    int state_ = -1;
};

}  // namespace kiv::mvc
