#pragma once
// Asking the owner's grid view to paint part of a grid again at its next paint: the grid's
// whole part of the viewport, or the cells of one animation. The view paints straight onto
// its widget, so what changed is asked for and the paint event draws it.

#include <map>
#include <set>
#include <string>

namespace kiv::grid {

class Grid;
class RowItem;

// The grid's rectangle in the viewport; false without a grid view or when nothing of the grid
// is in view.
bool updateGridArea(Grid& grid);
// Each cell on screen; false when none is.
bool updateAnimatedCells(Grid& grid, const std::map<RowItem*, std::set<std::string>>& cells);

}  // namespace kiv::grid
