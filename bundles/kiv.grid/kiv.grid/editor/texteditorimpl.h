#pragma once
// TextEditorImpl ("kiv.grid.TextEditor"): the single-line cell editor over a "kiv.gui.LineEdit",
// converting between the cell's typed value and the text through an optional validator; the
// line edit's editor signals reach the event handler by name. The validator it is given is
// its own: it releases it when replaced or when the editor goes.

#include <string>

#include "kiv.grid/editorbase.h"
#include "kiv.grid/griddefaults.h"
#include "kiv.grid/itexteditor.h"
#include "kiv/component/eventslotweakhandle.h"

namespace kiv::grid {

class TextEditorImpl : public GridDefaults<EditorBase<ITextEditor>> {
public:
    TextEditorImpl() = default;
    ~TextEditorImpl() override;

    RESULT setErrorStatus(bool error) override;
    RESULT errorStatus(bool& error) override;
    RESULT setRequiredStatus(bool required) override;
    RESULT requiredStatus(bool& required) override;
    IComponent* model() override { return model_; }
    IComponent* widget() override { return lineEdit_; }
    IComponent* validator() override { return validator_.get(); }
    RESULT setValidator(IComponent* validator) override;
    RESULT setValue(const std::string& field, const data::Variant& value) override;
    RESULT getValue(const std::string& field, data::Variant& value) override;
    RESULT create(IComponent* model, RowHandle row, const std::string& field, IComponent* style,
                  IComponent* parentWidget) override;
    RESULT connectWidget() override;
    RESULT draw(const DrawContext* context) override;

    RESULT setText(const std::wstring& text) override;
    RESULT getText(std::wstring& text) override;

    // The line edit's editor signals.
    RESULT onEndEdit(IComponent* sender);
    RESULT onCancelEdit(IComponent* sender);
    RESULT onNextEdit(IComponent* sender);
    RESULT onDataChanged(IComponent* sender);
    RESULT onHasFocus(IComponent* sender);

private:
    RESULT readNumber(int kind, const std::wstring& text, data::Variant& value);
    RESULT showValue(const data::Variant& value);

    IComponent* model_ = nullptr;
    IComponent* lineEdit_ = nullptr;  // owned
    // Given by the editor's creator, released with the editor unless released before.
    ComponentWeakHandle validator_;
    // A value given to the editor is no edit: its text change is not reported.
    bool loading_ = false;
};

}  // namespace kiv::grid
