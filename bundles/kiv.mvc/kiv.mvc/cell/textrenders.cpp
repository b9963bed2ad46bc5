#include "kiv.mvc/cell/textrenders.h"

#include "kiv.grid/istyle.h"
#include "kiv.gui/input/iformats.h"
#include "kiv.mvc/cell/renderdata.h"
#include "kiv/data/variant.h"

namespace kiv::mvc {

namespace {

// What the cell style reads as red 255, green 0, blue 0.
constexpr unsigned int kErrorTextColor = 0xFF0000FFu;
constexpr int kErrorStatus = 2;

}  // namespace

RESULT cellTextOf(IComponent* formator, const data::Variant& value, std::wstring& text) {
    if (auto* format = gui::IFormator::cast(formator)) return format->format(value, text);
    if (value.get(text)) return RESULT_OK;
    text.clear();
    return RESULT_NONE;
}

RESULT paintCellText(const DrawContext* context, const std::wstring& text) {
    if (context == nullptr) return RESULT_NONE;
    auto* style = grid::IStyle::cast(context->style);
    if (style == nullptr) return RESULT_NONE;
    const int width = context->width - 1;
    if (context->status == kErrorStatus) {
        return style->drawTextInColor(context->painter, 0, 0, width, context->height, text,
                                      kErrorTextColor);
    }
    return style->drawText(context->painter, 0, 0, width, context->height, text);
}

RESULT cellTextSize(IComponent* style, const std::wstring& text, int& width, int& height) {
    auto* measure = grid::IStyle::cast(style);
    return measure != nullptr ? measure->textBlockSize(text, width, height) : RESULT_NONE;
}

RESULT LineEditorRenderImpl::setRenderData(int, int, ComponentData* data) {
    const auto* saved = dynamic_cast<const TextRenderData*>(data);
    if (saved == nullptr) return RESULT_NONE;
    text_ = saved->text;
    return RESULT_OK;
}

RESULT LineEditorRenderImpl::createRenderData(int, int, ComponentData*& data) {
    data = new TextRenderData(this, text_);
    return RESULT_OK;
}

}  // namespace kiv::mvc
