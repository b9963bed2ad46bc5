#pragma once
// How the data side reaches the views registered with a table.

#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/idbview.h"

namespace kiv::mvc3 {

// The registered component as a table data view, or null.
inline ITableDataView* asTableDataView(IComponent* component) {
    return dynamic_cast<ITableDataView*>(component);
}

// Asks the view's DB view to cancel (or end) its edit; true without a DB view.
inline bool viewEndsEdit(ITableDataView* view, bool cancelling) {
    IComponent* dbView = nullptr;
    view->getDBView(dbView);
    auto* db = dynamic_cast<IDBView*>(dbView);
    if (db == nullptr) return true;
    return (cancelling ? db->cancelEdit() : db->endEdit()) != RESULT_NONE;
}

}  // namespace kiv::mvc3
