#pragma once
// A print component that journals every call of kiv.grid3.IPrint with its arguments
// (probejournal.h) and answers 3, or true for the plug operations, leaving outputs as they
// came. It is declared on the print component's own rows.

#include <list>
#include <string>
#include <vector>

#include "kiv.grid3/iprint.h"
#include "kiv/kit/accessors.h"
#include "probejournal.h"

namespace grid3test {

class PrintProbe : public kiv::kit::PropertiesByName<kiv::grid3::IPrint> {
public:
    using CellHandle = kiv::grid3::CellHandle;
    using PartHandle = kiv::grid3::PartHandle;

    PrintProbe(kiv::MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~PrintProbe() override { runtimeData().release(); }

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

    // kiv::grid3::IPrint
    RESULT head(bool& a0, bool& a1) override { return note("head", a0, a1); }
    RESULT setHead(bool a0, bool a1) override { return note("setHead", a0, a1); }
    RESULT antialias(bool& a0) override { return note("antialias", a0); }
    RESULT setAntialias(bool a0) override { return note("setAntialias", a0); }
    RESULT horiLock(unsigned int& a0) override { return note("horiLock", a0); }
    RESULT setHoriLock(unsigned int a0) override { return note("setHoriLock", a0); }
    RESULT vertLock(unsigned int& a0) override { return note("vertLock", a0); }
    RESULT setVertLock(unsigned int a0) override { return note("setVertLock", a0); }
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
    RESULT defaultCellSize(double& a0, double& a1) override {
        return note("defaultCellSize", a0, a1);
    }
    RESULT setDefaultCellSize(double a0, double a1) override {
        return note("setDefaultCellSize", a0, a1);
    }
    RESULT format(std::string& a0) override { return note("format", a0); }
    RESULT setFormat(const std::string& a0) override { return note("setFormat", a0); }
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
    bool uninstallSheetContext() override {
        note("uninstallSheetContext");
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
    RESULT addCheckBoxPart(CellHandle a0, const std::wstring& a1, float a2, float a3,
                           PartHandle& a4) override {
        return note("addCheckBoxPart", a0, a1, a2, a3, a4);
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
