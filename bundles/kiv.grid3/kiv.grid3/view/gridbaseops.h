#pragma once
// GridBaseOps: the kiv::grid3::IGridBase bodies the grid and the record view components share:
// the grid properties, selection and check states, cell styles, the wait message and the pop-up
// menu block. Built for IGrid and IRecordView; each component adds its refreshes and data side.

#include <string>
#include <vector>

#include "kiv.grid3/data/dataviewslot.h"
#include "kiv.grid3/view/gridwidget.h"
#include "kiv.grid3/widget/popupmenuslot.h"
#include "kiv.gui/container/focuswidgetcomponent.h"
#include "kiv/kit/plugtable.h"

namespace kiv::grid3 {

template <class I>
class GridBaseOps : public gui::FocusWidgetComponent<I, G3::GridWidget>, public G3::IGridWidget {
public:
    using Widget = gui::FocusWidgetComponent<I, G3::GridWidget>;
    // The run-later code both components re-lay their rows with.
    static constexpr int kRelayoutCode = 4;

    GridBaseOps();
    ~GridBaseOps() override;

    // kiv::IComponent: the slots "FocusGroup" (the focus widget base's), "PopupMenuBlock" and
    // "DataView". A plugged data view binds the grid to its DB view; its removal unbinds.
    // getPlug answers the last two only.
    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;
    void onInstallPlug(const std::string& name, IComponent* plug) override;
    void onUninstallPlug(const std::string& name, IComponent* plug) override;

    // G3::IGridWidget: the plugged block pops up at the global position (no parent widget).
    bool popupMenu(int x, int y) override;
    void sizesDragged() override { queue(kRelayoutCode); }

    // kiv::gui::IWidget
    RESULT setMouseFocus() override;
    // The icon id is kept in the action: 3.
    RESULT setIconId(const std::string& id) override {
        this->core().setIconId(id);
        return RESULT_OK;
    }
    // kiv::gui::IFocusWidget: in-cell editing ends keeping or dropping the value.
    RESULT endEdit();
    RESULT cancelEdit();
    // kiv::gui::IFocusWidget as the focus group asks it: the open in-cell edit ends writing
    // its value (focusNotify) or dropping it (focusNotifyAlt). 3 when no edit stays open, 0
    // when the edit refused to end or there is no widget.
    RESULT focusNotify() override;
    RESULT focusNotifyAlt() override;
    // Called by name by an in-cell editor's pop-up: the open editor takes the pop-up's value,
    // or closes the pop-up (taking the value on accept). 3, also without a widget or editor.
    RESULT onPopupValueChanged();
    RESULT onPopupRequestClose(bool accept);

    // kiv::grid3::IGridBase
    RESULT clickEdit(bool& out) override;
    RESULT setClickEdit(bool on) override;
    RESULT head(bool& horizontal, bool& vertical) override;
    RESULT setHead(bool horizontal, bool vertical) override;
    RESULT autoSizeHint(bool&) override { return RESULT_OK; }
    RESULT setAutoSizeHint(bool) override { return RESULT_OK; }
    RESULT horiRepeat(bool& out) override;
    RESULT setHoriRepeat(bool on) override;
    RESULT repeatCellSize(double& out) override;
    RESULT setRepeatCellSize(double size) override;
    RESULT antialias(bool& out) override;
    RESULT setAntialias(bool on) override;
    RESULT dragAxisOnlyHeader(bool& out) override;
    RESULT setDragAxisOnlyHeader(bool on) override;
    RESULT formMode(bool& out) override;
    RESULT setFormMode(bool on) override;
    RESULT horiLock(int& count) override;
    RESULT setHoriLock(int count) override;
    RESULT vertLock(int& count) override;
    RESULT setVertLock(int count) override;
    RESULT gridLine(bool& horizontal, bool& vertical) override;
    RESULT setGridLine(bool horizontal, bool vertical) override;
    RESULT selectMode(int& out) override;
    RESULT setSelectMode(int mode) override;
    RESULT supportHighlight(bool& out) override;
    RESULT setSupportHighlight(bool on) override;
    RESULT supportResize(bool&) override { return RESULT_OK; }
    RESULT setSupportResize(bool) override { return RESULT_OK; }
    RESULT highlightColor(unsigned int&) override { return RESULT_OK; }
    RESULT setHighlightColor(unsigned int) override { return RESULT_OK; }
    RESULT selectedColor(unsigned int&) override { return RESULT_OK; }
    RESULT setSelectedColor(unsigned int) override { return RESULT_OK; }
    RESULT gridColor(std::string& color, int& style) override;
    RESULT setGridColor(const std::string& color, int style) override;
    RESULT startGridLine(int&, int&) override { return RESULT_OK; }
    RESULT setStartGridLine(int, int) override { return RESULT_OK; }
    // The last cell of a line takes the width the view has left (the cross axis's last item).
    RESULT stretchLastHoriCell(bool& out) override;
    RESULT setStretchLastHoriCell(bool on) override;
    RESULT allowDragRepeatAxis(bool& out) override;
    RESULT setAllowDragRepeatAxis(bool on) override;
    RESULT backgroundColor(std::string& color) override;
    RESULT setBackgroundColor(const std::string& color) override;
    RESULT drawShadow(bool&) override { return RESULT_OK; }
    RESULT setDrawShadow(bool) override { return RESULT_OK; }
    RESULT borderStyle(int&, unsigned int&) override { return RESULT_OK; }
    RESULT setBorderStyle(int, unsigned int) override { return RESULT_OK; }
    RESULT dpi(int& out) override;
    RESULT setDPI(int dpi) override;
    RESULT bindDefine(data::Record& out) override;
    RESULT autoResize(bool& out) override;
    RESULT setAutoResize(bool on) override;
    RESULT borderColor(std::string& color) override;
    RESULT setBorderColor(const std::string& color) override;
    RESULT alternateColor(std::string& first, std::string& second) override;
    RESULT setAlternateColor(const std::string& first, const std::string& second) override;
    RESULT folderStyle(int& style, std::string& color) override;
    RESULT setFolderStyle(int style, const std::string& color) override;
    RESULT fieldCheckable(bool& out) override;
    RESULT setFieldCheckable(bool on) override;
    RESULT autoHighLightSize(bool& out) override;
    RESULT setAutoHighLightSize(bool on) override;
    RESULT formatDefine(std::wstring& url) override;
    RESULT setFormatDefine(const std::wstring& url) override;
    RESULT supportClearField(bool& out) override;
    RESULT setSupportClearField(bool on) override;
    RESULT headCellCount(int& out) override;
    RESULT setHeadCellCount(int count) override;
    RESULT scrollSpace(int& out) override;
    RESULT setScrollSpace(int space) override;
    RESULT supportKeyboard(bool& out) override;
    RESULT setSupportKeyboard(bool on) override;
    RESULT languageContextName(std::string& out) override;
    RESULT setLanguageContextName(const std::string& name) override;
    RESULT autoEnterNextEditor(bool& out) override;
    RESULT setAutoEnterNextEditor(bool on) override;
    RESULT supportSaveStatus(bool& out) override;
    RESULT setSupportSaveStatus(bool on) override;

