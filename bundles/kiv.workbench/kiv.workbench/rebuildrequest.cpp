/*
 * Folds a delivery of run-later values into one set of flags, whatever their order or repetition.
 */
#include "kiv.workbench/rebuildrequest.h"

#include "kiv/data/variant.h"

namespace kiv::workbench {

// The values 2 and 3 together give the same request as 1 alone. A delivery holding just 7 sets
// nothing, so any() is false and actions stays false too.
RebuildRequest RebuildRequest::fromRunLater(const std::list<data::Variant>& items) {
    bool everything = false;
    RebuildRequest request;
    for (const data::Variant& item : items) {
        if (item.type() != type::TYPE_INT32) continue;
        switch (item.toInt32()) {
            case kEverything:
                everything = true;
                break;
            case kMenus:
                request.menus = true;
                break;
            case kToolBars:
                request.toolBars = true;
                break;
            default:
                break;
        }
    }
    if (everything) request.menus = request.toolBars = true;
    // A rebuild always takes the actions along.
    request.actions = request.any();
    return request;
}

}  // namespace kiv::workbench
