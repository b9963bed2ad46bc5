/*
 * Turns changed parts of a grid into repaint requests in viewport coordinates, using the scroll
 * position and size of the canvas fetched from the owner's view, and asks for nothing when that
 * fetch fails.
 */
#include "kiv.grid/engine/gridupdates.h"

#include <algorithm>

#include "kiv.grid/engine/grid.h"
#include "kiv.grid/engine/gridowner.h"
#include "kiv.grid/gridcanvas.h"
#include "kiv.grid/igridview.h"

namespace kiv::grid {

namespace {

IGridView* viewOf(Grid& grid, GridCanvas& canvas) {
    GridOwner* owner = grid.owner();
    IGridView* view = owner != nullptr ? owner->gridView() : nullptr;
    return view != nullptr && view->canvas(canvas) == RESULT_OK ? view : nullptr;
}

}  // namespace

bool updateGridArea(Grid& grid) {
    GridCanvas canvas;
    IGridView* view = viewOf(grid, canvas);
    if (view == nullptr) return false;
    const ItemRect& r = grid.rect();
    // Content coordinates become viewport ones, cut to the inclusive edges: left 50 and right 849
    // at scrollX 100 in a canvas 600 wide give 0 to 599.
    const int left = std::max(r.left - canvas.scrollX, 0);
    const int top = std::max(r.top - canvas.scrollY, 0);
    const int right = std::min(r.right - canvas.scrollX, canvas.width - 1);
    const int bottom = std::min(r.bottom - canvas.scrollY, canvas.height - 1);
    if (left > right || top > bottom) return false;
    view->updateArea(left, top, right, bottom);
    return true;
}

bool updateAnimatedCells(Grid& grid, const std::map<RowItem*, std::set<std::string>>& cells) {
    GridCanvas canvas;
    IGridView* view = viewOf(grid, canvas);
    if (view == nullptr) return false;
    bool asked = false;
    for (const auto& [row, fields] : cells) {
        for (const std::string& field : fields) {
            GridHit hit;
            // A cell that is not found or not on screen is skipped, so the remaining ones are
            // still asked for.
            if (!grid.locateCell(canvas.scrollX, canvas.scrollY, row, field, hit) || !hit.cellHit)
                continue;
            const ItemRect& v = hit.visibleRect;
            view->updateArea(v.left, v.top, v.right, v.bottom);
            asked = true;
        }
    }
    return asked;
}

}  // namespace kiv::grid
