#pragma once
// RecordViewImpl: the record view component. It shows a record (through the grid's local
// record source) as a grid or tree in a GridWidget; refreshes are queued as run-later codes
// on itself and run once per burst, and a moved cursor sends the data views' AfterSelect.

#include <list>
#include <string>
#include <vector>

#include "kiv.grid3/view/gridwidget.h"
#include "kiv.grid3/irecordview.h"
#include "kiv.gui/container/focuswidgetcomponent.h"

namespace kiv {
class MetaObject;
}

namespace G3 {
class RecordDataSource;
}

namespace kiv::grid3 {

class RecordViewImpl : public gui::FocusWidgetComponent<IRecordView, G3::GridWidget> {
public:
    // The run-later codes of the record view.
    enum RunLater { Reload = 1, FullRefresh = 2, Rebuild = 3, Reflatten = 4, Tooltip = 5,
                    FollowCursor = 6, AfterSelect = 7 };

    RecordViewImpl(MetaObject* meta, IComponent* parent);
    ~RecordViewImpl() override;

    // kiv::IComponent
    RESULT onRunLater(const std::list<data::Variant>& items) override;
    // kiv::gui::IWidget
    RESULT createWidget(IComponent* parent) override;
    RESULT setRecord(const data::Record& record) override {
        return gui::FocusWidgetComponent<IRecordView, G3::GridWidget>::setRecord(record);
    }
    RESULT record(data::Record& out) override {
        return gui::FocusWidgetComponent<IRecordView, G3::GridWidget>::record(out);
    }
    RESULT setMouseFocus() override;
    // In-cell editing ended keeping or dropping the value.
    RESULT endEdit();
    RESULT cancelEdit();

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
    RESULT stretchLastHoriCell(bool&) override { return RESULT_OK; }
    RESULT setStretchLastHoriCell(bool) override { return RESULT_OK; }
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
    RESULT setBindDefine(const data::Record& define) override;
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
    RESULT setSizes(const data::Record&) override { return RESULT_OK; }
    RESULT sizes(data::Record&) override { return RESULT_OK; }
    RESULT reservedRefTripleA(data::Record&, data::Record&, data::Record&) override {
        return RESULT_OK;
    }
    RESULT testExpanded(const std::string&) override { return RESULT_OK; }
    RESULT scrollToField(const std::string& key) override;
    RESULT scrollToCell(const std::string& field, const std::string& key) override;
    RESULT reservedPair(int, int) override { return RESULT_OK; }
    RESULT reservedActionA() override { return RESULT_OK; }
    RESULT reservedActionB() override { return RESULT_OK; }
    RESULT relayout(bool unused) override;
    RESULT reservedRefFlagA(data::Record&, bool) override { return RESULT_OK; }
    RESULT setCursor(const std::string& key, bool unused) override;
    RESULT reservedRefFlagB(data::Record&, bool) override { return RESULT_OK; }
    RESULT reservedActionC() override { return RESULT_OK; }
    RESULT clearRecord() override;
    RESULT reservedQuadInt(int, int, int, int) override { return RESULT_OK; }
    RESULT reservedPairFlag(int, int, bool) override { return RESULT_OK; }
    RESULT expandNode(const std::string& key) override;
    RESULT expandToLevel(int level) override;
    RESULT collapseNode(const std::string& key) override;
    RESULT collapseToLevel(int level) override;
    RESULT reservedRefPair(data::Record&, data::Record&) override { return RESULT_OK; }
    RESULT checkedFields(data::Record& out) override;
    RESULT selectedKeys(std::vector<std::string>& out) override;
    RESULT selectionRecord(data::Record& out) override;
    RESULT setFieldCheckStates(const data::Record& states) override;
    RESULT fieldCheckStates(data::Record& out) override;
    RESULT setCellStyle(int number, const data::Record& style) override;
    RESULT clearValueStyles() override;
    RESULT setValueStyle(const std::string& key, const std::wstring& field, int number) override;
    RESULT reloadTree() override;
    RESULT showWaitText(const std::wstring& text) override;
    RESULT isWaiting(bool& out) override;
    RESULT endWait() override;
    RESULT viewSize(float& width, float& height) override;
    RESULT refresh() override;
    RESULT updateTree() override;
    RESULT reload() override;
    RESULT rebuild() override;
    RESULT clear() override;
    RESULT repaint() override;
    RESULT reservedRef(data::Record&) override { return RESULT_OK; }
    RESULT reservedRefTripleB(data::Record&, data::Record&, data::Record&) override {
        return RESULT_OK;
    }
    RESULT loadSizes(const data::Record&) override { return RESULT_NONE; }
    RESULT saveSizes(data::Record&) override { return RESULT_OK; }

    // kiv::grid3::IRecordView
    RESULT fieldTooltip(bool& out) override;
    RESULT setFieldTooltip(bool on) override;
    RESULT importLevel(int& out) override;
    RESULT setImportLevel(int level) override;
    RESULT setRecord(const data::Record& record, bool includeRoot) override;
    RESULT record(data::RecordRef& out) override;
    RESULT tree(BTree& out) override;
    RESULT selectedNode(BTree& out) override;
    RESULT setCurrentKey(const std::string& key) override;

    // The number of reload-type passes run so far (one per burst).
    int reloadPasses() const { return reloadPasses_; }

private:
    GGrid* grid() const;
    G3::RecordDataSource* source() const;
    void queue(int code);
    // Expand or collapse on the shown tree, then code 4.
    RESULT changeFolding(const std::string& key, bool expand);
    RESULT changeLevel(int level, bool expand);
    // The cursor read back from the data source and followed.
    void followCursor();

    IComponent* popupMenuBlock_ = nullptr;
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
    int importLevel_ = -1;
    bool headHorizontal_ = true;
    bool headVertical_ = false;
    bool horiRepeat_ = false;
    bool dragAxisOnlyHeader_ = false;
    bool supportHighlight_ = true;
    bool allowDragRepeatAxis_ = false;
    bool autoResize_ = false;
    bool autoHighLightSize_ = false;
    bool supportSaveStatus_ = false;
    int reloadPasses_ = 0;
};

}  // namespace kiv::grid3
