#pragma once
// TextRenderImpl ("kiv.grid.TextRender"): draws one text with the cell's style, elided at the
// right, in red for status 2; an empty required cell shows only the draw status's mark.

#include <string>

#include "kiv.grid/griddefaults.h"
#include "kiv.grid/itextrender.h"
#include "kiv.grid/renderbase.h"
#include "kiv/component/eventslotweakhandle.h"

namespace kiv::grid {

class TextRenderImpl : public GridDefaults<RenderBase<ITextRender>> {
public:
    TextRenderImpl();

    IComponent* formator() override { return formator_.get(); }
    RESULT setFormator(IComponent* formator) override;
    RESULT setValue(const std::string& name, const data::Variant& value) override;
    RESULT setRenderData(int width, int height, ComponentData* data) override;
    RESULT createRenderData(int width, int height, ComponentData*& data) override;
    RESULT sizeHint(IComponent* style, int& width, int& height, bool& align) override;
    RESULT draw(const DrawContext* context) override;

    RESULT setText(const std::wstring& text) override;
    RESULT text(std::wstring& out) override;

private:
    std::wstring text_;
    ComponentWeakHandle formator_;
    ComponentWeakHandle drawStatus_;
};

}  // namespace kiv::grid
