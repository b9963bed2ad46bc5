#pragma once
// The text renders: LineEditorRenderImpl ("kiv.mvc.LineEditorRender") paints its value's text,
// red for a cell in error (status 2); MultiLineRenderImpl ("kiv.mvc.MultiLineRender") paints
// its text line by line from the top, as far as the cell reaches; CustomEditorRenderImpl
// ("kiv.mvc.CustomEditorRender") paints the hint "点击进入编辑" in place of the value.

#include <string>

#include "kiv.mvc/cell/cellbases.h"
#include "kiv.mvc/icells.h"

namespace kiv::mvc {

// The text of a value: its formatter's, else the value read as a wide string (empty and 0
// when it cannot be read).
RESULT cellTextOf(IComponent* formator, const data::Variant& value, std::wstring& text);
// The text in the rectangle (0, 0, width - 1, height) with the cell style.
RESULT paintCellText(const DrawContext* context, const std::wstring& text);
// The text's lines one under the other from the top, each as paintCellText paints one.
RESULT paintCellLines(const DrawContext* context, const std::wstring& text);
// The style's text block size of the text.
RESULT cellTextSize(IComponent* style, const std::wstring& text, int& width, int& height);

class LineEditorRenderImpl : public FormattingRenderBase<ILineEditorRender> {
public:
    RESULT setValue(const std::string&, const data::Variant& value) override {
        return cellTextOf(formator(), value, text_);
    }
    RESULT setRenderData(int, int, ComponentData* data) override;
    RESULT createRenderData(int, int, ComponentData*& data) override;
    RESULT sizeHint(IComponent* style, int& width, int& height, bool&) override {
        return cellTextSize(style, text_, width, height);
    }
    RESULT draw(const DrawContext* context) override { return paintCellText(context, text_); }

private:
    std::wstring text_;
};

class MultiLineRenderImpl : public FormattingRenderBase<grid::IRender> {
public:
    RESULT setValue(const std::string&, const data::Variant& value) override {
        return cellTextOf(formator(), value, text_);
    }
    RESULT setRenderData(int, int, ComponentData* data) override;
    RESULT createRenderData(int, int, ComponentData*& data) override;
    RESULT sizeHint(IComponent* style, int& width, int& height, bool&) override {
        return cellTextSize(style, text_, width, height);
    }
    RESULT draw(const DrawContext* context) override { return paintCellLines(context, text_); }

private:
    std::wstring text_;
};

// Its kind is left to the caller.
class CustomEditorRenderImpl : public RenderBase<grid::IRender> {
public:
    CustomEditorRenderImpl() : text_(L"点击进入编辑") {}
    const std::wstring& text() const { return text_; }

    RESULT renderType(int&) override { return RESULT_OK; }
    RESULT sizeHint(IComponent* style, int& width, int& height, bool&) override {
        return cellTextSize(style, text_, width, height);
    }
    RESULT draw(const DrawContext* context) override { return paintCellText(context, text_); }

private:
    std::wstring text_;
};

}  // namespace kiv::mvc
