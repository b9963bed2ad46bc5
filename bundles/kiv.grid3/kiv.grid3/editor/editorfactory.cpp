#include "kiv.grid3/editor/editorfactory.h"

#include "kiv.grid3/editor/choiceeditors.h"
#include "kiv.grid3/editor/dateeditors.h"
#include "kiv.grid3/editor/pickereditors.h"
#include "kiv.grid3/editor/popupeditors.h"
#include "kiv.grid3/editor/texteditors.h"
#include "kiv/store/tablemetametadefine.h"

namespace {

using FieldKind = kiv::BTableMetaMetaDefine;

int kindOf(const kiv::BField& cell) {
    return cell.isBound() ? static_cast<int>(cell.metameta().type()) : -1;
}

template <class Editor>
G3::IEditor* makeEditor(int reason, G3::IController* controller, const std::wstring& field,
                        const std::string& record, const kiv::BField& cell, QWidget* parent) {
    return new Editor(reason, controller, field, record, cell, parent);
}

template <class Picker>
G3::IEditor* makePicker(int reason, G3::IController* controller, const std::wstring& field,
                        const std::string& record, const kiv::BField& cell, QWidget*) {
    return new Picker(reason, controller, field, record, cell);
}

// A pop-up editor exists only with its pop-up.
template <class Popup>
G3::IEditor* makePopupEditor(int reason, G3::IController* controller, const std::wstring& field,
                             const std::string& record, const kiv::BField& cell, QWidget* parent) {
    auto* editor = new Popup(reason, controller, field, record, cell, parent);
    if (!editor->open()) {
        editor->deleteLater();
        return nullptr;
    }
    editor->lower();
    return editor;
}

G3::IEditor* makeSetComboBox(int reason, G3::IController* controller, const std::wstring& field,
                             const std::string& record, const kiv::BField& cell, QWidget* parent) {
    if (kindOf(cell) != FieldKind::VALUE_SET) return nullptr;
    return new GComboBoxEditor(reason, controller, field, record, cell, parent);
}

G3::IEditor* makeCustomComboBox(int reason, G3::IController* controller, const std::wstring& field,
                                const std::string& record, const kiv::BField& cell,
                                QWidget* parent) {
    const int kind = kindOf(cell);
    if (kind == FieldKind::VALUE_SET || kind == FieldKind::OTHER) return nullptr;
    return new GCustomComboxEditor(reason, controller, field, record, cell, parent);
}

}  // namespace

GEditorFactory::GEditorFactory(G3::IController* controller) : controller_(controller) {
    creators_[L"lineeditor"] = &makeEditor<GTextEditor>;
    creators_[L"plaintext"] = &makeEditor<GPlainTextEditor>;
    creators_[L"combobox"] = &makeSetComboBox;
    creators_[L"customcombobox"] = &makeCustomComboBox;
    creators_[L"checkbox"] = &makeEditor<GCheckBoxEditor>;
    creators_[L"date"] = &makeEditor<GDateEditor>;
    creators_[L"datetime"] = &makeEditor<GDateTimeEditor>;
    creators_[L"fieldselect"] = &makePopupEditor<GFieldSelectEditor>;
    creators_[L"objecteditor"] = &makePopupEditor<GObjectEditor>;
    creators_[L"color"] = &makePicker<GColorEditor>;
    creators_[L"font"] = &makePicker<GFontEditor>;
    creators_[L"pen"] = &makePicker<GPenEditor>;
    creators_[L"brush"] = &makePicker<GBrushEditor>;
}

G3::IEditor* GEditorFactory::create(const std::wstring& key, int startReason,
                                    G3::IController* controller, const std::wstring& fieldName,
                                    const std::string& recordId, const kiv::BField& cell,
                                    QWidget* parent) const {
    auto found = creators_.find(key);
    if (found == creators_.end() || !found->second) return nullptr;
    return found->second(startReason, controller, fieldName, recordId, cell, parent);
}

void GEditorFactory::registerCreator(const std::wstring& key, Creator creator) {
    creators_[key] = std::move(creator);
}

std::vector<std::wstring> GEditorFactory::keys() const {
    std::vector<std::wstring> all;
    for (const auto& entry : creators_) all.push_back(entry.first);
    return all;
}
