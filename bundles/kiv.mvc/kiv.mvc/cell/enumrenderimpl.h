#pragma once
// EnumRenderImpl ("kiv.mvc.EnumRender"): an enumeration's choices as a row of radio buttons,
// the chosen one checked; labels in the cell style.

#include <string>

#include "kiv.mvc/cell/cellbases.h"
#include "kiv.mvc/cell/enumchoice.h"
#include "kiv.mvc/cell/radiochoices.h"
#include "kiv.mvc/icells.h"
#include "kiv/data/variant.h"

namespace kiv::mvc {

class EnumRenderImpl : public RenderBase<IEnumRender> {
public:
    bool isReady() override { return definition_.defined(); }
    RESULT setValue(const std::string& name, const data::Variant& value) override;
    RESULT setAttribute(const std::string& name, const data::Variant& value) override;
    // Without data it changes nothing and still answers 3.
    RESULT setRenderData(int, int, ComponentData* data) override;
    RESULT createRenderData(int, int, ComponentData*& data) override;
    RESULT beginRender(IComponent* host, grid::RowHandle row, const std::string& field,
                       IComponent* style, IComponent* parentWidget) override;
    RESULT sizeHint(IComponent* style, int& width, int& height, bool& flag) override;
    RESULT draw(const DrawContext* context) override;

    // The spacing added per item when the render measures its items.
    int itemSpacing() const { return RadioIcons::kWidth; }

private:
    data::Variant value_;
    EnumDefinition definition_;
    RadioIcons icons_;
};

}  // namespace kiv::mvc
