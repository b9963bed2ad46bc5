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

class TableViewImpl : public DataGridView<ITableView> {
public:
    TableViewImpl(MetaObject* meta, IComponent* parent);

    RESULT rowCount(IComponent*, int& count) override;
    RESULT rowObject(IComponent*, int index, data::RecordRef& row) override;
    RESULT childObject(IComponent*, data::Record&, int, data::RecordRef&) override {
        return RESULT_NONE;
    }
    RESULT objectInfo(IComponent*, data::Record& row, std::string& name, int& count) override;
    RESULT objectTemplate(IComponent*, data::Record& row, std::string& name) override;
    RESULT fillRender(IComponent*, data::Record& row, const std::string& cell,
                      IComponent* render) override;
    RESULT canEdit(IComponent*, data::Record& row, const std::string& cell,
                   bool& editable) override;
    RESULT commitEditor(IComponent*, data::Record& row, const std::string& cell,
                        IComponent* editor, bool& accepted) override;
    RESULT loadEditor(IComponent*, data::Record& row, const std::string& cell,
                      IComponent* editor) override;
    RESULT isRowEnabled(IComponent*, data::Record& row, bool& selectable) override;
    RESULT activateCell(IComponent*, data::Record& row, const std::string& cell) override;
    RESULT cellContextMenu(IComponent*, data::Record& row, const std::string& cell,
                           const data::Record& extra) override;
    RESULT currentChanged(IComponent* source, data::Record& row,
                          const std::string& cell) override;
    RESULT cellText(IComponent*, data::Record& row, const std::string& cell, int,
                    std::wstring& tip) override;

    RESULT setUIDefine(const data::Record& define) override;
    RESULT setUIView(IComponent*) override { return RESULT_OK; }
    // The changed object's row drops its cached cells; the selection stays.
    RESULT refreshRow(const data::Record& object, int index) override;
    // The object's row becomes the only selected one, scrolled into view.
    RESULT selectRow(const data::Record& object) override;
    RESULT validateCurrent(bool&) override { return RESULT_OK; }
    RESULT loadViewDefine(IComponent* datasetManager) override;
    void onInstallPlug(const std::string& slot, IComponent* plug) override;
    void onUninstallPlug(const std::string& slot, IComponent* plug) override;

    RESULT bindDataset() override;
    RESULT onObjectSelect(const std::string&, const std::string&, data::RecordRef) override {
        return RESULT_OK;
    }

    bool isHeader(const data::Record& row) const { return &row == &header_; }
    const CellMap& headerCells() const { return headerCells_; }
    const CellMap& bodyCells() { return core_.cells(); }
    int width = -1;
    int height = -1;

private:
    // Steps of the definition; false ends it with 0.
    bool bindDefinedDataset(const data::Record& define);
    void applyGridSettings(const data::Record& define);
    void buildHeader(const data::Record& define);
    void buildBody(const data::Record& define);
    bool resolveHeader(const data::Record& item, CellDef& cell);

    data::Record header_{"header"};
    CellMap headerCells_;
};

class TreeViewImpl : public DataGridView<ITreeView> {
public:
    TreeViewImpl(MetaObject* meta, IComponent* parent);

    RESULT loadDefine() override;
    RESULT onObjectSelect(const std::string&, const std::string&, data::RecordRef) override {
        return RESULT_OK;
    }
    RESULT rebuild() override;
};

}  // namespace kiv::mvc
