#pragma once
// What the last paint drew in each cell of a grid, by row: the paint scratch the core keeps.

#include <QRect>
#include <map>
#include <vector>

namespace kiv::grid {

class RowItem;
struct TemplateField;

struct PaintedCell {
    enum Kind { Rendered = 0, NoData = 1, NoRender = 2 };
    const TemplateField* field = nullptr;
    Kind kind = Rendered;
    QRect cell;
    QRect content;
    QRect visible;
};

using PaintedCells = std::map<const RowItem*, std::vector<PaintedCell>>;

}  // namespace kiv::grid
