#pragma once
// ObjectEditorImpl ("kiv.mvc.ObjectEditor"): the cell editor of a reference. A "kiv.gui.Widget"
// over the cell holds the inline filter (a component made by the "filter" id) left of a 20-pixel
// drop-down button it paints itself; the selector module ("m:" + "selectorModule") shows its
// "widget" in a popup window beside the cell, which a 300 ms timer of the editor widget keeps
// there, or with popup style 1 inside the grid's widget below the cell. Filter and selector are
// made by the first value, never while painting. The picked object is kept as a record copy.

#include <QRect>
#include <list>
#include <string>

#include "kiv.gui/container/ilayout.h"
#include "kiv.gui/widget/interfacehandle.h"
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
    RESULT connectWidget() override;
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
    RESULT objectEditorReserved() override { return RESULT_OK; }
    RESULT onEditorDataChanged() override { return tellHandler("onEditorDataChanged"); }

    RESULT onEditorPaint(IComponent* widget, unsigned long long painter) override;
    RESULT onEditorMouseReleaseEvent(IComponent* widget, const gui::MouseEvent& mouse) override;
    RESULT onEditorKeyReleaseEvent(IComponent* widget, const gui::KeyEvent& key) override;
    RESULT onEditorHideEvent(IComponent* widget) override;
    RESULT onEditorTimeEvent(IComponent* widget, int timerId) override;
    RESULT onPopupPaint(IComponent* widget, unsigned long long painter) override;
    RESULT onPopupResizeEvent(IComponent* widget, int width, int height) override;

    // A copy of the picked object, empty before one was picked.
    const data::Record& selectedObject() const { return selected_; }
    bool popupOpen() const { return popupOpen_; }
    IObjectFilter* filter() const { return filter_; }
    IComponent* selectorModule() const { return selectorModule_; }
    // Where the popup goes now: the window in screen coordinates, or with popup style 1 the
    // selector's widget in the grid widget's; empty without an editor widget.
    QRect popupPlacement() const;
    QSize effectivePopupSize() const { return QSize(effectiveWidth_, effectiveHeight_); }

private:
    bool createFilter();
    bool createSelector();
    void wireFilterAndSelector();
    void openPopup();
    void closePopup();
    void followEditor();
    void placeOpenPopup();
    QWidget* popupWindow() const;
    QWidget* selectorWidget() const;

    CellWidget editorWidget_{"kiv.gui.Widget"};
    IComponent* popup_ = nullptr;                      // owned "kiv.gui.Widget" window
    gui::InterfaceHandle<gui::IVLayout> popupLayout_;  // the window's layout, a child of ours
    IComponent* selectorModule_ = nullptr;             // owned
    ObjectSelector selector_;
    IObjectFilter* filter_ = nullptr;  // owned
    ComponentWeakHandle validator_;
    IComponent* ownValidator_ = nullptr;  // owned, made from the validator name
    IComponent* host_ = nullptr;
    IComponent* style_ = nullptr;
    IComponent* parentWidget_ = nullptr;  // the grid's widget, never released here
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
    int timerId_ = 0;
    bool popupOpen_ = false;
    bool picked_ = false;
    data::Record extendData_;
    data::Record selected_;
};

}  // namespace kiv::mvc
