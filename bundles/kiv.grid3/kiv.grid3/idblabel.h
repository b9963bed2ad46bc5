/*
 * Declares a label that a data view drives through notifications. It adds no read-only flag and no
 * end or cancel of an edit, unlike the bound editors, since it has nothing to write back.
 */
#pragma once
// kiv.grid3.IDBLabel: a label showing one field of a data view's cursor record, or the field's
// caption.

#include <string>

#include "kiv.gui/display/idisplaywidgets.h"
#include "kiv/component/interfacecast.h"

namespace kiv::grid3 {

class IDBLabel : public gui::ILabel {
public:
    KIV_INTERFACE(IDBLabel, "kiv.grid3.IDBLabel")

    virtual RESULT fieldName(std::wstring& out) = 0;
    virtual RESULT setFieldName(const std::wstring& name) = 0;
    virtual RESULT isMetaLabel(bool& out) = 0;
    // Switches between the field's value and its caption, so it decides whether
    // retranslateMetaLabel has a caption to renew.
    virtual RESULT setIsMetaLabel(bool metaLabel) = 0;
    virtual RESULT format(std::wstring& out) = 0;
    virtual RESULT setFormat(const std::wstring& format) = 0;
    virtual bool installDataView(IComponent* view) = 0;
    virtual bool uninstallDataView(IComponent* view) = 0;
    virtual RESULT onDataViewCursorChange(const std::string& key) = 0;
    virtual RESULT onDataViewRedraw() = 0;
    virtual RESULT onDataViewRegen() = 0;
    virtual RESULT onDataViewValid() = 0;
    virtual RESULT onDataViewInvalid() = 0;
    virtual RESULT retranslateMetaLabel() = 0;
};

}  // namespace kiv::grid3
