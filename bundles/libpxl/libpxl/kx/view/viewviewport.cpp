/*
 * Converts between screen and world for one view and changes that mapping by panning, zooming,
 * fitting and resizing. Scale, angle and base are held in ecs_, and each change to them here is
 * followed by markChanged. Zooming, fitting and resizing end in updateGrid, which derives the grid
 * spacing from the visible width, so the viewport size and the mapping must be set before it. The
 * block's offset is the drawing's origin, kept apart from the base, which is a screen position.
 */
#include "kx/view/viewviewport.h"

#include <QMatrix>
#include <algorithm>
#include <cmath>

#include "kx/base/runmode.h"
#include "kx/edit/ieditor.h"
#include "kx/init.h"
#include "kx/model/actionhistory.h"
#include "kx/model/actionitem.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/view/uiview.h"

namespace kx {

namespace {

constexpr double kMinZoomScale = 0.1;
constexpr double kMaxZoomScale = 50;

}  // namespace

QPointF ViewViewport::screenToWorld(const QPointF& screen) const {
    const double sx = ecs_.scaleX();
    const double sy = ecs_.scaleY();
    if (sx == 0 || sy == 0) return screen;
    // QMatrix applies the last added step first: the base is subtracted, then the angle is undone,
    // then the scale. With base (100, 50), scale 2 and no angle, screen (140, 90) maps to (20,
    // 20).
    QMatrix m;
    m.scale(1 / sx, 1 / sy);
    m.rotate(ecs_.angle());
    m.translate(-ecs_.base().x(), -ecs_.base().y());
    return m.map(screen);
}

QPointF ViewViewport::worldToScreen(const QPointF& world) const {
    if (ecs_.scaleX() == 0 || ecs_.scaleY() == 0) return world;
    return ecs_.matrix().map(world);
}

QPointF ViewViewport::offset() const {
    return view_.model_->block().offset();
}

double ViewViewport::selectBoxSize() const {
    return scale() != 0 ? pickBoxSize_ / scale() : pickBoxSize_;
}

double ViewViewport::sizeOnScreen(double pixels) const {
    const double s = adjustByDpi(1) * pixels;
    return scale() != 0 ? s / scale() : s;
}

void ViewViewport::setScale(double scale) {
    // A zero scale would make the mapping impossible to invert. The zoom limits are not applied
    // here, unlike in zoom and zoomWindow.
    if (scale == 0) return;
    ecs_.setScaleX(scale);
    ecs_.setScaleY(scale);
    ecs_.markChanged();
}

void ViewViewport::setAngle(double angle) {
    ecs_.setAngle(angle);
    ecs_.markChanged();
}

void ViewViewport::setBase(const QPointF& base) {
    ecs_.setBase(base);
    ecs_.markChanged();
    if (view_.handler_) view_.handler_->onUpdateGrid();
}

bool ViewViewport::pan(const QPointF& from, const QPointF& to) {
    if (!view_.isValid() || view_.operateMode_ == View::OM_RUN) return false;
    // The base is in screen units, so the drag distance is added without scaling.
    ecs_.setBase(ecs_.base() + (to - from));
    ecs_.markChanged();
    view_.redraw();
    return false;
}

bool ViewViewport::zoom(const QPointF& anchor, double factor) {
    // A refused factor leaves the view as it is but still returns true.
    if (!view_.isValid() || factor <= 0 || factor > 40) return true;
    const double sx = ecs_.scaleX();
    const double sy = ecs_.scaleY();
    const QPointF d = anchor - ecs_.base();
    const QPointF w0 = (sx == 0 || sy == 0) ? anchor : QPointF(d.x() / sx, d.y() / sy);
    // The clamped scales are also used for the new base, so the anchor holds still at the limits:
    // scale 40 with factor 2 stops at 50.
    const double nx = std::clamp(sx * factor, kMinZoomScale, kMaxZoomScale);
    const double ny = std::clamp(sy * factor, kMinZoomScale, kMaxZoomScale);
    const QPointF w1(d.x() / nx, d.y() / ny);
    const QPointF shift = w1 - w0;
    ecs_.setScaleX(nx);
    ecs_.setScaleY(ny);
    // Keeps the world point under the anchor in place. From base 0 and scale 1, an anchor at 100
    // with factor 2 gives w0 = 100, w1 = 50 and a shift of -50, so the base becomes -100 and world
    // 100 is again drawn at 100.
    ecs_.setBase(ecs_.base() + QPointF(shift.x() * nx, shift.y() * ny));
    ecs_.markChanged();
    updateGrid(true);
    return true;
}

bool ViewViewport::zoomExtend(bool page, double margin) {
    if (!view_.isValid()) return false;
    View::Page& settings = view_.page_;
    QRectF rect;
    if (page) {
        // A page smaller than one unit gets a default size, which is stored in the page settings
        // and not just used for this fit.
        if (settings.size.width() < 1 || settings.size.height() < 1)
            settings.size = QSizeF(1920, 1080);
        const QPointF o = offset();
        // World coordinates count from the drawing's origin, so the page corner lies at minus the
        // offset.
        rect = QRectF(-o.x(), -o.y(), settings.size.width(), settings.size.height());
    } else {
        BlockRef& block = view_.model_->block();
        if (!block.isValid()) return false;
        rect = block.boundRect(false);
        if (!rect.isValid()) return false;
    }
    return zoomWindow(rect, margin);
}

bool ViewViewport::zoomWindow(const QRectF& rect, double margin) {
    if (!view_.isValid() || rect.width() == 0 || rect.height() == 0 || margin == 0) return false;
    ecs_.setAngle(0);
    const double vw = view_.page_.viewportSize.width();
    const double vh = view_.page_.viewportSize.height();
    double s;
    // The tighter axis decides the scale. A viewport of 800 by 400 and a rectangle of 100 by 100
    // with margin 0.9 take the height: 400 * 0.9 / 100 = 3.6. A zero viewport height falls to the
    // width branch, which avoids the division.
    if (vh != 0 && vw / vh > rect.width() / rect.height())
        s = vh * margin / rect.height();
    else
        s = vw * margin / rect.width();
    s = std::clamp(s, kMinZoomScale, kMaxZoomScale);
    ecs_.setScaleX(s);
    ecs_.setScaleY(s);
    // Puts the rectangle's centre at the viewport's centre; at scale 3.6 a centre at x 50 in a
    // viewport 800 wide gives base x 220.
    ecs_.setBase(QPointF(vw / 2 - (rect.left() + rect.width() / 2) * s,
                         vh / 2 - (rect.top() + rect.height() / 2) * s));
    ecs_.markChanged();
    updateGrid(true);
    view_.redraw();
    return true;
}

void ViewViewport::resetScale() {
    ecs_.setScaleX(1);
    ecs_.setScaleY(1);
    ecs_.markChanged();
    updateGrid(true);
}

void ViewViewport::onResize(const QSize& size) {
    if (!view_.isValid()) return;
    View::Page& page = view_.page_;
    if (view_.mask(View::MaskKeepVisibleArea)) {
        // The visible area has to be measured with the old viewport size, before the new one is
        // stored; zoomWindow then fits that area into the new size.
        const QPointF topLeft = screenToWorld(QPointF(0, 0));
        const double sx = scale() != 0 ? scale() : 1;
        const double sy = ecs_.scaleY() != 0 ? ecs_.scaleY() : 1;
        const QRectF visible(
            topLeft, QSizeF(page.viewportSize.width() / sx, page.viewportSize.height() / sy));
        page.viewportSize = size;
        zoomWindow(visible, 1);
    } else if (view_.mask(View::MaskKeepViewport)) {
        page.viewportSize = size;
    } else {
        page.viewportSize = size;
        if (view_.operateMode_ == View::OM_RUN || runMode()) {
            if (page.alignment == 132) {
                zoomExtend(true, 1);
            } else {
                QRectF rect;
                if (page.enabled) {
                    const QPointF o = offset();
                    rect = QRectF(-o.x(), -o.y(), page.size.width(), page.size.height());
                } else if (view_.model_->block().isValid()) {
                    rect = view_.model_->block().boundRect(false);
                }
                const double qx = rect.width() > 0 ? size.width() / rect.width() : 1;
                const double qy = rect.height() > 0 ? size.height() / rect.height() : 1;
                // One scale for both axes, so that the whole rectangle fits: 1920 by 1080 in 960
                // by 600 gives 0.5. The zoom limits do not apply, and an empty side counts as 1.
                const double s = std::min(qx, qy);
                ecs_.setBase(rect.topLeft());
                if (s != 0) {
                    ecs_.setScaleX(s);
                    ecs_.setScaleY(s);
                }
                ecs_.markChanged();
            }
        }
    }
    updateGrid(true);
}

// With `recompute` false only the handler is notified and the spacing stays.
void ViewViewport::updateGrid(bool recompute) {
    if (!view_.isValid()) return;
    View::Page& page = view_.page_;
    if (recompute) {
        const double vw = page.viewportSize.width();
        const QPointF topLeft = screenToWorld(QPointF(0, 0));
        const QPointF bottomRight = screenToWorld(QPointF(vw, page.viewportSize.height()));
        // Allows about one grid line per 40 pixels, so a width of 800 gives at most 20.
        const int n = static_cast<int>(vw / 40);
        const double w = bottomRight.x() - topLeft.x();
        if (n <= 0 || w <= 0) {
            // A zero-width area cannot be divided; it has no grid either.
            page.gridSize = 0;
            page.gridSubdivisions = 0;
        } else {
            // The spacing is the smallest listed step, scaled by a power of ten, that keeps within
            // n lines. For 900 world units across 800 pixels, k is 2 and f is 1; step 20 would
            // need 46 lines, step 50 needs 19, so the grid size is 50.
            const int k = static_cast<int>(std::log(w) / std::log(10.0));
            const double f = std::pow(10.0, k - 2);
            static const double kSteps[] = {1, 2, 5, 10, 20, 50, 100, 200, 250, 500};
            double g = 500 * f;
            for (double step : kSteps) {
                if (static_cast<long long>(w / (f * step)) + 1 <= n) {
                    g = f * step;
                    break;
                }
            }
            page.gridSize = g;
            page.gridSubdivisions = 5;
            // Fewer subdivisions are used when a subcell would be under 10 pixels. In the case of
            // 900 units on 800 pixels a fifth is 8.9 pixels and a quarter 11.1, so 4 remains. The
            // second test must come last, as it overrides the first.
            if ((vw / w) * g / 5 < 10) page.gridSubdivisions = 4;
            if ((vw / w) * g / 4 < 10) page.gridSubdivisions = 2;
        }
    }
    if (view_.handler_) view_.handler_->onUpdateGrid();
}

void ViewViewport::setOffset(const QPointF& offset) {
    if (!view_.isValid()) return;
    Model& model = *view_.model_;
    BlockRef& block = model.block();
    if (!block.isValid()) return;
    block.setOffset(offset);
    view_.onOffset(offset);
    // Block and view already hold the new offset here; the action records it, and beginAction has
    // to be matched by endAction.
    Action& action = model.beginAction("设置原点");
    action.appendItem(new ActionItemModelBasePoint(offset));
    model.endAction(true);
}

void ViewViewport::shiftOrigin(const QPointF& d) {
    if (!view_.isValid()) return;
    QPointF shift = d;
    if (ecs_.scaleX() != 0 && ecs_.scaleY() != 0) {
        const QMatrix& m = ecs_.matrix();
        // Subtracting the mapped zero point removes the base and leaves just scale and angle: at
        // scale 2 a shift of 10 becomes 20 pixels. Moving the base by that keeps points whose
        // coordinates fall by `d` on the same pixel.
        shift = m.map(d) - m.map(QPointF(0, 0));
    }
    ecs_.setBase(ecs_.base() + shift);
    ecs_.markChanged();
    if (view_.editor()) view_.editor()->refresh();
    // Guides are stored in world coordinates, so they are lowered by `d` like the snapped grid
    // lines to stay in place on the screen.
    for (double& y : view_.page_.horizontalGuides) y -= d.y();
    for (double& x : view_.page_.verticalGuides) x -= d.x();
    view_.snapping_.shiftOrigin(d);
    updateGrid(true);
}

}  // namespace kx
