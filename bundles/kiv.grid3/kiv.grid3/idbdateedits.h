/*
 * Declares two abstract inputs that a host drives in the same way: name a field, install a data
 * view, let the view's notifications arrive, then end or cancel the edit. The two interfaces are
 * siblings with separate interface ids, so neither converts to the other, and a change to the
 * shared methods has to be made in both. Getters fill a reference argument and report through the
 * RESULT.
 */
#pragma once
// kiv.grid3.IDBDateEdit and kiv.grid3.IDBDateTimeEdit: a date or date-time input with a
// calendar pop-up, bound to one field of a data view's cursor record.

#include <string>

#include "kiv.gui/widget/iwidget.h"
#include "kiv/base/datetime.h"
#include "kiv/component/interfacecast.h"

namespace kiv::grid3 {

class IDBDateEdit : public gui::IWidget {
public:
    KIV_INTERFACE(IDBDateEdit, "kiv.grid3.IDBDateEdit")

    virtual RESULT fieldName(std::wstring& out) = 0;
    virtual RESULT setFieldName(const std::wstring& name) = 0;
    virtual RESULT readOnly(bool& out) = 0;
    virtual RESULT setReadOnly(bool readOnly) = 0;
    // The value travels as a Date here and as a DateTime in the sibling interface; the rest of the
    // two declarations matches.
    virtual RESULT date(Date& out) = 0;
    virtual RESULT setDate(const Date& date) = 0;
    virtual RESULT alignment(int& out) = 0;
    virtual RESULT setAlignment(int alignment) = 0;
    virtual bool installDataView(IComponent* view) = 0;
    virtual bool uninstallDataView(IComponent* view) = 0;
    // The key is a narrow string, while field names are wide.
    virtual RESULT onDataViewCursorChange(const std::string& key) = 0;
    virtual RESULT onDataViewRedraw() = 0;
    virtual RESULT onDataViewRegen() = 0;
    virtual RESULT onDataViewValid() = 0;
    virtual RESULT onDataViewInvalid() = 0;
    // Takes no value: the implementation has to use what the input holds at the time of the call.
    virtual RESULT endEdit() = 0;
    virtual RESULT cancelEdit() = 0;
};

class IDBDateTimeEdit : public gui::IWidget {
public:
    KIV_INTERFACE(IDBDateTimeEdit, "kiv.grid3.IDBDateTimeEdit")

    virtual RESULT fieldName(std::wstring& out) = 0;
    virtual RESULT setFieldName(const std::wstring& name) = 0;
    virtual RESULT readOnly(bool& out) = 0;
    virtual RESULT setReadOnly(bool readOnly) = 0;
    virtual RESULT dateTime(DateTime& out) = 0;
    virtual RESULT setDateTime(const DateTime& dateTime) = 0;
    virtual RESULT alignment(int& out) = 0;
    virtual RESULT setAlignment(int alignment) = 0;
    virtual bool installDataView(IComponent* view) = 0;
    virtual bool uninstallDataView(IComponent* view) = 0;
    virtual RESULT onDataViewCursorChange(const std::string& key) = 0;
    virtual RESULT onDataViewRedraw() = 0;
    virtual RESULT onDataViewRegen() = 0;
    virtual RESULT onDataViewValid() = 0;
    virtual RESULT onDataViewInvalid() = 0;
    virtual RESULT endEdit() = 0;
    virtual RESULT cancelEdit() = 0;
};

}  // namespace kiv::grid3
