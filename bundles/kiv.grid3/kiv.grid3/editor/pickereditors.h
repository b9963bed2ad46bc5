#pragma once
// The dialog picker editors "color", "font", "pen" and "brush": no widget of their own, each
// runs its dialog from activate() on the cell's value, writes an accepted change in the value
// text form, commits it and ends the edit itself. A cancelled dialog writes nothing.

#include <QColor>

#include "kiv.grid3/editor/ieditor.h"

namespace kiv::data {
class Variant;
}

class GPickerEditor : public G3::IEditor {
public:
    GPickerEditor(int reason, G3::IController* controller, const std::wstring& field,
                  const std::string& record, const kiv::BField& cell)
        : IEditor(reason, controller, field, record, cell) {}

    bool isInline() override { return false; }
    void activate() override;
    void place(const QRect&, const QRect&, const QFont&, GCellStyle*) override {}
    void hide() override {}
    const kiv::BField* value() override { return &value_; }
    bool setValue(const kiv::BField& cell) override;
    bool isModified() override { return modified_; }
    void close() override { delete this; }
    bool isBusy() override { return busy_; }

protected:
    ~GPickerEditor() override = default;

    // Runs the dialog on the start value: true for a change to write; `written` holds its
    // form, left empty for a field of a kind the class does not write.
    virtual bool pick(kiv::data::Variant& written) = 0;
    bool isTextField() const;
    bool isIntegerField() const;
    // The start value's text, when it holds one.
    bool startText(std::string& out) const;

private:
    kiv::BField value_;
    bool modified_ = false;
    bool busy_ = false;
};

class GColorEditor : public GPickerEditor {
public:
    using GPickerEditor::GPickerEditor;

protected:
    bool pick(kiv::data::Variant& written) override;
};

class GFontEditor : public GPickerEditor {
public:
    using GPickerEditor::GPickerEditor;

protected:
    bool pick(kiv::data::Variant& written) override;
};

class GPenEditor : public GPickerEditor {
public:
    using GPickerEditor::GPickerEditor;

protected:
    bool pick(kiv::data::Variant& written) override;
};

class GBrushEditor : public GPickerEditor {
public:
    using GPickerEditor::GPickerEditor;

protected:
    bool pick(kiv::data::Variant& written) override;
};
