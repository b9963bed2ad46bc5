#pragma once
// Driving a shown grid widget in the tests: the event loop and the run-later queue turned a few
// times, the centre of a record's cell in widget pixels, and the header's titles.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPoint>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "kiv.grid3/view/gridwidget.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

namespace grid3test {

inline void settleGrid() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        kiv_runlater_run();
    }
}

// The centre of the cell whose bind shows the field in the record's line; a failure and the
// origin when none is laid out.
inline QPoint cellCentre(G3::GridWidget& widget, const std::string& id, const std::wstring& field) {
    GGrid& grid = widget.grid();
    const float scale = grid.unitScale();
    for (const auto& entry : grid.view.frames) {
        const GCellFrame& frame = *entry.second;
        if (frame.line == nullptr || frame.line->object == nullptr || frame.bind == nullptr ||
            frame.line->object->tree().id() != id || frame.bind->majorPart == nullptr ||
            frame.bind->majorPart->key != field) {
            continue;
        }
        const QPointF centre = frame.visible.center();
        return QPoint(int(centre.x() * scale), int(centre.y() * scale));
    }
    ADD_FAILURE() << "no cell for " << id;
    return QPoint();
}

// The texts of the header's cells, left to right.
inline std::vector<std::wstring> headerTitles(G3::GridWidget& widget) {
    std::vector<std::pair<int, std::wstring>> placed;
    for (const auto& entry : widget.grid().layout.lines.headerArea.cells) {
        placed.emplace_back(entry.second->x, entry.second->text);
    }
    std::sort(placed.begin(), placed.end());
    std::vector<std::wstring> out;
    for (const auto& cell : placed) out.push_back(cell.second);
    return out;
}

// The grid component with an automatic header, the view plugged and its widget shown at
// 600 x 300; null (with a failure) when the grid gives no widget.
inline G3::GridWidget* showWithAutoHeader(kiv::IComponent& grid, kiv::IComponent* view) {
    kiv::data::Record autoHeader;
    autoHeader.setValueByName("_autoheader", true);
    grid.setProperty("AutoHeader", autoHeader, kiv::Order());
    EXPECT_TRUE(grid.installPlugToSlot("DataView", view));
    auto* widget = reinterpret_cast<G3::GridWidget*>(static_cast<uintptr_t>(grid.owner()));
    EXPECT_NE(widget, nullptr);
    if (widget == nullptr) return nullptr;
    widget->resize(600, 300);
    widget->show();
    return widget;
}

}  // namespace grid3test
