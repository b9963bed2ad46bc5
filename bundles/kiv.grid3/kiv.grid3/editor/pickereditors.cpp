/*
 * Lets a cell's colour, font, pen or brush be chosen in a dialog, with the whole edit run inside
 * activate(). A subclass's pick() reads startValue, runs the dialog and reports a change together
 * with the form to write. activate() then stores that form in value_, commits it and tells the
 * controller that the edit is over.
 */
#include "kiv.grid3/editor/pickereditors.h"

#include "kiv.grid3/data/icontroller.h"
#include "kiv.grid3/editor/dialogrunner.h"
#include "kiv.grid3/value/colortext.h"
#include "kiv.grid3/value/valuetexts.h"
#include "kiv.gui/widget/conversions.h"
#include "kiv/data/variant.h"
#include "kiv/store/tablemetametadefine.h"

using MetaKind = kiv::BTableMetaMetaDefine;

void GPickerEditor::activate() {
    // The dialog runs its own event loop, so other code can reach this editor meanwhile; isBusy()
    // answers true until pick() has returned.
    busy_ = true;
    kiv::data::Variant written;
    const bool changed = pick(written);
    busy_ = false;
    if (changed) {
        if (written.isValueValid()) value_.set(written);
        modified_ = true;
        // Written: nothing differs from the start value any more, so the end of the edit
        // does not write it a second time.
        if (commit()) modified_ = false;
    }
    // Ends the edit, which closes (deletes) this picker.
    G3::IController* controller = listener;
    // Runs after a cancelled dialog too, as no widget is there to end the edit by losing focus. It
    // must stay the last statement, because close() deletes this object.
    if (controller != nullptr) controller->onEditorCommit(true);
}

bool GPickerEditor::setValue(const kiv::BField& cell) {
    value_ = cell;
    value_.clone();
    return true;
}

bool GPickerEditor::isTextField() const {
    return startValue.isBound() && startValue.metameta().type() == MetaKind::TEXT;
}

bool GPickerEditor::isIntegerField() const {
    return startValue.isBound() && startValue.metameta().type() == MetaKind::INTEGER;
}

bool GPickerEditor::startText(std::string& out) const {
    // Cleared first, so GFontEditor can ignore the result and treat an empty text as no font.
    out.clear();
    if (!startValue.isValueValid() || !isTextField()) return false;
    out = startValue.toString();
    return true;
}

bool GColorEditor::pick(kiv::data::Variant& written) {
    QColor start;
    bool read = false;
    if (startValue.isValueValid()) {
        std::string text;
        if (isIntegerField()) {
            start = G3::unpackColor(static_cast<std::uint32_t>(startValue.toUInt32()));
            read = true;
        } else if (startText(text)) {
            G3::parseColorText(text, start);
            read = true;
        }
    }
    QColor chosen;
    if (!G3::DialogRunner::current().pickColor(start, QString(), true, chosen)) return false;
    // With nothing read from the cell, accepting even the colour the dialog opened on counts as a
    // change.
    if (read && chosen == start) return false;
    if (isIntegerField()) {
        written = kiv::data::Variant(static_cast<unsigned int>(G3::packColor(chosen)));
    } else if (isTextField()) {
        written = kiv::data::Variant(kiv::gui::colorToText(chosen));
    }
    return true;
}

bool GFontEditor::pick(kiv::data::Variant& written) {
    std::string text;
    startText(text);
    const QString cellText = QString::fromStdString(text);
    QFont start;
    QFont parsed;
    // Parsed into a separate font, so a text that fails leaves the dialog on the default one.
    const bool read = !cellText.isEmpty() && parsed.fromString(cellText);
    if (read) start = parsed;
    QFont chosen;
    if (!G3::DialogRunner::current().pickFont(start, chosen)) return false;
    const QString chosenText = chosen.toString();
    // Compares texts, not fonts: a cell that spells the same font another way is rewritten.
    if (read && chosenText == cellText) return false;
    if (isTextField()) written = kiv::data::Variant(chosenText.toStdString());
    return true;
}

bool GPenEditor::pick(kiv::data::Variant& written) {
    std::string text;
    QPen start;
    const bool read = startText(text) && G3::parsePenText(text, start);
    // A failed parse may have set part of the pen, so the dialog starts from a default one.
    if (!read) start = QPen();
    QPen chosen;
    if (!G3::DialogRunner::current().pickPen(start, chosen)) return false;
    if (read && chosen == start) return false;
    std::string form;
    if (isTextField() && G3::formatPenText(chosen, form)) written = kiv::data::Variant(form);
    return true;
}

// Takes the same steps as GPenEditor::pick(), with the brush parser, dialog and text form.
bool GBrushEditor::pick(kiv::data::Variant& written) {
    std::string text;
    QBrush start;
    const bool read = startText(text) && G3::parseBrushText(text, start);
    if (!read) start = QBrush();
    QBrush chosen;
    if (!G3::DialogRunner::current().pickBrush(start, chosen)) return false;
    if (read && chosen == start) return false;
    std::string form;
    if (isTextField() && G3::formatBrushText(chosen, form)) written = kiv::data::Variant(form);
    return true;
}
