/*
 * Decides both bars from the content's size and the room beside the frozen parts, then derives
 * each shown bar's range. The sums are in long long and narrowed only at the end, by clamping, so
 * huge contents cannot wrap.
 */
#include "kiv.grid/engine/scrollbarplan.h"

#include <algorithm>

#include "kiv.grid/engine/columnaxis.h"
#include "kiv.grid/engine/layoutitem.h"
#include "kiv.grid/engine/pixellimits.h"
#include "kiv.grid/engine/rowaxis.h"

namespace kiv::grid {

ScrollBarPlan planScrollBars(const ColumnAxis& columns, const RowAxis& rows, const ItemRect& r,
                             int frozenColumnsEnd) {
    constexpr int kBar = ScrollBarPlan::kBarRoom;
    const long long contentWidth = columns.widthSum(columns.lockedCount() + 1, rows.widest());
    const long long contentHeight = rows.scrollingRows().totalHeight;
    const long long aw = r.width() - static_cast<long long>(frozenColumnsEnd);
    const long long ah = r.height() - static_cast<long long>(rows.lockedRows().totalHeight) -
                         std::max(0, rows.headerHeight());
    ScrollBarPlan plan;
    plan.horizontal = contentWidth > aw;
    plan.vertical = contentHeight > ah;
    // One bar can force the other: content 390 wide in 400 fits, but a vertical bar leaves 384, so
    // the horizontal bar appears too.
    if (!plan.horizontal && plan.vertical) plan.horizontal = contentWidth > aw - kBar;
    if (!plan.vertical && plan.horizontal) plan.vertical = contentHeight > ah - kBar;
    const auto toInt = [](long long v) {
        return static_cast<int>(
            std::clamp<long long>(v, -kMaxPixels * 1024LL, kMaxPixels * 1024LL));
    };
    if (plan.horizontal) {
        // Content 500 wide in 400 beside a vertical bar gives 500 + 1 - 400 + 16 = 117.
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
