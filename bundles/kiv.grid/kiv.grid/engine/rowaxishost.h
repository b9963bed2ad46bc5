#pragma once
// What a row axis needs of its grid: the data model with the grid record, templates by id,
// and word of rows it freed and of row changes.

#include <string>

namespace kiv {
class IComponent;
}

namespace kiv::grid {

class IDataModel;
class RecordTemplateData;
class RowItem;

class RowAxisHost {
public:
    // Null without a data model.
    virtual IDataModel* rowModel() = 0;
    // The grid record of the grid, null when the data model has none.
    virtual IComponent* rowGridRecord() = 0;
    virtual RecordTemplateData* findRecordTemplate(const std::string& id) = 0;
    // The height every record template shares with one column count, else -1.
    virtual int sharedTemplateHeight() = 0;
    // Called before the row is deleted.
    virtual void rowFreed(RowItem& row) = 0;
    // Rows were added, removed, opened, closed or rebuilt.
    virtual void rowsChanged() = 0;
    // The preferred width of the row's last template field (0 when it has none).
    virtual int preferredWidth(RowItem& row) = 0;

protected:
    ~RowAxisHost() = default;
};

}  // namespace kiv::grid
