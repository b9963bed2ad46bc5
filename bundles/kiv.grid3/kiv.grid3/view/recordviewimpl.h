#pragma once
// RecordViewImpl: the record view component. It shows a record (through the grid's local
// record source) as a grid or tree in a GridWidget; refreshes are queued as run-later codes
// on itself and run once per burst, and a moved cursor sends the data views' AfterSelect.

#include <list>
#include <string>
#include <vector>

#include "kiv.grid3/irecordview.h"
#include "kiv.grid3/view/gridbaseops.h"

namespace kiv {
class MetaObject;
}

namespace G3 {
class RecordDataSource;
}

namespace kiv::grid3 {

class RecordViewImpl : public GridBaseOps<IRecordView> {
public:
    // The run-later codes of the record view.
    enum RunLater {
        Reload = 1,
        FullRefresh = 2,
        Rebuild = 3,
        Reflatten = 4,
        Tooltip = 5,
        FollowCursor = 6,
        AfterSelect = 7
    };

    RecordViewImpl(MetaObject* meta, IComponent* parent);
    ~RecordViewImpl() override;

    // kiv::IComponent
    RESULT onRunLater(const std::list<data::Variant>& items) override;
    // kiv::gui::IWidget
    RESULT createWidget(IComponent* parent) override;
    RESULT setRecord(const data::Record& record) override {
        return GridBaseOps<IRecordView>::setRecord(record);
    }
    RESULT record(data::Record& out) override { return GridBaseOps<IRecordView>::record(out); }

    // kiv::grid3::IGridBase: the record view's own bodies.
    RESULT setBindDefine(const data::Record& define) override;
    RESULT testExpanded(const std::string&) override { return RESULT_OK; }
    RESULT scrollToField(const std::string& key) override;
    RESULT scrollToCell(const std::string& field, const std::string& key) override;
    RESULT relayout(bool unused) override;
    RESULT setCursor(const std::string& key, bool unused) override;
    RESULT clearRecord() override;
    RESULT expandNode(const std::string& key) override;
    RESULT expandToLevel(int level) override;
    RESULT collapseNode(const std::string& key) override;
    RESULT collapseToLevel(int level) override;
    RESULT reloadTree() override;
    RESULT refresh() override;
    RESULT updateTree() override;
    RESULT reload() override;
    RESULT rebuild() override;

    // The bound DB view's notices: the view follows the cursor, a redraw takes the tree again,
    // the others reload rows and layout.
    RESULT onDataViewCursorChange(const std::string&);
    RESULT onDataViewRedraw() { return updateTree(); }
    RESULT onDataViewRegen() { return reload(); }
    RESULT onDataViewValid() { return reload(); }
    RESULT onDataViewInvalid() { return reload(); }
    RESULT clear() override;

    // kiv::grid3::IRecordView
    RESULT fieldTooltip(bool& out) override;
    RESULT setFieldTooltip(bool on) override;
    RESULT importLevel(int& out) override;
    RESULT setImportLevel(int level) override;
    RESULT setRecord(const data::Record& record, bool includeRoot) override;
    RESULT setRecord(data::Record&& record, bool includeRoot) override;
    RESULT setRecordFolded(const data::Record& record, bool includeRoot, int levels) override;
    RESULT setRecordOnDemand(const data::Record& record, bool includeRoot, int levels,
                             IComponent* reader) override;
    RESULT record(data::RecordRef& out) override;
    RESULT tree(BTree& out) override;
    RESULT selectedNode(BTree& out) override;
    RESULT setCurrentKey(const std::string& key) override;
    RESULT insertNode(const std::string& parentKey, int position,
                      const data::Record& record) override;
    RESULT removeNode(const std::string& key) override;

    // The number of reload-type passes run so far (one per burst).
    int reloadPasses() const { return reloadPasses_; }

private:
    G3::RecordDataSource* source() const;
    // Whether the grid is bound to a plugged data view's DB view.
    bool isBound() const;
    // A load through `setData(source)` on the data source, then the refresh queued.
    template <class SetData>
    RESULT load(const SetData& setData);
    // Expand or collapse on the shown tree, then code 4.
    RESULT changeFolding(const std::string& key, bool expand);
    RESULT changeLevel(int level, bool expand);
    // The cursor read back from the data source and followed.
    void followCursor();
    // After one node was inserted (+1) or removed (-1) at the position below the parent: the
    // selection follows the renumbered keys and the rows are laid out again.
    void showShiftedNodes(const std::string& parentKey, unsigned position, int delta);

    int importLevel_ = -1;
    int reloadPasses_ = 0;
};

}  // namespace kiv::grid3
