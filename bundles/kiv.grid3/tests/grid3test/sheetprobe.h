/*
 * Records calls made through the sheet interface. The shared layers below handle what the sheet
 * has in common with the grid base and the print component, and this class adds the sheet's own
 * operations in the same way, by passing name and arguments to note. No sheet state is kept, so a
 * setter never influences the matching getter.
 */
#pragma once
// The probe of kiv.grid3.ISheet (widgetprobe.h), declared on the sheet component's own rows.

#include "kiv.grid3/isheet.h"
#include "sharedprobes.h"
#include "widgetprobe.h"

namespace grid3test {

// The layers apply from the inside out: WidgetProbe implements ISheet's base part, and each
// wrapper overrides more of it. ViewPropertiesProbe fits here because the sheet's locks are int.
class SheetProbe : public SheetOperationsProbe<
                       ViewPropertiesProbe<GridPropertiesProbe<WidgetProbe<kiv::grid3::ISheet>>>> {
public:
    using CellHandle = kiv::grid3::CellHandle;
    using PartHandle = kiv::grid3::PartHandle;
    using SheetOperationsProbe::SheetOperationsProbe;

    RESULT editMode(int& a0) override { return this->note("editMode", a0); }
    RESULT setEditMode(int a0) override { return this->note("setEditMode", a0); }
    RESULT showBlocks(bool& a0) override { return this->note("showBlocks", a0); }
    RESULT setShowBlocks(bool a0) override { return this->note("setShowBlocks", a0); }
    RESULT mouseWheelZoom(bool& a0) override { return this->note("mouseWheelZoom", a0); }
    RESULT setMouseWheelZoom(bool a0) override { return this->note("setMouseWheelZoom", a0); }
    RESULT scrollBar(bool& a0, bool& a1) override { return this->note("scrollBar", a0, a1); }
    RESULT setScrollBar(bool a0, bool a1) override { return this->note("setScrollBar", a0, a1); }
    // Takes the component to remove, unlike the print version, and answers true even for null.
    bool uninstallSheetContext(IComponent* a0) override {
        this->note("uninstallSheetContext", a0);
        return true;
    }
    RESULT setPartSizePolicy(PartHandle a0, int a1) override {
        return this->note("setPartSizePolicy", a0, a1);
    }
    RESULT setPartEditor(PartHandle a0, const std::wstring& a1,
                         const kiv::data::Record& a2) override {
        return this->note("setPartEditor", a0, a1, a2);
    }
    // All six references are written as the caller left them, so they need values before the call.
    RESULT selection(int& a0, int& a1, int& a2, int& a3, int& a4, int& a5) override {
        return this->note("selection", a0, a1, a2, a3, a4, a5);
    }
    RESULT cellsInRange(int a0, int a1, int a2, int a3,
                        std::vector<unsigned long long>& a4) override {
        // A list prints in brackets with spaces between its items; an empty one is "[]".
        return this->note("cellsInRange", a0, a1, a2, a3, a4);
    }
    RESULT setSelection(int a0, int a1, int a2, int a3) override {
        return this->note("setSelection", a0, a1, a2, a3);
    }
    RESULT hoverPosition(int& a0, int& a1) override { return this->note("hoverPosition", a0, a1); }
    RESULT reservedOperation8() override { return this->note("reservedOperation8"); }
    RESULT reservedOperation9(kiv::data::Record& a0, kiv::data::Record& a1, int a2) override {
        return this->note("reservedOperation9", a0, a1, a2);
    }
    RESULT columnSizes(std::vector<int>& a0, std::vector<float>& a1) override {
        return this->note("columnSizes", a0, a1);
    }
    // The lists are written one after the other and their lengths are not compared: {0, 2} and
    // {80, 120.5f} read "setColumnSizes [0 2] [80 120.5]".
    RESULT setColumnSizes(const std::vector<int>& a0, const std::vector<float>& a1) override {
        return this->note("setColumnSizes", a0, a1);
    }
    RESULT rowSizes(std::vector<int>& a0, std::vector<float>& a1) override {
        return this->note("rowSizes", a0, a1);
    }
    RESULT setRowSizes(const std::vector<int>& a0, const std::vector<float>& a1) override {
        return this->note("setRowSizes", a0, a1);
    }
    RESULT clearSelection() override { return this->note("clearSelection"); }
    // Returns a RESULT, not a bool, and it is note's, not the outcome of a check.
    RESULT isEmpty() override { return this->note("isEmpty"); }
};

}  // namespace grid3test
