#pragma once
// The parts of a grid's paint that need no renders: its background, the alternate row
// colours, the grid lines, the frame and the shadow below the frozen rows.

#include <QRect>

class QPainter;

namespace kiv::grid {

class Grid;

// Where a grid is painted: the scroll position of the view, the clip rectangle in painter
// coordinates and the painted area in content coordinates.
struct GridPaintArea {
    int scrollX = 0;
    int scrollY = 0;
    QRect clip;
    QRect area;
    // The viewport's size.
    int viewWidth = 0;
    int viewHeight = 0;
};

// The paint of a grid without its scroll bars and editor: background, rows, lines, cells
// and frame; nothing when a grid inside a layout lies outside the area. True when it painted.
bool paintGrid(Grid& grid, QPainter& painter, const GridPaintArea& at);

void paintGridBackground(const Grid& grid, QPainter& painter, const GridPaintArea& at);
void paintGridLines(const Grid& grid, QPainter& painter, const GridPaintArea& at);
void paintGridFrame(const Grid& grid, QPainter& painter, const GridPaintArea& at);
// Every visible cell through its render and style, "数据为空" where the data model filled
// nothing; the cells go to the owner's paint scratch. Needs an owner and a grid record.
void paintGridCells(Grid& grid, QPainter& painter, const GridPaintArea& at);

}  // namespace kiv::grid
