#pragma once
// What a grid needs of the view-model core it belongs to. A grid inside a render has none.

#include <string>

#include "kiv.grid/engine/paintedcell.h"
#include "kiv/base/result.h"

namespace kiv {
class IComponent;
}

namespace kiv::grid {

class Grid;
class IDataModel;
class IGridView;
class IStyleTable;
class RecordTemplateData;
class RowItem;
struct TemplateField;

class GridOwner {
public:
    virtual IDataModel* dataModel() = 0;
    virtual IGridView* gridView() = 0;
    virtual IComponent* viewModel() = 0;
    virtual IStyleTable* styleTable() = 0;
    virtual RecordTemplateData* findRecordTemplate(const std::string& id) = 0;
    // The height every record template shares with one column count, else -1.
    virtual int sharedTemplateHeight() = 0;
    // The field's render for the row (from the core's render caches), null when none.
    virtual IComponent* renderFor(const TemplateField& field, const RowItem& row) = 0;
    // Where the grid's paint records its cells.
    virtual PaintedCells& paintScratch(Grid& grid) = 0;
    virtual IComponent* currentEditor() = 0;
    virtual RESULT beginEdit(Grid& grid, RowItem& row, const std::string& field,
                             bool& editable) = 0;
    virtual void reportCurrentChange() = 0;
    // False when an edit on the row cannot end.
    virtual bool endEditIfOn(RowItem& row) = 0;
    virtual void registerGrid(Grid& grid) = 0;
    virtual void unregisterGrid(Grid& grid) = 0;
    // The row is about to be deleted: focus, selection and caches let go of it.
    virtual void rowFreed(Grid& grid, RowItem& row) = 0;

protected:
    ~GridOwner() = default;
};

}  // namespace kiv::grid
