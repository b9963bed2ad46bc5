#include "kiv.grid3/editor/texteditors.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStringListModel>

#include "kiv.grid3/data/icontroller.h"
#include "kiv.grid3/editor/celleditorrules.h"
#include "kiv.gui/platform/text.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventid.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace {

constexpr const char* kRequestAutoCompleteId = "kiv.grid3.signal.edit.requestAutoComplete";
constexpr const char* kRequestAutoCompleteKey = "#B #C )ZCkiv.gui.feature.AutoComplete";

bool isTextStorage(int type) {
    return type == 11 || type == 12;
}

}  // namespace

GTextEditor::GTextEditor(int reason, G3::IController* controller, const std::wstring& field,
                         const std::string& record, const kiv::BField& cell, QWidget* parent)
    : QLineEdit(parent), IEditor(reason, controller, field, record, cell) {
    setFrame(false);
    QValidator* validator = G3::numericValidator(cell.type(), this);
    if (validator != nullptr) {
        setValidator(validator);
    } else {
        kiv::IComponent* completer =
            kiv::createComponent(std::string("kiv.gui.UrlAutoComplete"), nullptr);
        if (completer != nullptr && !completion_.bindTo(completer)) completer->release();
    }
    G3::markForKeyboard(*this, controller, validator != nullptr);
    askOwnerForProvider();
    connect(this, &QLineEdit::textChanged, this, &GTextEditor::onTextChanged);
    lower();
}

GTextEditor::~GTextEditor() {
    if (!providerHandedOver_) completion_.release();
}

void GTextEditor::askOwnerForProvider() {
    kiv::IComponent* owner = listener != nullptr ? listener->component() : nullptr;
    if (owner == nullptr) return;
    kiv::gui::feature::AutoComplete offered;
    std::string key = recordId;
    std::wstring field = fieldName;
    void* args[] = {kiv::ProcArgs::countSlot(3), &key, &field, &offered};
    const kiv::RESULT answer = owner->runtimeData().sendEvent(
        kiv::EventId(kRequestAutoCompleteId, kRequestAutoCompleteKey), args);
    if (answer != kiv::RESULT_OK) return;
    completion_.release();
    completion_.shareFrom(offered);
    providerHandedOver_ = true;
}

void GTextEditor::activate() {
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void GTextEditor::place(const QRect& cellRect, const QRect& clipRect, const QFont& font,
                        GCellStyle*) {
    if (G3::placeOverCell(*this, cellRect, clipRect, font, listener)) setFocus();
}

const kiv::BField* GTextEditor::value() {
    const QString typed = text();
    if (!typed.isEmpty() || isTextStorage(current_.type())) {
        if (!current_.set(kiv::data::Variant(kiv::gui::platform::toWide(typed)))) {
            return &kiv::BField::nil();
        }
        return &current_;
    }
    current_.set(kiv::data::Variant::nil());
    current_.setEditStatus(0);
    return &current_;
}

bool GTextEditor::setValue(const kiv::BField& cell) {
    current_ = cell;
    current_.clone();
    if (!cell.isValid()) return false;
    if (!current_.isValueValid()) return true;
    std::wstring shown;
    if (!G3::displayTextOf(current_, shown)) return false;
    // Showing the cell is no change of the user's: nothing is asked or completed.
    const QSignalBlocker quiet(this);
    setText(kiv::gui::platform::fromWide(shown));
    return true;
}

bool GTextEditor::isModified() {
    std::wstring start;
    if (!G3::displayTextOf(startValue, start)) return true;
    return kiv::gui::platform::fromWide(start) != text();
}

void GTextEditor::onTextChanged(const QString& typed) {
    if (!typed.isEmpty()) {
        kiv::BField candidate(current_);
        if (candidate.set(kiv::data::Variant(kiv::gui::platform::toWide(typed)))) {
            if (listener == nullptr || listener->writeField(candidate)) {
                current_ = candidate;
                current_.clone();
            } else {
                std::wstring shown;
                if (G3::displayTextOf(current_, shown)) {
                    const QSignalBlocker quiet(this);
                    setText(kiv::gui::platform::fromWide(shown));
                }
            }
        }
    }
    if (!completion_.isValid()) return;
    kiv::IComponent* owner = listener != nullptr ? listener->component() : nullptr;
    std::wstring input = kiv::gui::platform::toWide(typed);
    kiv::data::Record candidates;
    void* args[] = {kiv::ProcArgs::countSlot(3), &owner, &input, &candidates};
    if (completion_.kpc("onInputChanged", args) == kiv::RESULT_OK) refreshCompletions(candidates);
}

void GTextEditor::refreshCompletions(const kiv::data::Record& candidates) {
    if (candidates.count() == 0) {
        if (completionModel_ != nullptr) completionModel_->setStringList({});
        return;
    }
    if (completionModel_ == nullptr) {
        completionModel_ = new QStringListModel(this);
        auto* completer = new QCompleter(this);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setModel(completionModel_);
        setCompleter(completer);
    }
    QStringList list;
    for (unsigned int i = 0; i < candidates.count(); ++i) {
        list.push_back(kiv::gui::platform::fromNarrow(candidates.const_at(i).keyword()));
    }
    completionModel_->setStringList(list);
}

bool GTextEditor::completionShowing() const {
    const QCompleter* shown = completer();
    if (shown == nullptr || shown->popup() == nullptr || !shown->popup()->isVisible()) {
        return false;
    }
    const QAbstractItemModel* model = shown->completionModel();
    return model != nullptr && model->index(0, 0).isValid();
}

void GTextEditor::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && completionShowing()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!G3::endsEdit(listener, *event)) QLineEdit::keyPressEvent(event);
}

void GTextEditor::focusOutEvent(QFocusEvent* event) {
    endOnFocusLoss(G3::keepsFocusForWindow(*this, *event));
}

GPlainTextEditor::GPlainTextEditor(int reason, G3::IController* controller,
                                   const std::wstring& field, const std::string& record,
                                   const kiv::BField& cell, QWidget* parent)
    : QPlainTextEdit(parent), IEditor(reason, controller, field, record, cell) {
    G3::markForKeyboard(*this, controller, false);
    lower();
}

void GPlainTextEditor::activate() {
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void GPlainTextEditor::place(const QRect& cellRect, const QRect& clipRect, const QFont& font,
                             GCellStyle*) {
    G3::placeOverCell(*this, cellRect, clipRect, font, listener);
}

const kiv::BField* GPlainTextEditor::value() {
    current_.set(kiv::data::Variant(kiv::gui::platform::toWide(toPlainText())));
    return &current_;
}

bool GPlainTextEditor::setValue(const kiv::BField& cell) {
    current_ = cell;
    current_.clone();
    if (!cell.isValid()) return false;
    if (current_.isValueValid()) {
        setPlainText(kiv::gui::platform::fromWide(current_.toWString()));
    }
    return true;
}

bool GPlainTextEditor::isModified() {
    return kiv::gui::platform::toWide(toPlainText()) != startValue.toWString();
}

void GPlainTextEditor::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (listener != nullptr) listener->onEditorCancel(true);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void GPlainTextEditor::focusOutEvent(QFocusEvent* event) {
    endOnFocusLoss(G3::keepsFocusForWindow(*this, *event));
}
