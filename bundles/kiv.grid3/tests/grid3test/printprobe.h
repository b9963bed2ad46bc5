/*
 * Records calls made through the print interface: the shared layers cover the operations it has in
 * common with the sheet, and this class adds those whose signatures differ.
 */
#pragma once
// The probe of kiv.grid3.IPrint (componentprobe.h), declared on the print component's own rows.

#include "componentprobe.h"
#include "kiv.grid3/iprint.h"
#include "sharedprobes.h"

namespace grid3test {

class PrintProbe
    : public SheetOperationsProbe<GridPropertiesProbe<ComponentProbe<kiv::grid3::IPrint>>> {
public:
    using CellHandle = kiv::grid3::CellHandle;
    using PartHandle = kiv::grid3::PartHandle;
    using SheetOperationsProbe::SheetOperationsProbe;

    // The locks are unsigned here but int in ViewPropertiesProbe, so that layer's overrides would
    // not fit this interface.
    RESULT horiLock(unsigned int& a0) override { return this->note("horiLock", a0); }
    RESULT setHoriLock(unsigned int a0) override { return this->note("setHoriLock", a0); }
    RESULT vertLock(unsigned int& a0) override { return this->note("vertLock", a0); }
    RESULT setVertLock(unsigned int a0) override { return this->note("setVertLock", a0); }
    RESULT format(std::string& a0) override { return this->note("format", a0); }
    RESULT setFormat(const std::string& a0) override { return this->note("setFormat", a0); }
    // Takes no component, unlike the sheet's version, so the entry is the bare name.
    bool uninstallSheetContext() override {
        this->note("uninstallSheetContext");
        return true;
    }
};

}  // namespace grid3test
