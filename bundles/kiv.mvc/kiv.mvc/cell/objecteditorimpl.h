#pragma once
// ObjectEditorImpl ("kiv.mvc.ObjectEditor"): the cell editor of a reference. A "kiv.gui.Widget"
// over the cell holds the inline filter (a component made by the "filter" id) left of a 20-pixel
// drop-down button; the selector module ("m:" + "selectorModule") shows its "widget" in a popup
// window beside the cell, which a 300 ms timer keeps there. Filter and selector are made by the
// first value, never while painting. The picked object is kept as a record copy.

#include <QRect>
#include <QTimer>
#include <list>
#include <string>

#include "kiv.mvc/cell/cellbases.h"
#include "kiv.mvc/cell/cellimpls.h"
#include "kiv.mvc/cell/cellwidget.h"
#include "kiv.mvc/icells.h"
#include "kiv.mvc/mvcids.h"
#include "kiv/component/component.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/data/record.h"

namespace kiv::mvc {

// "EditorInfo" (the filter id) and "PopupInfo" (the selector module) share one record key: a
// record keeps the last value written.
class ObjectEditorImpl : public EditorBase<IObjectEditor> {
public:
    static constexpr int kButtonWidth = 20;
    static constexpr int kFollowInterval = 300;

    ObjectEditorImpl();
    ~ObjectEditorImpl() override;

    // Ready once the filter id and the selector module are known.
    bool isReady() override;
    // A queued focus request gives the inline filter's widget the focus.
    RESULT onRunLater(const std::list<data::Variant>& items) override;

    IComponent* model() override { return host_; }
    IComponent* widget() override { return editorWidget_.component(); }
    IComponent* validator() override { return validator_.get(); }
    RESULT setValidator(IComponent* validator) override;
    RESULT init(const std::string& name, const data::Variant& value) override;
    RESULT setValue(const std::string& name, const data::Variant& value) override;
    RESULT getValue(const std::string& name, data::Variant& value) override;
    RESULT create(IComponent* host, grid::RowHandle row, const std::string& field,
                  IComponent* style, IComponent* parentWidget) override;
    RESULT mouseReleaseEvent(const MouseInfo* mouse) override;
    RESULT keyPressEvent(const KeyInfo* key) override;
    RESULT draw(const DrawContext* context) override;

    RESULT setEditorInfo(const std::string& info) override;
    RESULT getEditorInfo(std::string& info) override;
    RESULT setPopupInfo(const std::wstring& info) override;
    RESULT getPopupInfo(std::wstring& info) override;
    RESULT setPopupStyle(int style) override;
    RESULT getPopupStyle(int& style) override;
    RESULT setSelectedObject(const data::Record& object) override;
    RESULT endEdit() override { return tellHandler("endEdit"); }
    RESULT cancelEdit() override { return tellHandler("cancelEdit"); }
    RESULT nextEdit() override { return tellHandler("nextEdit"); }

    // A copy of the picked object, empty before one was picked.
    const data::Record& selectedObject() const { return selected_; }
    bool popupOpen() const { return popupOpen_; }
    IObjectFilter* filter() const { return filter_; }
    IComponent* selectorModule() const { return selectorModule_; }
    // Where the popup window goes now, in screen coordinates; empty without one.
    QRect popupPlacement() const;

private:
    bool createFilter();
    bool createSelector();
    void wireFilterAndSelector();
    void openPopup();
    void closePopup();
    void followEditor();
    QWidget* popupWindow() const;

    CellWidget editorWidget_{"kiv.gui.Widget"};
    IComponent* popup_ = nullptr;     // owned "kiv.gui.Widget" window
    IComponent* selectorModule_ = nullptr;  // owned
    ObjectSelector selector_;
    IObjectFilter* filter_ = nullptr;  // owned
    ComponentWeakHandle validator_;
    IComponent* ownValidator_ = nullptr;  // owned, made from the validator name
    IComponent* host_ = nullptr;
    IComponent* style_ = nullptr;
    grid::RowHandle row_ = 0;
    std::string field_;
    std::string filterId_;
    std::string validatorName_;
    std::string validatorCondition_;
    std::wstring selectorModuleName_;
    std::string editAttribute_;
    int editAttributeType_ = 0;
    int popupWidth_ = 0;
    int popupHeight_ = 0;
    int effectiveWidth_ = 0;
    int effectiveHeight_ = 0;
    int popupStyle_ = 0;
    int cellWidth_ = 0;
    bool popupOpen_ = false;
    bool picked_ = false;
    data::Record extendData_;
    data::Record selected_;
    QTimer follow_;
};

}  // namespace kiv::mvc
