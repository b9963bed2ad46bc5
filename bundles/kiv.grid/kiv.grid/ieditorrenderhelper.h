#pragma once
// What a render or a cell editor reaches of the grid it works in: the resource, the view and
// the factory, editors of its cells, row toggling and animated cells.

#include <string>

#include "kiv.grid/rowhandle.h"
#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::grid {

class IEditorRenderHelper : public BasicComponent {
public:
    KIV_INTERFACE(IEditorRenderHelper, "kiv.grid.IEditorRenderHelper")

    virtual IComponent* resource() = 0;
    virtual IComponent* widget() = 0;
    virtual IComponent* dbFactory() = 0;
    // The editor of one cell, bound to the row and field and filled with the cell's data.
    virtual RESULT createEditor(RowHandle row, const std::string& field, IComponent*& editor) = 0;
    virtual RESULT toggleRow(RowHandle row) = 0;
    virtual RESULT animationFrame(const std::string& animation, IComponent*& image) = 0;
    virtual RESULT addAnimationCell(const std::string& animation, RowHandle row,
                                    const std::string& field) = 0;
};

}  // namespace kiv::grid
