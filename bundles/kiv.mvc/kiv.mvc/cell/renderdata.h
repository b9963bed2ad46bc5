#pragma once
// The render data the view grid keeps per cell: what a render needs to paint that cell again.

#include <string>

#include "kiv/component/componentdata.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::mvc {

class BoolRenderData : public ComponentData {
public:
    BoolRenderData(IComponent* render, int state) : ComponentData(render), state(state) {}
    int state;
};

// The text a line or date cell painted.
class TextRenderData : public ComponentData {
public:
    TextRenderData(IComponent* render, const std::wstring& text)
        : ComponentData(render), text(text) {}
    std::wstring text;
};

class EnumRenderData : public ComponentData {
public:
    EnumRenderData(IComponent* render, const data::Variant& value, const data::Record& define)
        : ComponentData(render), value(value) {
        this->define.copyFrom(define);
    }
    data::Variant value;
    data::Record define;
};

}  // namespace kiv::mvc