    bool installPopupMenuBlock(IComponent* block) override;
    bool uninstallPopupMenuBlock() override;

    RESULT reservedQuad(int, float, float, bool) override { return RESULT_OK; }
    // The axis sizes ("vert", "defaultsize", "defaultrepeatsize", "sizes", "repeatsize").
    RESULT setSizes(const data::Record& sizes) override;
    RESULT sizes(data::Record& out) override;
    RESULT reservedRefTripleA(data::Record&, data::Record&, data::Record&) override {
        return RESULT_OK;
    }
    RESULT reservedPair(int, int) override { return RESULT_OK; }
    RESULT reservedActionA() override { return RESULT_OK; }
    RESULT reservedActionB() override { return RESULT_OK; }
    RESULT reservedRefFlagA(data::Record&, bool) override { return RESULT_OK; }
    RESULT reservedRefFlagB(data::Record&, bool) override { return RESULT_OK; }
    RESULT reservedActionC() override { return RESULT_OK; }
    RESULT reservedQuadInt(int, int, int, int) override { return RESULT_OK; }
    RESULT reservedPairFlag(int, int, bool) override { return RESULT_OK; }
    RESULT reservedRefPair(data::Record&, data::Record&) override { return RESULT_OK; }
    RESULT checkedFields(data::Record& out) override;
    RESULT selectedKeys(std::vector<std::string>& out) override;
    RESULT selectionRecord(data::Record& out) override;
    RESULT setFieldCheckStates(const data::Record& states) override;
    RESULT fieldCheckStates(data::Record& out) override;
    RESULT setCellStyle(int number, const data::Record& style) override;
    RESULT clearValueStyles() override;
    RESULT setValueStyle(const std::string& key, const std::wstring& field, int number) override;
    RESULT showWaitText(const std::wstring& text) override;
    RESULT isWaiting(bool& out) override;
    RESULT endWait() override;
    RESULT viewSize(float& width, float& height) override;
    RESULT repaint() override;
    RESULT reservedRef(data::Record&) override { return RESULT_OK; }
    // The sizes under "sizes" (the first of its own "sizes" list skipped): 3 when sizes were
    // applied, 0 when the record holds none or nothing changed.
    RESULT loadSizes(const data::Record& from) override;
    RESULT saveSizes(data::Record& into) override;
    RESULT reservedRefTripleB(data::Record&, data::Record&, data::Record&) override {
        return RESULT_OK;
    }

protected:
    GGrid* grid() const;
    // A run-later item with the code, on this component.
    void queue(int code);
    // The grid follows the DB view; null unbinds it.
    void bindDBView(IComponent* dbView);

    PopupMenuSlot popupMenu_;
    DataViewSlot dataView_;
    kit::PlugTable plugs_;
    data::Record bindDefine_;
    std::wstring formatDefine_;
    std::string gridColor_ = "120,120,120";
    std::string borderColor_;
    std::string alternate1_;
    std::string alternate2_;
    std::string background_;
    double repeatCellSize_ = 0;
    int horiLock_ = 0;
    int vertLock_ = 0;
    int selectMode_ = 0;
    int dpi_ = 0;
    int scrollSpace_ = 0;
    bool headHorizontal_ = true;
    bool headVertical_ = false;
    bool horiRepeat_ = false;
    bool dragAxisOnlyHeader_ = false;
    bool supportHighlight_ = true;
    bool allowDragRepeatAxis_ = false;
    bool autoResize_ = false;
    bool autoHighLightSize_ = false;
    bool supportSaveStatus_ = false;
};

}  // namespace kiv::grid3
