#pragma once
// What a list view asks of the component plugged into its "dataModel" slot, in this order:
// the items and their mode, the header module and the column templates once when plugged,
// the fields of each visible item while painting, and presses on items.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::grid {

class IListViewDataModel : public BasicComponent {
public:
    KIV_INTERFACE(IListViewDataModel, "kiv.grid.IListViewDataModel")

    // 0 or less: no items.
    virtual RESULT itemCount(int& count) = 0;
    // Comes in as 1 (thumbnails); anything else afterwards shows the list.
    virtual RESULT viewMode(int& mode) = 0;
    // 3 with a non-empty id: the module shown above the items.
    virtual RESULT headerModuleId(std::string& id) = 0;
    // The record templates of the list's columns and of the thumbnails (both come in null).
    virtual RESULT itemTemplates(IComponent*& listTemplate, IComponent*& thumbnailTemplate) = 0;
    // Sets, not adds to, the render's content for the item's field ("img", "title", "size",
    // "date"); 3 has it drawn.
    virtual RESULT renderItem(int index, const std::string& field, IComponent* render) = 0;
    virtual RESULT itemPressed(int index, std::string& reply) = 0;
    virtual RESULT headerCreated(IComponent* header) = 0;
    virtual RESULT headerReleased(IComponent* header) = 0;
};

}  // namespace kiv::grid
