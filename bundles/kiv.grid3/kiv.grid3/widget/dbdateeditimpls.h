#pragma once
// DBDateEditImpl and DBDateTimeEditImpl: the data-bound date and date-time edits over a
// UiDbDateEdit and a UiDbDateTimeEdit, made with the component; what they share is
// DateFieldComponent. Tool tip, enabled and visible act on the Qt widget only.

#include <string>

#include "kiv.grid3/editingnotices.h"
#include "kiv.grid3/idbdateedits.h"
#include "kiv.grid3/widget/databoundcomponent.h"
#include "kiv.grid3/widget/uidbdateedits.h"

namespace kiv {
class MetaObject;
}

namespace kiv::grid3 {

template <class Interface, class UiX>
class DateFieldComponent : public EditingNotices<DataBoundComponent<Interface, UiX, false>> {
public:
    RESULT setMouseFocus() override {
        return this->withUi([](UiX& ui) { ui.setFocus(Qt::OtherFocusReason); });
    }
    RESULT fieldName(std::wstring& out) override {
        return this->withUi([&](UiX& ui) { out = ui.fieldName(); });
    }
    RESULT setFieldName(const std::wstring& name) override {
        return this->withUi([&](UiX& ui) { ui.setFieldName(name); });
    }
    RESULT readOnly(bool& out) override {
        return this->withUi([&](UiX& ui) { out = ui.readOnlyFlag(); });
    }
    RESULT setReadOnly(bool readOnly) override {
        return this->withUi([&](UiX& ui) { ui.setReadOnlyFlag(readOnly); });
    }
    RESULT alignment(int& out) override {
        return this->withUi([&](UiX& ui) { out = static_cast<int>(ui.alignment()) & 0xf; });
    }
    RESULT setAlignment(int alignment) override {
        return this->withUi([&](UiX& ui) {
            ui.setAlignment(static_cast<Qt::Alignment>(alignment | Qt::AlignVCenter));
        });
    }
};

class DBDateEditImpl : public DateFieldComponent<IDBDateEdit, UiDbDateEdit> {
public:
    DBDateEditImpl(MetaObject* meta, IComponent* parent);
    ~DBDateEditImpl() override;

    RESULT date(Date& out) override;
    // A date that names no day (the empty date) keeps the shown one.
    RESULT setDate(const Date& date) override;
};

class DBDateTimeEditImpl : public DateFieldComponent<IDBDateTimeEdit, UiDbDateTimeEdit> {
public:
    DBDateTimeEditImpl(MetaObject* meta, IComponent* parent);
    ~DBDateTimeEditImpl() override;

    RESULT dateTime(DateTime& out) override;
    RESULT setDateTime(const DateTime& dateTime) override;
};

}  // namespace kiv::grid3
