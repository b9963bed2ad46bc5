/*
 * Gets the DB view behind a component; a failed cast or a refused request gives null.
 */
#include "kiv.grid3/data/dataviewslot.h"

namespace kiv::grid3 {

IComponent* dbViewOf(IComponent* dataView) {
    mvc3::IDataView* view = mvc3::IDataView::cast(dataView);
    IComponent* dbView = nullptr;
    if (view == nullptr || view->getDBView(dbView) != RESULT_OK) return nullptr;
    return dbView;
}

}  // namespace kiv::grid3
