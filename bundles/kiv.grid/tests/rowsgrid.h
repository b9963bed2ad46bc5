#pragma once
// A grid of one-field rows ("r0", "r1", ...) over a record model and a test owner, the template
// "t" 22 pixels high, laid out 300 pixels wide.

#include <memory>
#include <string>

#include "enginedoubles.h"
#include "kiv.grid/engine/grid.h"

namespace gridtest {

struct RowsGrid {
    void makeGrid(int rows, int height) {
        owner.model = &model;
        auto& t = owner.addTemplate("t");
        t.setField("name", 0, 0, 1, 1, nullptr, "", false);
        t.update();
        for (int i = 0; i < rows; ++i) model.rows().push("r" + std::to_string(i));
        grid = std::make_unique<kiv::grid::Grid>("g", &owner);
        grid->setSizeHints(300, height, 0, 0, 0);
        grid->place({0, 0, 299, height - 1});
    }
    kiv::grid::RowAxis& axis() { return grid->rowAxis(); }

    RecordTreeModel model;
    TestGridOwner owner;
    std::unique_ptr<kiv::grid::Grid> grid;
};

}  // namespace gridtest
