#pragma once
// kiv.grid3.IGrid: the grid over a data view's records: automatic header, the "DataView"
// slot, layout records and the data export.

#include "kiv.grid3/igridbase.h"

namespace kiv::grid3 {

class IGrid : public IGridBase {
public:
    KIV_INTERFACE(IGrid, "kiv.grid3.IGrid")

    virtual RESULT autoHeader(bool& out) = 0;
    virtual RESULT setAutoHeader(bool on) = 0;
    // The "DataView" slot.
    virtual bool installDataView(IComponent* view) = 0;
    virtual bool uninstallDataView() = 0;
    virtual RESULT applyLayout(const data::Record& layout) = 0;
    virtual RESULT exportData(const data::Record& options, data::Record& out) = 0;
    virtual RESULT reservedGridRef(data::Record&) = 0;
};

}  // namespace kiv::grid3
