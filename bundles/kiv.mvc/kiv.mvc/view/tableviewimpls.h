#pragma once
// The table view (the objects of a list as rows of the row template "body" below the heading
// row of the template "header") and the tree view (a tree-shaped list, one row template per
// tree item). Both are data-grid views over the view grid.

#include <map>
#include <string>

#include "kiv.mvc/iviews.h"
#include "kiv.mvc/view/datagridview.h"

namespace kiv::mvc {

// The order of the table's cells: by y * 1000 + x, equal keys in the order of their names.
std::vector<std::string> tabOrder(const CellMap& cells);

// What the table and tree views share for their heading rows and row operations.
// A heading cell's value; the nil variant for an unknown cell.
const data::Variant& headingValue(const CellMap& cells, const std::string& cell);
RESULT fillHeadingRender(const CellMap& cells, const std::string& cell, IComponent* render);
// The changed object's row drops its cached cells; the selection stays.
RESULT refreshRowOf(DataGridCore& core, const data::Record& object);
// The object's row becomes the only selected one, scrolled into view.
RESULT selectRowOf(DataGridCore& core, const data::Record& object);
// A leaving style manager takes its table off the view model (only while it holds it); a
// leaving meta manager is forgotten.
void onViewManagerUnplugged(DataGridCore& core, const std::string& slot, IComponent* plug);

// A data-grid view whose row 0 is the heading row (the record "header") and whose rows 1 to n
// are the list's objects.
template <class I>
class HeadedGridView : public DataGridView<I> {
public:
    HeadedGridView(MetaObject* meta, IComponent* parent, const ViewRules& rules)
        : DataGridView<I>(meta, parent, rules) {}

    RESULT rowCount(IComponent*, int& count) override {
        count = 0;
        if (IBusinessObjectList* bound = core().list()) bound->getCount(count);
        count += 1;
        return RESULT_OK;
    }
    RESULT rowObject(IComponent*, int index, data::RecordRef& row) override {
        if (index == 0) {
            row = header_;
            return RESULT_OK;
        }
        return index < 0 ? RESULT_NONE : core().objectAt(index - 1, row);
    }
    RESULT commitEditor(IComponent*, data::Record& row, const std::string& cell, IComponent* editor,
                        bool& accepted) override {
        if (isHeader(row)) {
            accepted = false;
            return RESULT_NONE;
        }
        return core().commitEdit(row, cell, editor, accepted, false);
    }
    RESULT loadEditor(IComponent*, data::Record& row, const std::string& cell,
                      IComponent* editor) override {
        return isHeader(row) ? RESULT_NONE : core().prepareEditor(row, cell, editor);
    }
    RESULT isRowEnabled(IComponent*, data::Record& row, bool& selectable) override {
        selectable = !isHeader(row);
        return RESULT_OK;
    }
    RESULT activateCell(IComponent*, data::Record& row, const std::string& cell) override {
        if (IBusinessObjectList* bound = core().list()) {
            bound->emitViewRowAction(core().name, row, cell);
        }
        IDBGridViewExtend* extend = core().viewExtend();
        if (!isHeader(row) && extend != nullptr) extend->onCellAction(row, cell);
        return RESULT_OK;
    }
    RESULT cellText(IComponent*, data::Record& row, const std::string& cell, int,
                    std::wstring& tip) override {
        const CellMap& cells = isHeader(row) ? headerCells_ : core().cells();
        const auto found = cells.find(cell);
        tip = found != cells.end() ? found->second.toolTip : std::wstring();
        return RESULT_OK;
    }
    RESULT setUIView(IComponent*) override { return RESULT_OK; }
    RESULT refreshRow(const data::Record& object, int) override {
        return refreshRowOf(core(), object);
    }
    RESULT selectRow(const data::Record& object) override { return selectRowOf(core(), object); }
    RESULT validateCurrent(bool&) override { return RESULT_OK; }
    void onUninstallPlug(const std::string& slot, IComponent* plug) override {
        onViewManagerUnplugged(core(), slot, plug);
    }

