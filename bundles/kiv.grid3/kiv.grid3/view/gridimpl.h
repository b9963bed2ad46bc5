#pragma once
// GridImpl: the grid component. It shows the records of a plugged data view's DB view (the
// "DataView" slot) in a GridWidget laid out by a layout definition; refreshes are queued as
// run-later codes on itself and run once per burst.

#include <list>
#include <string>
#include <vector>

#include "kiv.grid3/igrid.h"
#include "kiv.grid3/view/gridbaseops.h"

namespace kiv {
class MetaObject;
}

namespace kiv::grid3 {

class GridImpl : public GridBaseOps<IGrid> {
public:
    // The run-later codes of the grid.
    enum RunLater {
        Reload = 1,
        Rebuild = 2,
        Relayout = 3,
        Recompute = 4,
        Tooltip = 5,
        CurrentRow = 6
    };

    GridImpl(MetaObject* meta, IComponent* parent);
    ~GridImpl() override;

    // kiv::IComponent
    RESULT onRunLater(const std::list<data::Variant>& items) override;
    // kiv::gui::IWidget
    RESULT createWidget(IComponent* parent) override;

    // kiv::grid3::IGridBase: the grid's own bodies.
    RESULT setBindDefine(const data::Record& define) override;
    RESULT testExpanded(const std::string&) override { return RESULT_OK; }
    RESULT scrollToField(const std::string& key) override;
    RESULT scrollToCell(const std::string& field, const std::string& key) override;
    RESULT relayout(bool unused) override;
    RESULT setCursor(const std::string&, bool) override { return RESULT_NONE; }
    RESULT clearRecord() override { return RESULT_NONE; }
    RESULT expandNode(const std::string&) override { return RESULT_NONE; }
    RESULT expandToLevel(int level) override;
    RESULT collapseNode(const std::string&) override { return RESULT_NONE; }
    RESULT collapseToLevel(int level) override;
    RESULT reloadTree() override;
    RESULT refresh() override;
    RESULT updateTree() override;
    RESULT reload() override;
    RESULT rebuild() override;

    // The bound DB view's notices: the cursor's row is selected, a redraw takes the tree
    // again, the others reload rows and layout (all through the run-later codes).
    RESULT onDataViewCursorChange(const std::string&) { return refresh(); }
    RESULT onDataViewRedraw() { return updateTree(); }
    RESULT onDataViewRegen() { return reload(); }
    RESULT onDataViewValid() { return reload(); }
    RESULT onDataViewInvalid() { return reload(); }
    RESULT clear() override;

    // kiv::grid3::IGrid
    RESULT autoHeader(bool& out) override;
    RESULT setAutoHeader(bool on) override;
    bool installDataView(IComponent* view) override { return dataView_.plug(view); }
    bool uninstallDataView() override { return dataView_.unplug(); }
    RESULT applyLayout(const data::Record& layout) override;
    RESULT exportData(const data::Record& options, data::Record& out) override;
    RESULT reservedGridRef(data::Record&) override { return RESULT_OK; }

    // The code each reload-type pass ran, in order (one pass per burst at most).
    const std::vector<int>& passes() const { return passes_; }

private:
    // The line of the record key in either section; null when none.
    GLine* lineOf(const std::string& key) const;
    // Expands or collapses the shown tree at the level, then code 4.
    RESULT changeLevel(int level, bool expand);
    // At once without an owner component, else through the run-later code.
    void runOrQueue(int code);

    std::vector<int> passes_;
};

}  // namespace kiv::grid3
