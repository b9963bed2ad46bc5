#include "kiv.grid/editor/texteditorimpl.h"

#include "kiv.gui/input/iformats.h"
#include "kiv.gui/input/ilineedit.h"
#include "kiv.gui/signals.h"
#include "kiv/base/codepage.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/data/variant.h"

namespace kiv::grid {

namespace {

gui::ILineEdit* lineEditOf(IComponent* component) {
    return gui::ILineEdit::cast(component);
}

// Only spaces, tabs and carriage returns count as blank; a line feed does not.
std::wstring trimmedForNumber(const std::wstring& text) {
    const wchar_t* blanks = L" \t\r";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::wstring::npos) return std::wstring();
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

struct EditorSignalSlot {
    const gui::SignalDef& signal;
    const char* slot;
};

const EditorSignalSlot kEditorSignalSlots[] = {
    {gui::kEndEditSignal, "onEndEdit"},         {gui::kCancelEditSignal, "onCancelEdit"},
    {gui::kNextEditSignal, "onNextEdit"},       {gui::kDataChangedSignal, "onDataChanged"},
    {gui::kEditorHasFocusSignal, "onHasFocus"},
};

}  // namespace

TextEditorImpl::~TextEditorImpl() {
    if (lineEdit_ != nullptr) lineEdit_->release();
    if (IComponent* validator = validator_.get()) validator->release();
}

RESULT TextEditorImpl::setErrorStatus(bool error) {
    gui::ILineEdit* edit = lineEditOf(lineEdit_);
    return edit != nullptr ? edit->setErrorStatus(error) : RESULT_NONE;
}

RESULT TextEditorImpl::errorStatus(bool& error) {
    gui::ILineEdit* edit = lineEditOf(lineEdit_);
    return edit != nullptr ? edit->errorStatus(error) : RESULT_NONE;
}

RESULT TextEditorImpl::setRequiredStatus(bool required) {
    gui::ILineEdit* edit = lineEditOf(lineEdit_);
    return edit != nullptr ? edit->setRequiredStatus(required) : RESULT_NONE;
}

RESULT TextEditorImpl::requiredStatus(bool& required) {
    gui::ILineEdit* edit = lineEditOf(lineEdit_);
    return edit != nullptr ? edit->requiredStatus(required) : RESULT_NONE;
}

RESULT TextEditorImpl::setValidator(IComponent* validator) {
    IComponent* old = validator_.get();
    if (old == validator) return RESULT_OK;
    validator_.assign(validator);
    if (old != nullptr) old->release();
    return RESULT_OK;
}

RESULT TextEditorImpl::setValue(const std::string&, const data::Variant& value) {
    loading_ = true;
    const RESULT shown = showValue(value);
    loading_ = false;
    return shown;
}

RESULT TextEditorImpl::showValue(const data::Variant& value) {
    gui::ILineEdit* edit = lineEditOf(lineEdit_);
    auto* validator = gui::IValidator::cast(validator_.get());
    std::wstring text;
    if (validator != nullptr && validator->format(value, text) == RESULT_OK) {
        if (edit == nullptr) return RESULT_NONE;
        edit->setValidator(validator_.get());
        return edit->setText(text);
    }
    text.clear();
    std::string local;
    bool readable = value.type() == type::TYPE_WSTR && value.get(text);
    if (!readable && value.type() == type::TYPE_STR && value.get(local)) {
        readable = ansiToUnicode(local, text);
    }
    if (!readable) {
        if (edit != nullptr) edit->setText(std::wstring());
        return RESULT_NONE;
    }
    return edit != nullptr ? edit->setText(text) : RESULT_NONE;
}

RESULT TextEditorImpl::readNumber(int kind, const std::wstring& text, data::Variant& value) {
    auto* validator = gui::IValidator::cast(validator_.get());
    const std::wstring trimmed = trimmedForNumber(text);
    if (trimmed.empty()) {
        value = data::Variant();
        return RESULT_OK;
    }
    const data::Variant source(trimmed);
    // A text the validator refuses leaves the value as it was: a commit then keeps the editor.
    if (kind == type::TYPE_UINT32) {
        unsigned int number = 0;
        if (validator->toUInt(source, number) != RESULT_OK) return RESULT_NONE;
        value = data::Variant(number);
    } else if (kind == type::TYPE_INT32) {
        int number = 0;
        if (validator->toInt(source, number) != RESULT_OK) return RESULT_NONE;
        value = data::Variant(number);
    } else {
        double number = 0;
        if (validator->toDouble(source, number) != RESULT_OK) return RESULT_NONE;
        value = data::Variant(number);
    }
    return RESULT_OK;
}

RESULT TextEditorImpl::getValue(const std::string&, data::Variant& value) {
    gui::ILineEdit* edit = lineEditOf(lineEdit_);
    std::wstring text;
    if (edit == nullptr || edit->text(text) != RESULT_OK) return RESULT_NONE;
    const int kind = value.type();
    const bool numeric =
        kind == type::TYPE_UINT32 || kind == type::TYPE_INT32 || kind == type::TYPE_DOUBLE;
    if (numeric) {
        if (gui::IValidator::cast(validator_.get()) == nullptr) return RESULT_NONE;
        return readNumber(kind, text, value);
    }
    if (kind == type::TYPE_STR) {
        std::string local;
        if (!unicodeToAnsi(text, local)) return RESULT_NONE;
        value = data::Variant(local);
        return RESULT_OK;
    }
    if (kind == type::TYPE_WSTR || kind == type::TYPE_UNKNOW) {
        value = data::Variant(text);
        return RESULT_OK;
    }
    return RESULT_NONE;
}

RESULT TextEditorImpl::create(IComponent* model, RowHandle row, const std::string& field,
                              IComponent*, IComponent* parentWidget) {
    model_ = model;
    setLocation(row, field);
    if (parentWidget == nullptr) return RESULT_NONE;
    if (lineEdit_ == nullptr) lineEdit_ = createComponent(std::string("kiv.gui.LineEdit"), nullptr);
    gui::ILineEdit* edit = lineEditOf(lineEdit_);
    if (edit == nullptr) return RESULT_NONE;
    edit->create(parentWidget);
    return RESULT_OK;
}

RESULT TextEditorImpl::connectWidget() {
    if (lineEdit_ == nullptr) return RESULT_OK;
    for (const EditorSignalSlot& row : kEditorSignalSlots) {
        connectSignal(lineEdit_, EventId(row.signal.id, row.signal.key), this, row.slot, false);
    }
    return RESULT_OK;
}

RESULT TextEditorImpl::draw(const DrawContext* context) {
    gui::ILineEdit* edit = lineEditOf(lineEdit_);
    if (context == nullptr || edit == nullptr) return RESULT_NONE;
    edit->setGeometry(context->x, context->y, context->width, context->height);
    return RESULT_OK;
}

RESULT TextEditorImpl::setText(const std::wstring& text) {
    gui::ILineEdit* edit = lineEditOf(lineEdit_);
    return edit != nullptr ? edit->setText(text) : RESULT_NONE;
}

RESULT TextEditorImpl::getText(std::wstring& text) {
    gui::ILineEdit* edit = lineEditOf(lineEdit_);
    return edit != nullptr ? edit->text(text) : RESULT_NONE;
}

RESULT TextEditorImpl::onEndEdit(IComponent*) {
    return tellHandler("endEdit");
}

RESULT TextEditorImpl::onCancelEdit(IComponent*) {
    return tellHandler("cancelEdit");
}

RESULT TextEditorImpl::onNextEdit(IComponent*) {
    return tellHandler("nextEdit");
}

RESULT TextEditorImpl::onDataChanged(IComponent*) {
    if (loading_) return RESULT_OK;
    return tellHandler("onEditorDataChanged");
}

RESULT TextEditorImpl::onHasFocus(IComponent*) {
    return RESULT_OK;
}

}  // namespace kiv::grid
