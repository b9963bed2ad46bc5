#pragma once
// PrintImpl ("kiv.grid3.Print"): the print component over a sheet model of its own that has no
// widget: scripts lay a report out on it with the sheet's operations (SheetOperations) and print
// it, or let a listener of the begin-page signal hand every page as a sheet record (the sheet
// then holds the last page). Starts in page mode without grid lines at 96 dpi and zoom 1. The
// colours, Format, Antialias and the locks do nothing. Slots: "DataView" (binds the sheet to
// the view's DB view) and "SheetContext" (only held).

#include <list>
#include <string>
#include <vector>

#include "kiv.grid3/data/dataviewslot.h"
#include "kiv.grid3/iprint.h"
#include "kiv.grid3/view/sheetcontextslot.h"
#include "kiv.grid3/view/sheetoperations.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}

namespace kiv::grid3 {

class PrintImpl : public SheetOperations<kit::PropertiesByName<IPrint>> {
public:
    PrintImpl(MetaObject* meta, IComponent* parent);
    ~PrintImpl() override;

    // kiv::IComponent
    void onParentChanged() override {}
    uint64_t owner() const override { return 0; }
    IComponent* getPlug(const std::string&) override { return nullptr; }
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;
    bool isReady() override { return true; }
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record& out) override;
    // Answers 3 also when the record was refused (the sheet then stays as it was).
    RESULT read(const data::Record& from) override;
    void onInstallPlug(const std::string& name, IComponent* plug) override;
    void onUninstallPlug(const std::string& name, IComponent* plug) override;

    // kiv::grid3::IPrint
    RESULT antialias(bool&) override { return RESULT_OK; }
    RESULT setAntialias(bool) override { return RESULT_OK; }
    RESULT horiLock(unsigned int& count) override;
    RESULT setHoriLock(unsigned int) override { return RESULT_OK; }
    RESULT vertLock(unsigned int& count) override;
    RESULT setVertLock(unsigned int) override { return RESULT_OK; }
    RESULT gridColor(std::string&) override { return RESULT_OK; }
    RESULT setGridColor(const std::string&) override { return RESULT_OK; }
    RESULT backgroundColor(std::string&) override { return RESULT_OK; }
    RESULT setBackgroundColor(const std::string&) override { return RESULT_OK; }
    RESULT borderColor(std::string&) override { return RESULT_OK; }
    RESULT setBorderColor(const std::string&) override { return RESULT_OK; }
    RESULT alternateColor(std::string&, std::string&) override { return RESULT_OK; }
    RESULT setAlternateColor(const std::string&, const std::string&) override { return RESULT_OK; }
    RESULT format(std::string&) override { return RESULT_OK; }
    RESULT setFormat(const std::string&) override { return RESULT_OK; }
    bool installDataView(IComponent* view) override { return dataView_.plug(view); }
    bool installSheetContext(IComponent* context) override { return sheetContext_.plug(context); }
    bool uninstallDataView(IComponent*) override { return dataView_.unplug(); }
    bool uninstallSheetContext() override { return sheetContext_.unplug(); }
    RESULT print() override;

    GSheet* sheet() override { return &sheet_; }

protected:
    // The sheet has no view: nothing to repaint or lay out later.
    void repaint() override {}
    void queueRefresh(int) override {}

private:
    GSheet sheet_;
    DataViewSlot dataView_{this};
    SheetContextSlot sheetContext_{this};
    kit::PlugTable plugs_;
};

}  // namespace kiv::grid3
