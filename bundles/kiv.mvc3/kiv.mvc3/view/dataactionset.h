#pragma once
// The six data actions of a table data view and the status machine that enables them.

#include <array>
#include <memory>

#include "kiv/component/action.h"

namespace kiv::mvc3 {

class ITableDataView;

// Status of a table data view (`DataViewStatue`).
enum DataViewStatus : int {
    kStatusNoData = 1,
    kStatusBrowsing = 2,
    kStatusEditing = 3,
    kStatusSaving = 4,
};

// Kinds of the data actions, in the order of `DataAction`'s kind.
enum DataActionKind : int {
    kActionQuery = 0,
    kActionAdd = 1,
    kActionDelete = 2,
    kActionSave = 3,
    kActionCancel = 4,
    kActionEdit = 5,
};

// One user action of a view; running it acts on the view.
class DataAction : public Action {
public:
    DataAction(int kind, ITableDataView* view) : kind_(kind), view_(view) {}
    int kind() const { return kind_; }
    void onRun() override;

private:
    int kind_;
    ITableDataView* view_;
};

// The status of a view and its six data actions (owned), in the order query, save, cancel,
// edit, add, delete.
class DataActionSet {
public:
    explicit DataActionSet(ITableDataView* view);

    // Joins the data action of the kind (0-5) to the other handle; other kinds do nothing.
    void attachAction(int kind, const Action* action);
    void onEvent(int event);
    int status() const { return status_; }
    void updateEnabled();
    DataAction* action(int kind) const;

private:
    ITableDataView* view_;
    int status_ = kStatusNoData;
    std::array<std::unique_ptr<DataAction>, 6> actions_;
};

}  // namespace kiv::mvc3
