/*
 * Keeps one text per render, filled by setValue, setText or setRenderData and read by sizeHint and
 * draw. createRenderData stores the finished text in a snapshot, and setRenderData puts it back
 * without converting or formatting the value again.
 */
#include "kiv.grid/render/textrenderimpl.h"

#include "kiv.grid/gridids.h"
#include "kiv.grid/idrawstatus.h"
#include "kiv.grid/istyle.h"
#include "kiv.grid/render/rendercolors.h"
#include "kiv.gui/input/iformats.h"
#include "kiv/base/codepage.h"
#include "kiv/component/componentdata.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/variant.h"

namespace kiv::grid {

namespace {

// What a text render shows for one cell, kept by the grid's cache.
class TextRenderData : public ComponentData {
public:
    TextRenderData(IComponent* render, const std::wstring& text)
        : ComponentData(render), text(text) {}
    std::wstring text;
};

}  // namespace

TextRenderImpl::TextRenderImpl() {
    drawStatus_.assign(createComponent(std::string(kDrawStatusClass), nullptr));
}

RESULT TextRenderImpl::setFormator(IComponent* formator) {
    // A component that is not an IFormator clears the current one, and the call still succeeds.
    formator_.assign(gui::IFormator::cast(formator) != nullptr ? formator : nullptr);
    return RESULT_OK;
}

RESULT TextRenderImpl::setValue(const std::string&, const data::Variant& value) {
    // An invalid value counts as an empty text and succeeds, before the formator is asked.
    if (!value.isValueValid()) {
        text_.clear();
        return RESULT_OK;
    }
    // With a formator, its result is final for every valid value; the type checks below serve only
    // renders without one.
    if (auto* formator = gui::IFormator::cast(formator_.get())) {
        text_.clear();
        return formator->format(value, text_);
    }
    text_.clear();
    if (value.type() == type::TYPE_WSTR) {
        return value.get(text_) ? RESULT_OK : RESULT_NONE;
    }
    if (value.type() == type::TYPE_STR) {
        std::string local;
        if (!value.get(local)) return RESULT_NONE;
        ansiToUnicode(local, text_);
        return RESULT_OK;
    }
    // Any other type, such as a number without a formator, leaves the text empty.
    return RESULT_NONE;
}

RESULT TextRenderImpl::setRenderData(int, int, ComponentData* data) {
    // The cast rejects null as well as the snapshot of another render class, and text_ then stays
    // as it was.
    const auto* snapshot = dynamic_cast<const TextRenderData*>(data);
    if (snapshot == nullptr) return RESULT_NONE;
    text_ = snapshot->text;
    return RESULT_OK;
}

RESULT TextRenderImpl::createRenderData(int, int, ComponentData*& data) {
    // The raw object goes out through `data`; nothing here deletes it.
    data = new TextRenderData(this, text_);
    return RESULT_OK;
}

RESULT TextRenderImpl::sizeHint(IComponent* style, int& width, int& height, bool&) {
    IStyle* measure = IStyle::cast(style);
    return measure != nullptr ? measure->textSize(text_, width, height) : RESULT_NONE;
}

RESULT TextRenderImpl::draw(const DrawContext* context) {
    if (context == nullptr || context->painter == nullptr) return RESULT_OK;
    bool required = false;
    requiredStatus(required);
    // This comes before the style check, so an empty required cell gets its mark even without a
    // style.
    if (required && text_.empty()) {
        // The handle is weak, so the draw status made in the constructor may be gone by now; a new
        // one is made on demand.
        if (drawStatus_.get() == nullptr) {
            drawStatus_.assign(createComponent(std::string(kDrawStatusClass), nullptr));
        }
        IDrawStatus* status = IDrawStatus::cast(drawStatus_.get());
        if (status == nullptr) return RESULT_NONE;
        DrawContext mark = *context;
        return status->drawRequiredMark(mark);
    }
    IStyle* style = IStyle::cast(context->style);
    if (style == nullptr) return RESULT_NONE;
    if (context->status == 2) {
        return style->drawTextInColor(context->painter, 0, 0, context->width, context->height,
                                      text_, kErrorTextColor);
    }
    return style->drawText(context->painter, 0, 0, context->width, context->height, text_);
}

RESULT TextRenderImpl::setText(const std::wstring& text) {
    text_ = text;
    return RESULT_OK;
}

RESULT TextRenderImpl::text(std::wstring& out) {
    out = text_;
    return RESULT_OK;
}

}  // namespace kiv::grid
