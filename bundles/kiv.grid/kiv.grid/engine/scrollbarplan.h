#pragma once
// Which scroll bars a grid needs and their ranges, from its content and the room left beside
// its frozen columns and rows (a bar takes 16 pixels of the other direction's room).

namespace kiv::grid {

class ColumnAxis;
class RowAxis;
struct ItemRect;

struct ScrollBarPlan {
    // The room a bar takes of the other direction.
    static constexpr int kBarRoom = 16;

    bool horizontal = false;
    bool vertical = false;
    int horizontalMaximum = 0;
    int horizontalPage = 0;
    int verticalMaximum = 0;
    int verticalPage = 0;
    bool corner() const { return horizontal && vertical; }
};

// For a grid of those axes placed at `frame`, its frozen columns ending `frozenColumnsEnd`
// pixels into it.
ScrollBarPlan planScrollBars(const ColumnAxis& columns, const RowAxis& rows, const ItemRect& frame,
                             int frozenColumnsEnd);

}  // namespace kiv::grid
