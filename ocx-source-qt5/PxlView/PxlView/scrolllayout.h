#pragma once
// The scrolling control's layout as a pure function: the scale and the inner view's size for a
// reference size (page or bounding rectangle), the control's size, the size mode and the scroll
// bars' allowances.

#include <QSize>
#include <QSizeF>

namespace pxlview5 {

struct ScrollLayout {
    bool laidOut = false;  // false: nothing changes
    double scale = 1.0;
    QSize viewSize;
};

// Mode 0 keeps `scale`; 1 fits the width (less `verticalAllowance` when the reference is
// relatively taller than the control); 2 fits the height likewise. A reference of zero width
// (mode 1) or zero height (mode 2) and any other mode lay nothing out.
ScrollLayout layoutScroll(const QSizeF& reference, const QSize& control, int mode, double scale,
                          int verticalAllowance, int horizontalAllowance);

}  // namespace pxlview5
