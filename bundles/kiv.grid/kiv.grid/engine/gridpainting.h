#pragma once
// A grid's full paint: background, alternate row colours, grid lines, cells through their
// renders, frame and shadow, its own scroll bars and the current editor over its cell.

#include <QRect>
#include <map>
#include <set>
#include <string>

class QPainter;
class QRegion;

namespace kiv::grid {

class Grid;
class RowItem;
struct GridCanvas;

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
    // Where the grid shows whatever the clip; its bars are cut to it.
    QRect shown;
};

// The full paint; a grid inside a layout that lies outside the area only hides its bars.
// Either way the grid view hears gridRepainted and the current editor is placed. True when
// the grid painted.
bool paintGrid(Grid& grid, QPainter& painter, const GridPaintArea& at);
// Updates the region of the canvas's surface; false for a canvas without one.
bool updateSurface(const GridCanvas& canvas, const QRegion& region);
// Paints the grid into the canvas's image, clipped to the grid's part of the viewport; without
// an image, that part of the canvas's surface is updated. False with neither.
bool directPaint(Grid& grid, const GridCanvas& canvas);
// Redraws the cells of one animation into the canvas's image, each on screen as the full
// paint draws it, then the frame over them; without an image, the cells are updated on the
// canvas's surface. True when a cell was drawn or updated.
bool paintAnimatedCells(Grid& grid, const GridCanvas& canvas,
                        const std::map<RowItem*, std::set<std::string>>& cells);

void paintGridBackground(const Grid& grid, QPainter& painter, const GridPaintArea& at);
void paintGridLines(const Grid& grid, QPainter& painter, const GridPaintArea& at);
void paintGridFrame(const Grid& grid, QPainter& painter, const GridPaintArea& at);
// Makes the grid's bars once it sits in a grid view with a widget, then shows and places them
// by the plan (a bar outside the clip rectangle hides).
void placeGridScrollBars(Grid& grid, const GridPaintArea& at);
// The owner's current editor, when this grid hosts it, drawn over its cell with its widget
// shown there; hidden when the cell is off screen.
void paintGridEditor(Grid& grid, QPainter& painter, const GridPaintArea& at);
// Every visible cell through its render and style, "数据为空" where the data model filled
// nothing; the cells go to the owner's paint scratch. Needs an owner and a grid record.
void paintGridCells(Grid& grid, QPainter& painter, const GridPaintArea& at);

}  // namespace kiv::grid