    bool isHeader(const data::Record& row) const { return &row == &header_; }
    const CellMap& headerCells() const { return headerCells_; }
    const CellMap& bodyCells() { return core().cells(); }
    int width = -1;
    int height = -1;

protected:
    DataGridCore& core() { return this->core_; }
    // The view model's selection; false without a list, a view model or a selection.
    bool selection(std::vector<data::RecordRef>& selected) {
        grid::IViewModel* viewModel = core().model();
        IComponent* grid = nullptr;
        return core().list() != nullptr && viewModel != nullptr &&
               viewModel->selectedObjects(grid, selected) == RESULT_OK;
    }
    // Whether the list's current object is among the selected ones.
    bool holdsCurrent(const std::vector<data::RecordRef>& selected) {
        data::RecordRef current;
        if (core().list()->getCurrentObject(current) != RESULT_OK || current.isEmpty()) {
            return false;
        }
        for (const data::RecordRef& object : selected) {
            if (!object.isEmpty() && &object.record() == &current.record()) return true;
        }
        return false;
    }

    data::Record header_{"header"};
    CellMap headerCells_;
};

class TableViewImpl : public HeadedGridView<ITableView> {
public:
    TableViewImpl(MetaObject* meta, IComponent* parent);

    RESULT childObject(IComponent*, data::Record&, int, data::RecordRef&) override {
        return RESULT_NONE;
    }
    RESULT objectInfo(IComponent*, data::Record& row, std::string& name, int& count) override;
    RESULT objectTemplate(IComponent*, data::Record& row, std::string& name) override;
    RESULT fillRender(IComponent*, data::Record& row, const std::string& cell,
                      IComponent* render) override;
    RESULT cellValue(IComponent* root, data::Record& row, const std::string& cell,
                     const data::Variant*& value) override;
    RESULT canEdit(IComponent*, data::Record& row, const std::string& cell,
                   bool& editable) override;
    RESULT cellContextMenu(IComponent*, data::Record& row, const std::string& cell,
                           const data::Record& extra) override;
    RESULT currentChanged(IComponent* source, data::Record& row, const std::string& cell) override;

    RESULT setUIDefine(const data::Record& define) override;
    // The definition is not kept.
    RESULT getUIDefine(data::Record&) override { return RESULT_NONE; }
    RESULT loadViewDefine(IComponent* datasetManager) override;

    RESULT bindDataset() override;
    RESULT onObjectSelect(const std::string&, const std::string&, data::RecordRef) override {
        return RESULT_OK;
    }

private:
    bool bindDefinedDataset(const data::Record& define);
    void applyGridSettings(const data::Record& define);
    void buildBody(const data::Record& define);
};

// The tree view: each node's kind is its template id in the list's tree definition, and each
// "treeitem" of the definition builds the row template of that id.
class TreeViewImpl : public HeadedGridView<ITreeView> {
public:
    TreeViewImpl(MetaObject* meta, IComponent* parent);

    RESULT childObject(IComponent*, data::Record& row, int index, data::RecordRef& child) override;
    RESULT objectInfo(IComponent*, data::Record& row, std::string& name, int& count) override;
    RESULT objectTemplate(IComponent*, data::Record& row, std::string& name) override;
    RESULT childCount(IComponent*, data::Record& row, int& count) override;
    RESULT fillRender(IComponent*, data::Record& row, const std::string& cell,
                      IComponent* render) override;
    RESULT cellValue(IComponent* root, data::Record& row, const std::string& cell,
                     const data::Variant*& value) override;
    RESULT canEdit(IComponent*, data::Record& row, const std::string& cell,
                   bool& editable) override;
    RESULT cellContextMenu(IComponent*, data::Record& row, const std::string& cell,
                           const data::Record& extra) override;
    RESULT currentChanged(IComponent* source, data::Record& row, const std::string& cell) override;

    RESULT setUIDefine(const data::Record& define) override;
    // An ":0" cell of an item with an icon also gives the icon under the entity's icon name.
    RESULT cellParameters(IComponent*, data::Record& row, const std::string& cell,
                          data::Record& values) override;
    RESULT loadViewDefine(IComponent* datasetManager) override;

    RESULT loadDefine() override;
    RESULT onObjectSelect(const std::string&, const std::string&, data::RecordRef) override {
        return RESULT_OK;
    }
    RESULT rebuild() override;

private:
    // The tree items of the body; false (logged) at the first one that cannot be built.
    bool buildItems(const data::Record& define);

    std::map<std::string, std::string> icons_;
};

}  // namespace kiv::mvc
