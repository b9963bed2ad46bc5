#pragma once
// Which scroll bars a grid needs and their ranges, from its content and the room left beside
// its frozen columns and rows (a bar takes 16 pixels of the other direction's room).

namespace kiv::grid {

class Grid;

struct ScrollBarPlan {
    bool horizontal = false;
    bool vertical = false;
    int horizontalMaximum = 0;
    int horizontalPage = 0;
    int verticalMaximum = 0;
    int verticalPage = 0;
    bool corner() const { return horizontal && vertical; }
};

ScrollBarPlan planScrollBars(const Grid& grid);

}  // namespace kiv::grid
