#pragma once
// The renders of drop-down cells: a text with a black triangle at the right edge.
// DateRenderImpl ("kiv.mvc.DateRender") shows a date (an int32 Julian day or a kiv::Date, or
// what its formatter makes of the value); EnumComboBoxRenderImpl ("kiv.mvc.EnumComboBoxRender")
// the label of the chosen enumeration value.

#include <string>

#include "kiv.mvc/cell/cellbases.h"
#include "kiv.mvc/cell/enumchoice.h"
#include "kiv/data/variant.h"

namespace kiv::mvc {

// Keeps the formatter it is given (held weakly) but offers none.
class DateRenderImpl : public RenderBase<grid::IRender> {
public:
    RESULT setFormator(IComponent* formator) override {
        formator_.assign(formator);
        return RESULT_OK;
    }
    // A value it cannot read leaves an empty text and answers 0.
    RESULT setValue(const std::string& name, const data::Variant& value) override;
    RESULT setRenderData(int, int, ComponentData* data) override;
    RESULT createRenderData(int, int, ComponentData*& data) override;
    RESULT draw(const DrawContext* context) override;

    const std::wstring& text() const { return text_; }

private:
    ComponentWeakHandle formator_;
    std::wstring text_;
};

class EnumComboBoxRenderImpl : public RenderBase<grid::IRender> {
public:
    bool isReady() override { return definition_.defined(); }
    RESULT setValue(const std::string& name, const data::Variant& value) override;
    RESULT setAttribute(const std::string& name, const data::Variant& value) override;
    RESULT setRenderData(int, int, ComponentData* data) override;
    RESULT createRenderData(int, int, ComponentData*& data) override;
    RESULT draw(const DrawContext* context) override;

private:
    data::Variant value_;
    EnumDefinition definition_;
};

}  // namespace kiv::mvc
