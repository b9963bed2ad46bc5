#pragma once
// DBPlainTextEditWidgetImpl: the data-bound plain-text edit; its Qt widget is a
// UiDbPlainTextEdit, made with the component. Label works on the action only; tool tip,
// enabled and visible act on the Qt widget only.

#include <string>

#include "kiv.grid3/editingnotices.h"
#include "kiv.grid3/idbplaintexteditwidget.h"
#include "kiv.grid3/widget/databoundcomponent.h"
#include "kiv.grid3/widget/uidbplaintextedit.h"

namespace kiv {
class MetaObject;
}

namespace kiv::grid3 {

class DBPlainTextEditWidgetImpl
    : public EditingNotices<DataBoundComponent<IDBPlainTextEditWidget, UiDbPlainTextEdit, false>> {
public:
    DBPlainTextEditWidgetImpl(MetaObject* meta, IComponent* parent);
    ~DBPlainTextEditWidgetImpl() override;

    // kiv::gui::IWidget
    RESULT setMouseFocus() override;

    // kiv::grid3::IDBPlainTextEditWidget
    RESULT readOnly(bool& out) override;
    RESULT setReadOnly(bool readOnly) override;
    RESULT fieldName(std::wstring& out) override;
    RESULT setFieldName(const std::wstring& name) override;
    RESULT keyboard(int& out) override;
    RESULT setKeyboard(int kind) override;

private:
    // Kept also without a Qt widget.
    int keyboard_ = 0;
};

}  // namespace kiv::grid3
