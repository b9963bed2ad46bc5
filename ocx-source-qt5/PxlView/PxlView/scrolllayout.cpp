/*
 * Finds the scale for the mode, then multiplies the reference size by it; an early return leaves
 * laidOut false.
 */
#include "PxlView/scrolllayout.h"

namespace pxlview5 {

ScrollLayout layoutScroll(const QSizeF& reference, const QSize& control, int mode, double scale,
                          int verticalAllowance, int horizontalAllowance) {
    const double w = reference.width();
    const double h = reference.height();
    const double W = control.width();
    const double H = control.height();
    ScrollLayout out;
    switch (mode) {
        case 0:
            out.scale = scale;
            break;
        case 1: {
            // Written as a negation so that NaN is turned away along with zero.
            if (!(w > 0)) return out;
            // w / h < W / H without dividing by a zero height.
            const bool taller = w * H < W * h;
            // A 200 by 400 page in a 400 by 300 control with an allowance of 20 gives 380 / 200 =
            // 1.9, hence a view of 380 by 760.
            out.scale = (taller ? W - verticalAllowance : W) / w;
            break;
        }
        case 2: {
            if (!(h > 0)) return out;
            const bool wider = w * H > W * h;
            out.scale = (wider ? H - horizontalAllowance : H) / h;
            break;
        }
        default:
            return out;
    }
    out.laidOut = true;
    out.viewSize = QSize(static_cast<int>(w * out.scale), static_cast<int>(h * out.scale));
    return out;
}

}  // namespace pxlview5
