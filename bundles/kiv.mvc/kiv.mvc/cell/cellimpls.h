#pragma once
// The bundle's renders and editors as built so far: their members, flags and slots; their
// painting and editing come with the views.

#include <string>
#include <vector>

#include "kiv.mvc/cell/cellbases.h"
#include "kiv.mvc/icells.h"
#include "kiv.mvc/mvcids.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::mvc {

class MultiLineRenderImpl : public FormattingRenderBase<grid::IRender> {
private:
    std::wstring text_;
};

class RichTextRenderImpl : public RenderBase<grid::IRender> {};

class EnumRenderImpl : public RenderBase<IEnumRender> {
public:
    // The spacing added per item when the render measures its items.
    int itemSpacing() const { return itemSpacing_; }

private:
    data::Variant value_;
    data::Record define_;
    data::Variant defaultValue_;
    IComponent* references_[3] = {nullptr, nullptr, nullptr};
    int itemSpacing_ = 12;
    int itemHeight_ = 14;
    std::vector<data::Variant> items_;
};

class BoolRenderImpl : public RenderBase<IBoolRender> {};

class CustomEditorRenderImpl : public RenderBase<grid::IRender> {
public:
    CustomEditorRenderImpl() : text_(L"点击进入编辑") {}
    const std::wstring& text() const { return text_; }

private:
    std::wstring text_;
};

// Keeps the formatter it is given but offers none.
class DateRenderImpl : public RenderBase<grid::IRender> {
public:
    RESULT setFormator(IComponent* formator) override {
        formator_.assign(formator);
        return RESULT_OK;
    }

private:
    ComponentWeakHandle formator_;
    std::wstring text_;
};

class LineEditorRenderImpl : public FormattingRenderBase<ILineEditorRender> {
private:
    std::wstring text_;
};

class EnumComboBoxRenderImpl : public RenderBase<grid::IRender> {
private:
    data::Variant value_;
    data::Record define_;
    data::Variant defaultValue_;
    std::vector<data::Variant> items_;
};

class ImageEditorImpl : public EditorBase<IFileEditor> {};
class MultiLineEditorImpl : public EditorBase<IMultiLineEditor> {};
class RichTextEditorImpl : public EditorBase<IRichTextEditor> {};

// "EditorInfo" and "PopupInfo" share one record key: a record keeps the last value written.
class ObjectEditorImpl : public EditorBase<IObjectEditor> {
public:
    RESULT setEditorInfo(const std::string& info) override;
    RESULT getEditorInfo(std::string& info) override;
    RESULT setPopupInfo(const std::wstring& info) override;
    RESULT getPopupInfo(std::wstring& info) override;
    RESULT setPopupStyle(int style) override;
    RESULT getPopupStyle(int& style) override;

private:
    std::string editorInfo_;
    std::wstring popupInfo_;
    int popupStyle_ = 0;
};

using ObjectSelector = TypedFeature<feature::kObjectSelector>;

// Its line edit comes with the views; it keeps the text, the attribute type and its two slots
// after the editors' "EditorEventHandler".
class ObjectFilterImpl : public EditorBase<IObjectFilter> {
public:
    ObjectFilterImpl();
    ~ObjectFilterImpl() override;

    bool getPlugs(const std::string& slot, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& slot, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& slot, IComponent* plug) override;

    RESULT setText(const std::wstring& text) override;
    RESULT getText(std::wstring& text) override;
    bool installObjectEditor(IComponent* editor) override { return editor_.plug(editor); }
    bool installObjectSelector(IComponent* selector) override {
        return selector_.plug(selector);
    }
    bool uninstallObjectEditor(IComponent*) override { return editor_.unplug(); }
    bool uninstallObjectSelector(IComponent*) override { return selector_.unplug(); }
    RESULT selectAll() override { return RESULT_NONE; }
    RESULT setAttributeType(int type) override;

private:
    PlugSlotS<IObjectEditor> editor_;
    FeaturePlugSlotS<ObjectSelector> selector_;
    std::wstring text_;
    int attributeType_ = 0;
};

}  // namespace kiv::mvc
