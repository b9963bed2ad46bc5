/*
 * Turns cell values into text and paints or measures that text through the cell style. A render
 * takes its text from setValue or from saved render data, and its draw and sizeHint work from that
 * stored text alone. createRenderData wraps a copy of the text, which setRenderData can later put
 * back, so a cell can be painted again without its value being formatted anew.
 */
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
    // A formatter's result is passed on as it is, even a failure; the plain reading is not tried
    // after it.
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

RESULT paintCellLines(const DrawContext* context, const std::wstring& text) {
    if (context == nullptr) return RESULT_NONE;
    auto* style = grid::IStyle::cast(context->style);
    if (style == nullptr) return RESULT_NONE;
    int lineWidth = 0;
    int lineHeight = 0;
    // One letter gives the height for every line. A height of 0 would put all lines at the same y,
    // so nothing is painted then.
    if (style->textSize(L"X", lineWidth, lineHeight) != RESULT_OK || lineHeight <= 0) {
        return RESULT_NONE;
    }
    const int width = context->width - 1;
    RESULT result = RESULT_OK;
    std::size_t start = 0;
    // The test is <= so that an empty text, or the empty line after a final newline, still gets
    // its turn. A cell 40 high with lines of 16 paints at y 0, 16 and 32, the last one reaching
    // past the bottom.
    for (int y = 0; y < context->height && start <= text.size(); y += lineHeight) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        std::wstring line = text.substr(start, end - start);
        // Drops the carriage return of a Windows line end: "ab\r\ncd" paints "ab", then "cd" from
        // position 4, and the next start, 7, is past the size 6 and ends the loop.
        if (!line.empty() && line.back() == L'\r') line.pop_back();
        result = context->status == kErrorStatus
                     ? style->drawTextInColor(context->painter, 0, y, width, lineHeight, line,
                                              kErrorTextColor)
                     : style->drawText(context->painter, 0, y, width, lineHeight, line);
        if (result != RESULT_OK) return result;
        start = end + 1;
    }
    return result;
}

RESULT cellTextSize(IComponent* style, const std::wstring& text, int& width, int& height) {
    auto* measure = grid::IStyle::cast(style);
    return measure != nullptr ? measure->textBlockSize(text, width, height) : RESULT_NONE;
}

RESULT LineEditorRenderImpl::setRenderData(int, int, ComponentData* data) {
    // Null data and render data of another class both give null here, and the current text is
    // kept.
    const auto* saved = dynamic_cast<const TextRenderData*>(data);
    if (saved == nullptr) return RESULT_NONE;
    text_ = saved->text;
    return RESULT_OK;
}

RESULT LineEditorRenderImpl::createRenderData(int, int, ComponentData*& data) {
    // The new object holds its own copy of the text; the render keeps no pointer to it, so it is
    // the caller's to look after.
    data = new TextRenderData(this, text_);
    return RESULT_OK;
}

RESULT MultiLineRenderImpl::setRenderData(int, int, ComponentData* data) {
    const auto* saved = dynamic_cast<const TextRenderData*>(data);
    if (saved == nullptr) return RESULT_NONE;
    text_ = saved->text;
    return RESULT_OK;
}

RESULT MultiLineRenderImpl::createRenderData(int, int, ComponentData*& data) {
    data = new TextRenderData(this, text_);
    return RESULT_OK;
}

}  // namespace kiv::mvc
