#pragma once
// A sheet component that journals every call of kiv.grid3.ISheet and of the widget interfaces
// it derives from with its arguments (probejournal.h) and answers 3, or true for the plug and
// focus group operations, leaving outputs as they came. It has no widget and is declared on
// the sheet component's own rows.

#include <list>
#include <string>
#include <vector>

#include "kiv.grid3/isheet.h"
#include "kiv/kit/accessors.h"
#include "probejournal.h"

namespace grid3test {

class SheetProbe : public kiv::kit::PropertiesByName<kiv::grid3::ISheet> {
public:
    using CellHandle = kiv::grid3::CellHandle;
    using PartHandle = kiv::grid3::PartHandle;

    SheetProbe(kiv::MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~SheetProbe() override { runtimeData().release(); }

    RESULT journal(std::vector<std::string>& out) {
        out = journal_.lines();
        return kiv::RESULT_OK;
    }

    // kiv::IComponent
    void onParentChanged() override {}
    uint64_t owner() const override { return 0; }
    IComponent* getPlug(const std::string&) override { return nullptr; }
    bool getPlugs(const std::string&, std::vector<IComponent*>&) override { return false; }
    bool installPlugToSlot(const std::string&, IComponent*) override { return false; }
    void uninstallPlugFromSlot(const std::string&, IComponent*) override {}
    bool isReady() override { return true; }
    RESULT onRunLater(const std::list<kiv::data::Variant>&) override { return kiv::RESULT_OK; }
    RESULT write(kiv::data::Record&) override { return kiv::RESULT_OK; }
    RESULT read(const kiv::data::Record&) override { return kiv::RESULT_OK; }
    void onInstallPlug(const std::string&, IComponent*) override {}
    void onUninstallPlug(const std::string&, IComponent*) override {}

    // kiv::gui::IWidget
    IComponent* designUiComponent() override { return nullptr; }
    RESULT setId(const std::string& a0) override { return note("setId", a0); }
    RESULT id(std::string& a0) override { return note("id", a0); }
    RESULT setLabel(const std::wstring& a0) override { return note("setLabel", a0); }
    RESULT label(std::wstring& a0) override { return note("label", a0); }
    RESULT setIconId(const std::string& a0) override { return note("setIconId", a0); }
    RESULT iconId(std::string& a0) override { return note("iconId", a0); }
    RESULT setToolTip(const std::wstring& a0) override { return note("setToolTip", a0); }
    RESULT toolTip(std::wstring& a0) override { return note("toolTip", a0); }
    RESULT setEnabled(bool a0) override { return note("setEnabled", a0); }
    RESULT isEnabled(bool& a0) override { return note("isEnabled", a0); }
    RESULT setVisible(bool a0) override { return note("setVisible", a0); }
    RESULT isVisible(bool& a0) override { return note("isVisible", a0); }
    RESULT setRecord(const kiv::data::Record& a0) override { return note("setRecord", a0); }
    RESULT record(kiv::data::Record& a0) override { return note("record", a0); }
    RESULT actionHandle(unsigned long long& a0) override { return note("actionHandle", a0); }
    RESULT setAcceptDrops(bool a0) override { return note("setAcceptDrops", a0); }
    RESULT acceptDrops(bool& a0) override { return note("acceptDrops", a0); }
    RESULT hasFocus(bool& a0) override { return note("hasFocus", a0); }
    RESULT frameSize(int& a0, int& a1) override { return note("frameSize", a0, a1); }
    RESULT size(int& a0, int& a1) override { return note("size", a0, a1); }
    RESULT frameGeometry(int& a0, int& a1, int& a2, int& a3) override {
        return note("frameGeometry", a0, a1, a2, a3);
    }
    RESULT setGeometry(int a0, int a1, int a2, int a3) override {
        return note("setGeometry", a0, a1, a2, a3);
    }
    RESULT geometry(int& a0, int& a1, int& a2, int& a3) override {
        return note("geometry", a0, a1, a2, a3);
    }
    RESULT setMinSize(int a0, int a1) override { return note("setMinSize", a0, a1); }
    RESULT minSize(int& a0, int& a1) override { return note("minSize", a0, a1); }
    RESULT setMaxSize(int a0, int a1) override { return note("setMaxSize", a0, a1); }
    RESULT maxSize(int& a0, int& a1) override { return note("maxSize", a0, a1); }
    RESULT isFullScreen(bool& a0) override { return note("isFullScreen", a0); }
    RESULT width(int& a0) override { return note("width", a0); }
    RESULT height(int& a0) override { return note("height", a0); }
    RESULT setSizeHint(int a0, int a1) override { return note("setSizeHint", a0, a1); }
    RESULT sizeHint(int& a0, int& a1) override { return note("sizeHint", a0, a1); }
    RESULT setMinimumSizeHint(int a0, int a1) override {
        return note("setMinimumSizeHint", a0, a1);
    }
    RESULT minimumSizeHint(int& a0, int& a1) override { return note("minimumSizeHint", a0, a1); }
    RESULT setStyleSheet(const std::string& a0) override { return note("setStyleSheet", a0); }
    RESULT styleSheet(std::string& a0) override { return note("styleSheet", a0); }
    RESULT setFont(IComponent* a0) override { return note("setFont", a0); }
    RESULT setLayout(IComponent* a0) override { return note("setLayout", a0); }
    RESULT setSizePolicy(int a0, int a1, unsigned int a2, unsigned int a3) override {
        return note("setSizePolicy", a0, a1, a2, a3);
    }
    RESULT sizePolicy(int& a0, int& a1, unsigned int& a2, unsigned int& a3) override {
        return note("sizePolicy", a0, a1, a2, a3);
    }
    RESULT create(IComponent* a0) override { return note("create", a0); }
    RESULT ownsAction(const kiv::Feature& a0) override { return note("ownsAction", a0); }
    RESULT setActionFeature(const kiv::Feature& a0) override {
        return note("setActionFeature", a0);
    }
    RESULT addChild(const kiv::Feature& a0) override { return note("addChild", a0); }
    RESULT startTimer(int a0, int& a1) override { return note("startTimer", a0, a1); }
    RESULT killTimer(int a0) override { return note("killTimer", a0); }
    RESULT move(int a0, int a1) override { return note("move", a0, a1); }
    RESULT update() override { return note("update"); }
    RESULT updateGeometry() override { return note("updateGeometry"); }
    RESULT resize(int a0, int a1) override { return note("resize", a0, a1); }
    RESULT setFocus() override { return note("setFocus"); }
    RESULT show() override { return note("show"); }
    RESULT showFullScreen() override { return note("showFullScreen"); }
    RESULT showMaximized() override { return note("showMaximized"); }
    RESULT showMinimized() override { return note("showMinimized"); }
    RESULT showNormal() override { return note("showNormal"); }
    RESULT hide() override { return note("hide"); }
    RESULT createWidget(IComponent* a0) override { return note("createWidget", a0); }
    RESULT stackUnder(IComponent* a0) override { return note("stackUnder", a0); }
    RESULT setMask(int a0, int a1, int a2, int a3) override {
        return note("setMask", a0, a1, a2, a3);
    }
    RESULT clearMask() override { return note("clearMask"); }
    RESULT setMouseFocus() override { return note("setMouseFocus"); }
    RESULT renderToImage(int a0, int a1, const kiv::data::Record& a2, IComponent*& a3) override {
        return note("renderToImage", a0, a1, a2, a3);
    }
    RESULT createForUiDesign(int a0, int a1, const kiv::data::Record& a2, bool a3, int a4,
                             IComponent*& a5, bool& a6) override {
        return note("createForUiDesign", a0, a1, a2, a3, a4, a5, a6);
    }

    // kiv::gui::IFocusWidget
    bool setFocusGroup(IComponent* a0) override {
        note("setFocusGroup", a0);
        return true;
    }
    bool clearFocusGroup() override {
        note("clearFocusGroup");
        return true;
    }
    RESULT focusNotify() override { return note("focusNotify"); }
    RESULT focusNotifyAlt() override { return note("focusNotifyAlt"); }

    // kiv::grid3::ISheet
    RESULT dragAxisOnlyHeader(bool& a0) override { return note("dragAxisOnlyHeader", a0); }
    RESULT setDragAxisOnlyHeader(bool a0) override { return note("setDragAxisOnlyHeader", a0); }
    RESULT head(bool& a0, bool& a1) override { return note("head", a0, a1); }
    RESULT setHead(bool a0, bool a1) override { return note("setHead", a0, a1); }
    RESULT antialias(bool& a0) override { return note("antialias", a0); }
    RESULT setAntialias(bool a0) override { return note("setAntialias", a0); }
    RESULT horiLock(int& a0) override { return note("horiLock", a0); }
    RESULT setHoriLock(int a0) override { return note("setHoriLock", a0); }
    RESULT vertLock(int& a0) override { return note("vertLock", a0); }
    RESULT setVertLock(int a0) override { return note("setVertLock", a0); }
    RESULT gridLine(bool& a0, bool& a1) override { return note("gridLine", a0, a1); }
    RESULT setGridLine(bool a0, bool a1) override { return note("setGridLine", a0, a1); }
    RESULT gridColor(std::string& a0) override { return note("gridColor", a0); }
    RESULT setGridColor(const std::string& a0) override { return note("setGridColor", a0); }
    RESULT backgroundColor(std::string& a0) override { return note("backgroundColor", a0); }
    RESULT setBackgroundColor(const std::string& a0) override {
        return note("setBackgroundColor", a0);
    }
    RESULT dpi(int& a0) override { return note("dpi", a0); }
    RESULT setDPI(int a0) override { return note("setDPI", a0); }
    RESULT scale(double& a0) override { return note("scale", a0); }
    RESULT setScale(double a0) override { return note("setScale", a0); }
    RESULT borderColor(std::string& a0) override { return note("borderColor", a0); }
    RESULT setBorderColor(const std::string& a0) override { return note("setBorderColor", a0); }
    RESULT alternateColor(std::string& a0, std::string& a1) override {
        return note("alternateColor", a0, a1);
    }
    RESULT setAlternateColor(const std::string& a0, const std::string& a1) override {
        return note("setAlternateColor", a0, a1);
    }
    RESULT pageMode(bool& a0) override { return note("pageMode", a0); }
    RESULT setPageMode(bool a0) override { return note("setPageMode", a0); }
    RESULT pageSize(double& a0, double& a1) override { return note("pageSize", a0, a1); }
    RESULT setPageSize(double a0, double a1) override { return note("setPageSize", a0, a1); }
    RESULT margin(double& a0, double& a1, double& a2, double& a3) override {
        return note("margin", a0, a1, a2, a3);
    }
    RESULT setMargin(double a0, double a1, double a2, double a3) override {
        return note("setMargin", a0, a1, a2, a3);
    }
    RESULT editMode(int& a0) override { return note("editMode", a0); }
    RESULT setEditMode(int a0) override { return note("setEditMode", a0); }
    RESULT showBlocks(bool& a0) override { return note("showBlocks", a0); }
    RESULT setShowBlocks(bool a0) override { return note("setShowBlocks", a0); }
    RESULT mouseWheelZoom(bool& a0) override { return note("mouseWheelZoom", a0); }
    RESULT setMouseWheelZoom(bool a0) override { return note("setMouseWheelZoom", a0); }
    RESULT defaultCellSize(double& a0, double& a1) override {
        return note("defaultCellSize", a0, a1);
    }
    RESULT setDefaultCellSize(double a0, double a1) override {
        return note("setDefaultCellSize", a0, a1);
    }
    RESULT formatDefine(std::wstring& a0) override { return note("formatDefine", a0); }
    RESULT setFormatDefine(const std::wstring& a0) override { return note("setFormatDefine", a0); }
    RESULT scrollBar(bool& a0, bool& a1) override { return note("scrollBar", a0, a1); }
    RESULT setScrollBar(bool a0, bool a1) override { return note("setScrollBar", a0, a1); }
    RESULT supportKeyboard(bool& a0) override { return note("supportKeyboard", a0); }
    RESULT setSupportKeyboard(bool a0) override { return note("setSupportKeyboard", a0); }
    RESULT scrollSpace(int& a0) override { return note("scrollSpace", a0); }
    RESULT setScrollSpace(int a0) override { return note("setScrollSpace", a0); }
    bool installDataView(IComponent* a0) override {
        note("installDataView", a0);
        return true;
    }
    bool installSheetContext(IComponent* a0) override {
        note("installSheetContext", a0);
        return true;
    }
    bool uninstallDataView(IComponent* a0) override {
        note("uninstallDataView", a0);
        return true;
    }
    bool uninstallSheetContext(IComponent* a0) override {
        note("uninstallSheetContext", a0);
        return true;
    }
    RESULT setColumnWidth(int a0, float a1) override { return note("setColumnWidth", a0, a1); }
    RESULT setRowHeight(int a0, float a1) override { return note("setRowHeight", a0, a1); }
    RESULT clear() override { return note("clear"); }
    RESULT reservedOperation1() override { return note("reservedOperation1"); }
    RESULT createCell(int a0, int a1, int a2, int a3, CellHandle& a4) override {
        return note("createCell", a0, a1, a2, a3, a4);
    }
    RESULT cellAt(int a0, int a1, int a2, int a3, CellHandle& a4) override {
        return note("cellAt", a0, a1, a2, a3, a4);
    }
    RESULT removeCellAt(int a0, int a1) override { return note("removeCellAt", a0, a1); }
    RESULT reservedOperation2(int a0, int a1, int a2, int a3, CellHandle& a4) override {
        return note("reservedOperation2", a0, a1, a2, a3, a4);
    }
    RESULT setCellSpan(CellHandle a0, int a1, int a2) override {
        return note("setCellSpan", a0, a1, a2);
    }
    RESULT setCellFillColor(CellHandle a0, unsigned int a1) override {
        return note("setCellFillColor", a0, a1);
    }
    RESULT reservedOperation3(CellHandle a0, float a1, float a2, float a3, float a4) override {
        return note("reservedOperation3", a0, a1, a2, a3, a4);
    }
    RESULT setCellBorder(CellHandle a0, float a1, unsigned int a2, int a3) override {
        return note("setCellBorder", a0, a1, a2, a3);
    }
    RESULT setCellLeftBorder(CellHandle a0, float a1, unsigned int a2, int a3) override {
        return note("setCellLeftBorder", a0, a1, a2, a3);
    }
    RESULT setCellRightBorder(CellHandle a0, float a1, unsigned int a2, int a3) override {
        return note("setCellRightBorder", a0, a1, a2, a3);
    }
    RESULT setCellTopBorder(CellHandle a0, float a1, unsigned int a2, int a3) override {
        return note("setCellTopBorder", a0, a1, a2, a3);
    }
    RESULT setCellBottomBorder(CellHandle a0, float a1, unsigned int a2, int a3) override {
        return note("setCellBottomBorder", a0, a1, a2, a3);
    }
    RESULT setCellAlignment(CellHandle a0, int a1) override {
        return note("setCellAlignment", a0, a1);
    }
    RESULT setCellFont(CellHandle a0, const std::wstring& a1, float a2, unsigned int a3, bool a4,
                       bool a5, bool a6) override {
        return note("setCellFont", a0, a1, a2, a3, a4, a5, a6);
    }
    RESULT cellToRecord(CellHandle a0, kiv::data::Record& a1) override {
        return note("cellToRecord", a0, a1);
    }
    RESULT cellFromRecord(CellHandle a0, const kiv::data::Record& a1) override {
        return note("cellFromRecord", a0, a1);
    }
    RESULT addTextPart(CellHandle a0, const std::wstring& a1, int a2, PartHandle& a3) override {
        return note("addTextPart", a0, a1, a2, a3);
    }
    RESULT addNamedTextPart(CellHandle a0, const std::string& a1, const std::wstring& a2, int a3,
                            PartHandle& a4) override {
        return note("addNamedTextPart", a0, a1, a2, a3, a4);
    }
    RESULT setNamedText(const std::string& a0, const std::wstring& a1) override {
        return note("setNamedText", a0, a1);
    }
    RESULT addCheckBoxPart(CellHandle a0, const std::wstring& a1, float a2, float a3,
                           PartHandle& a4) override {
        return note("addCheckBoxPart", a0, a1, a2, a3, a4);
    }
    RESULT addImagePart(CellHandle a0, const std::wstring& a1, float a2, float a3, int a4,
                        PartHandle& a5) override {
        return note("addImagePart", a0, a1, a2, a3, a4, a5);
    }
    RESULT addRichTextPart(CellHandle a0, const std::wstring& a1, int a2, PartHandle& a3) override {
        return note("addRichTextPart", a0, a1, a2, a3);
    }
    RESULT addFieldPart(CellHandle a0, const std::string& a1, const std::wstring& a2,
                        const std::wstring& a3, int a4, PartHandle& a5) override {
        return note("addFieldPart", a0, a1, a2, a3, a4, a5);
    }
    RESULT addReferencePart(CellHandle a0, const std::wstring& a1, int a2,
                            PartHandle& a3) override {
        return note("addReferencePart", a0, a1, a2, a3);
    }
    RESULT partAt(CellHandle a0, int a1, PartHandle& a2) override {
        return note("partAt", a0, a1, a2);
    }
    RESULT setPartFont(PartHandle a0, const std::wstring& a1, float a2, unsigned int a3, bool a4,
                       bool a5, bool a6) override {
        return note("setPartFont", a0, a1, a2, a3, a4, a5, a6);
    }
    RESULT setPartRightBottomMargin(PartHandle a0, float a1, float a2) override {
        return note("setPartRightBottomMargin", a0, a1, a2);
    }
    RESULT setPartAlignment(PartHandle a0, int a1) override {
        return note("setPartAlignment", a0, a1);
    }
    RESULT setPartSizePolicy(PartHandle a0, int a1) override {
        return note("setPartSizePolicy", a0, a1);
    }
    RESULT removePart(CellHandle a0, int a1) override { return note("removePart", a0, a1); }
    RESULT clearParts(CellHandle a0) override { return note("clearParts", a0); }
    RESULT partToRecord(CellHandle a0, int a1, kiv::data::Record& a2) override {
        return note("partToRecord", a0, a1, a2);
    }
    RESULT partFromRecord(CellHandle a0, int a1, const kiv::data::Record& a2) override {
        return note("partFromRecord", a0, a1, a2);
    }
    RESULT setPartMinimumSize(PartHandle a0, float a1, float a2) override {
        return note("setPartMinimumSize", a0, a1, a2);
    }
    RESULT setPartEditor(PartHandle a0, const std::wstring& a1,
                         const kiv::data::Record& a2) override {
        return note("setPartEditor", a0, a1, a2);
    }
    RESULT selection(int& a0, int& a1, int& a2, int& a3, int& a4, int& a5) override {
        return note("selection", a0, a1, a2, a3, a4, a5);
    }
    RESULT cellsInRange(int a0, int a1, int a2, int a3,
                        std::vector<unsigned long long>& a4) override {
        return note("cellsInRange", a0, a1, a2, a3, a4);
    }
    RESULT setSelection(int a0, int a1, int a2, int a3) override {
        return note("setSelection", a0, a1, a2, a3);
    }
    RESULT createBlock(int a0, int a1, int a2, int a3, const std::string& a4,
                       const kiv::data::Record& a5) override {
        return note("createBlock", a0, a1, a2, a3, a4, a5);
    }
    RESULT removeBlock(const std::string& a0) override { return note("removeBlock", a0); }
    RESULT renameBlock(const std::string& a0, const std::string& a1) override {
        return note("renameBlock", a0, a1);
    }
    RESULT setBlockRecord(const std::string& a0, const kiv::data::Record& a1) override {
        return note("setBlockRecord", a0, a1);
    }
    RESULT blockRecord(const std::string& a0, kiv::data::Record& a1) override {
        return note("blockRecord", a0, a1);
    }
    RESULT selectBlock(const std::string& a0) override { return note("selectBlock", a0); }
    RESULT blockCount(int& a0) override { return note("blockCount", a0); }
    RESULT blockName(int a0, std::string& a1) override { return note("blockName", a0, a1); }
    RESULT blockIndex(const std::string& a0, int& a1) override {
        return note("blockIndex", a0, a1);
    }
    RESULT clearBlocks() override { return note("clearBlocks"); }
    RESULT reservedOperation4(kiv::data::Record& a0) override {
        return note("reservedOperation4", a0);
    }
    RESULT reservedOperation5(kiv::data::Record& a0) override {
        return note("reservedOperation5", a0);
    }
    RESULT writeSheet(kiv::data::Record& a0) override { return note("writeSheet", a0); }
    RESULT readSheet(const kiv::data::Record& a0) override { return note("readSheet", a0); }
    RESULT reservedOperation6(kiv::data::Record& a0) override {
        return note("reservedOperation6", a0);
    }
    RESULT buildFromDefine(const kiv::data::Record& a0) override {
        return note("buildFromDefine", a0);
    }
    RESULT reservedOperation7(int a0, int a1, kiv::data::Record& a2, kiv::data::Record& a3,
                              kiv::data::Record& a4) override {
        return note("reservedOperation7", a0, a1, a2, a3, a4);
    }
    RESULT hoverPosition(int& a0, int& a1) override { return note("hoverPosition", a0, a1); }
    RESULT reservedOperation8() override { return note("reservedOperation8"); }
    RESULT reservedOperation9(kiv::data::Record& a0, kiv::data::Record& a1, int a2) override {
        return note("reservedOperation9", a0, a1, a2);
    }
    RESULT columnSizes(std::vector<int>& a0, std::vector<float>& a1) override {
        return note("columnSizes", a0, a1);
    }
    RESULT setColumnSizes(const std::vector<int>& a0, const std::vector<float>& a1) override {
        return note("setColumnSizes", a0, a1);
    }
    RESULT rowSizes(std::vector<int>& a0, std::vector<float>& a1) override {
        return note("rowSizes", a0, a1);
    }
    RESULT setRowSizes(const std::vector<int>& a0, const std::vector<float>& a1) override {
        return note("setRowSizes", a0, a1);
    }
    RESULT viewSize(float& a0, float& a1) override { return note("viewSize", a0, a1); }
    RESULT clearSelection() override { return note("clearSelection"); }
    RESULT isEmpty() override { return note("isEmpty"); }
    RESULT print() override { return note("print"); }
    RESULT onDataViewCursorChange(const std::string& a0) override {
        return note("onDataViewCursorChange", a0);
    }
    RESULT onDataViewRedraw() override { return note("onDataViewRedraw"); }
    RESULT onDataViewRegen() override { return note("onDataViewRegen"); }
    RESULT onDataViewValid() override { return note("onDataViewValid"); }
    RESULT onDataViewInvalid() override { return note("onDataViewInvalid"); }

private:
    template <class... Args>
    RESULT note(const char* operation, const Args&... args) {
        journal_.add(operation, args...);
        return kiv::RESULT_OK;
    }

    ProbeJournal journal_;
};

}  // namespace grid3test
