#include "kiv.grid/engine/scrollbarplan.h"

#include <algorithm>

#include "kiv.grid/engine/grid.h"

namespace kiv::grid {

ScrollBarPlan planScrollBars(const Grid& grid) {
    constexpr int kBar = Grid::kScrollBarRoom;
    const ColumnAxis& columns = grid.columnAxis();
    const RowAxis& rows = grid.rowAxis();
    const ItemRect& r = grid.rect();
    const long long contentWidth = columns.widthSum(columns.lockedCount() + 1, rows.widest());
    const long long contentHeight = rows.scrollingRows().totalHeight;
    const long long aw = r.width() - static_cast<long long>(grid.columnTrack().frozenEnd());
    const long long ah = r.height() - static_cast<long long>(rows.lockedRows().totalHeight) -
                         std::max(0, rows.headerHeight());
    ScrollBarPlan plan;
    plan.horizontal = contentWidth > aw;
    plan.vertical = contentHeight > ah;
    if (!plan.horizontal && plan.vertical) plan.horizontal = contentWidth > aw - kBar;
    if (!plan.vertical && plan.horizontal) plan.vertical = contentHeight > ah - kBar;
    const auto toInt = [](long long v) {
        return static_cast<int>(
            std::clamp<long long>(v, -kMaxPixels * 1024LL, kMaxPixels * 1024LL));
    };
    if (plan.horizontal) {
        plan.horizontalMaximum = toInt(contentWidth + 1 - aw + (plan.vertical ? kBar : 0));
        plan.horizontalPage = toInt(aw);
    }
    if (plan.vertical) {
        plan.verticalMaximum = toInt(contentHeight + 1 - ah + (plan.horizontal ? kBar : 0));
        plan.verticalPage = toInt(ah);
    }
    return plan;
}

}  // namespace kiv::grid
