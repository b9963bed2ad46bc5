#pragma once
// DBObjectEditWidgetImpl: the data-bound object edit; its Qt widget is a UiDbObjectEdit, made
// with the component. The pop-up setting is accepted and reads back empty; the notifications
// and the pop-up procedures are accepted without effect.

#include <string>

#include "kiv.grid3/idbobjecteditwidget.h"
#include "kiv.grid3/widget/databoundcomponent.h"
#include "kiv.grid3/widget/uidbobjectedit.h"

namespace kiv {
class MetaObject;
}

namespace kiv::grid3 {

class DBObjectEditWidgetImpl
    : public DataBoundComponent<IDBObjectEditWidget, UiDbObjectEdit, false> {
public:
    DBObjectEditWidgetImpl(MetaObject* meta, IComponent* parent);
    ~DBObjectEditWidgetImpl() override;

    // kiv::gui::IWidget
    RESULT setLabel(const std::wstring& label) override;
    RESULT label(std::wstring& out) override;
    RESULT setMouseFocus() override;

    // kiv::grid3::IDBObjectEditWidget
    RESULT fieldName(std::wstring& out) override;
    RESULT setFieldName(const std::wstring& name) override;
    RESULT readOnly(bool& out) override;
    RESULT setReadOnly(bool readOnly) override;
    RESULT textFilter(bool& out) override;
    RESULT setTextFilter(bool filter) override;
    RESULT popupSetting(std::wstring& table, std::wstring& field, std::wstring& module) override;
    RESULT setPopupSetting(const std::wstring& table, const std::wstring& field,
                           const std::wstring& module) override;
    RESULT selectMode(bool& out) override;
    RESULT setSelectMode(bool select) override;
    RESULT onDataViewCursorChange(const std::string&) override { return RESULT_OK; }
    RESULT onDataViewRedraw() override { return RESULT_OK; }
    RESULT onDataViewRegen() override { return RESULT_OK; }
    RESULT onDataViewValid() override { return RESULT_OK; }
    RESULT onDataViewInvalid() override { return RESULT_OK; }
    RESULT endEdit() override { return RESULT_OK; }
    RESULT cancelEdit() override { return RESULT_OK; }

    // The pop-up protocol's calls, accepted without effect.
    RESULT onPopupValueChanged() { return RESULT_OK; }
    RESULT onPopupRequestClose(bool) { return RESULT_OK; }
};

}  // namespace kiv::grid3
