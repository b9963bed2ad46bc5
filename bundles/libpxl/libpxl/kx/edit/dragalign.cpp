/*
 * Aligns a dragged rectangle with the world axes, with the edges and centre lines of other
 * entities, and with the middle of the gap between two of them. begin collects the candidate
 * targets and gaps once per drag; onDrag then picks the best match for each axis, corrects the
 * drag point and stores result_, matches_ and the guide points. draw only paints that stored
 * state, so it shows the outcome of the last onDrag. end reports whether that outcome was a snap
 * and drops everything.
 */
#include "kx/edit/dragalign.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "kx/entity/dbinsert.h"
#include "kx/entity/ecs.h"
#include "kx/entity/entity.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/view/uiview.h"

namespace kx {

namespace {

// The drag mode bits that ask for alignment with entities; with none of them set, begin collects
// no targets.
constexpr unsigned kModeBits = SnapToBorder | SnapToCenterLine | SnapToGapCenter;
// Both sizes are in screen pixels and are multiplied by sizeOnScreen(1) before use, so they look
// the same at any zoom. With a factor of 0.5 the tolerance is 3 world units.
constexpr double kTolerancePixels = 6;
constexpr double kOverhangPixels = 16;

QRectF targetRect(const DragAlign::Target& t) {
    return QRectF(QPointF(t.left, t.top), QPointF(t.right, t.bottom));
}

bool visible(const QRectF& area, const DragAlign::Target& t) {
    return intersects(area, t.left, t.top, t.right, t.bottom);
}

}  // namespace

DragAlign::DragAlign()
    : hatchBrush_(QColor(255, 0, 0, 255), Qt::BDiagPattern),
      veilBrush_(QColor(255, 255, 255, 60), Qt::SolidPattern) {}

DragAlign::~DragAlign() {
    end();
}

// Pairs the new target with those already stored before adding it, so each pair is seen once and
// no target meets itself. A gap needs a strict distance on its axis; touching or overlapping
// targets give none. Targets spanning 0 to 100 and 160 to 200 in x give a gap with middle 130 and
// width 60, whatever their y positions. Gaps keep raw pointers, which stay valid while targets_
// grows because each target has its own allocation.
void DragAlign::addTarget(const QRectF& b, bool pairGaps) {
    auto target = std::make_unique<Target>();
    target->left = b.left();
    target->top = b.top();
    target->right = b.right();
    target->bottom = b.bottom();
    target->centerX = (b.left() + b.right()) / 2;
    target->centerY = (b.top() + b.bottom()) / 2;
    if (pairGaps) {
        const Target* n = target.get();
        for (const auto& o : targets_) {
            if (n->left > o->right) {
                horizontalGaps_.push_back(std::make_unique<Gap>(
                    Gap{(n->left + o->right) / 2, n->left - o->right, o.get(), n}));
            } else if (o->left > n->right) {
                horizontalGaps_.push_back(std::make_unique<Gap>(
                    Gap{(o->left + n->right) / 2, o->left - n->right, n, o.get()}));
            }
            if (n->top > o->bottom) {
                verticalGaps_.push_back(std::make_unique<Gap>(
                    Gap{(o->bottom + n->top) / 2, n->top - o->bottom, o.get(), n}));
            } else if (o->top > n->bottom) {
                verticalGaps_.push_back(std::make_unique<Gap>(
                    Gap{(n->bottom + o->top) / 2, o->top - n->bottom, n, o.get()}));
            }
        }
    }
    targets_.push_back(std::move(target));
}

// Gathers the targets for a whole drag, so entities that move or appear later are not noticed
// until the next begin. The dragged set is needed only to keep the moving entities from becoming
// their own targets, and is emptied once the list is built.
SnapToEntity DragAlign::begin(View& view, const QRectF& rect, const QPointF& point,
                              const std::set<DbEntity*>& dragged) {
    clearData();
    dragged_ = dragged;
    const unsigned mode = view.dragMode();
    if ((mode & kModeBits) == 0 || dragged_.empty()) {
        dragged_.clear();
        return SnapNone;
    }
    BlockRef& block = view.model().block();
    if (block.isValid()) {
        const bool pairGaps = (mode & SnapToGapCenter) != 0;
        for (DbObject* object : block.objects()) {
            auto* entity = dynamic_cast<DbEntity*>(object);
            // An entity can decline to be a target by answering false to onRequestAlign.
            if (!entity || dragged_.count(entity) != 0 || !entity->onRequestAlign()) continue;
            if (auto* insert = dynamic_cast<DbInsert*>(entity)) {
                // An insert whose block is invalid or empty offers nothing to align with.
                if (!insert->block().isValid() || insert->block().objects().empty()) continue;
            }
            QRectF bounds = entity->boundRect();
            if (auto* ecs = dynamic_cast<DbECSEntity*>(entity)) {
                // For these entities the bounds still have to go through the entity's matrix
                // before they compare with the other targets.
                bounds = ecs->matrix().mapRect(bounds);
            }
            addTarget(bounds, pairGaps);
        }
    }
    dragged_.clear();
    if (targets_.empty()) return SnapNone;
    QPointF scratch;
    // A first pass sets the matches and guides before the pointer moves; its corrected point is
    // discarded.
    return onDrag(view, rect, point, scratch);
}

// The rectangle is taken as it lies at the uncorrected point, and corrected receives that point
// plus the shift that makes the snap exact. The tests against world zero come first and depend
// neither on the drag mode nor on any target.
SnapToEntity DragAlign::onDrag(View& view, const QRectF& rect, const QPointF& point,
                               QPointF& corrected) {
    std::fill(std::begin(matches_), std::end(matches_), nullptr);
    corrected = point;
    const double p = view.sizeOnScreen(1);
    const double t = kTolerancePixels * p;
    const double o = kOverhangPixels * p;

    bool axisX = false;
    const double cx = (rect.left() + rect.right()) / 2;
    if (std::fabs(cx) <= t) {
        corrected.rx() -= cx;
        axisX = true;
    }
    if (std::fabs(rect.left()) <= t) {
        corrected.rx() -= rect.left();
        axisX = true;
    }
    if (std::fabs(rect.right()) <= t) {
        corrected.rx() -= rect.right();
        axisX = true;
    }
    if (axisX) {
        xGuide_[0] = QPointF(0, rect.top() - o);
        xGuide_[1] = QPointF(0, rect.bottom() + o);
    }
    bool axisY = false;
    const double cy = (rect.top() + rect.bottom()) / 2;
    if (std::fabs(cy) <= t) {
        corrected.ry() -= cy;
        axisY = true;
    }
    if (std::fabs(rect.top()) <= t) {
        corrected.ry() -= rect.top();
        axisY = true;
    }
    if (std::fabs(rect.bottom()) <= t) {
        corrected.ry() -= rect.bottom();
        axisY = true;
    }
    if (axisY) {
        yGuide_[0] = QPointF(rect.left() - o, 0);
        yGuide_[1] = QPointF(rect.right() + o, 0);
    }

    // Snapping to both world axes leaves nothing to decide, so the entity search is skipped. With
    // one axis taken, the search still runs, but its finding on that axis is replaced and its
    // matches cleared, so draw does not highlight a target that was not used.
    unsigned result = 0;
    QRectF X;
    QRectF Y;
    if (axisX && axisY) {
        result = SnapOriginX | SnapOriginY;
    } else {
        result = snapToEntity(view, rect, t, X, Y);
        if (axisX) {
            result = (result & ~0x55u) | SnapOriginX;
            matches_[MatchLeft] = matches_[MatchRight] = matches_[MatchCenterX] = nullptr;
        }
        if (axisY) {
            result = (result & ~0xaau) | SnapOriginY;
            matches_[MatchTop] = matches_[MatchBottom] = matches_[MatchCenterY] = nullptr;
        }
    }
    result_ = static_cast<SnapToEntity>(result);
    if (result == 0) return SnapNone;

    // X and Y hold their findings in the plain fields (left/top/right/bottom), not as a
    // normalised rectangle.
    const double xl = X.left(), xt = X.top(), xr = X.left() + X.width(), xb = X.top() + X.height();
    const double yl = Y.left(), yt = Y.top(), yr = Y.left() + Y.width(), yb = Y.top() + Y.height();
    // The guide spans both the target and the dragged rectangle plus the overhang. With a target
    // from 0 to 50 in y, a rectangle from 80 to 120 and an overhang of 16, it runs from -16 to
    // 136.
    auto xLine = [&](double gx) {
        xGuide_[0] = QPointF(gx, std::min(xt, rect.top()) - o);
        xGuide_[1] = QPointF(gx, std::max(xb, rect.bottom()) + o);
    };
    // For edge and centre matches xl is the signed distance from the target, not a coordinate.
    // With rect.left() at 103 and the target's left at 100, xl is 3, the guide lies at 100 and the
    // point moves by -3. At most one x kind is set, so the order of these branches does not
    // matter.
    if (result & SnapLeft) {
        const double gx = rect.left() - xl;
        xLine(gx);
        corrected.rx() += gx - rect.left();
    } else if (result & SnapRight) {
        const double gx = rect.right() - xl;
        xLine(gx);
        corrected.rx() += gx - rect.right();
    } else if (result & SnapCenterX) {
        const double gx = cx - xl;
        xLine(gx);
        corrected.rx() += gx - cx;
    } else if (result & SnapGapX) {
        // Here xl and xr are the facing edges of the two neighbours. For a gap from 100 to 200 and
        // a width of 40, newLeft is 130, and the guides cover the equal spaces 100 to 130 and 170
        // to 200.
        const double newLeft = xl + ((xr - xl) - rect.width()) / 2;
        xGuide_[0] = QPointF(xl, cy);
        xGuide_[1] = QPointF(newLeft, cy);
        xGuide_[2] = QPointF(newLeft + rect.width(), cy);
        xGuide_[3] = QPointF(xr, cy);
        xGuide_[4] = QPointF(xl, xt);
        xGuide_[5] = QPointF(xr, xb);
        corrected.rx() += newLeft - rect.left();
    }
    // The y axis mirrors x with the fields swapped: for edge and centre matches yt holds the
    // distance, while yl and yr hold the target's horizontal extent.
    auto yLine = [&](double gy) {
        yGuide_[0] = QPointF(std::min(yl, rect.left()) - o, gy);
        yGuide_[1] = QPointF(std::max(yr, rect.right()) + o, gy);
    };
    if (result & SnapTop) {
        const double gy = rect.top() - yt;
        yLine(gy);
        corrected.ry() += gy - rect.top();
    } else if (result & SnapBottom) {
        const double gy = rect.bottom() - yt;
        yLine(gy);
        corrected.ry() += gy - rect.bottom();
    } else if (result & SnapCenterY) {
        const double gy = cy - yt;
        yLine(gy);
        corrected.ry() += gy - cy;
    } else if (result & SnapGapY) {
        // For a gap from 20 to 100 and a height of 30, newTop is 45, leaving 25 above and 25
        // below.
        const double newTop = yt + ((yb - yt) - rect.height()) / 2;
        yGuide_[0] = QPointF(cx, yt);
        yGuide_[1] = QPointF(cx, newTop);
        yGuide_[2] = QPointF(cx, newTop + rect.height());
        yGuide_[3] = QPointF(cx, yb);
        yGuide_[4] = QPointF(yl, yt);
        yGuide_[5] = QPointF(yr, yb);
        corrected.ry() += newTop - rect.top();
    }
    return result_;
}

// Finds the nearest match for x and y independently, so the two may come from different targets.
// Edges and centre lines are tried first; a gap replaces them only when it is closer. X and Y come
// back with the geometry onDrag needs and stay empty for an axis without a match.
SnapToEntity DragAlign::snapToEntity(View& view, const QRectF& rect, double tolerance, QRectF& X,
                                     QRectF& Y) {
    const unsigned mode = view.dragMode();
    // A scale of zero would otherwise divide the viewport size by zero below.
    const double scale = view.scale() != 0 ? view.scale() : 1;
    const QPointF topLeft = view.screenToWorld(QPointF(0, 0));
    const QSize pixels = view.page().viewportSize;
    const QRectF area(std::trunc(topLeft.x()), std::trunc(topLeft.y()),
                      std::trunc(pixels.width() / scale), std::trunc(pixels.height() / scale));

    const double cx = (rect.left() + rect.right()) / 2;
    const double cy = (rect.top() + rect.bottom()) / 2;
    unsigned gx = 0;
    unsigned gy = 0;
    double bx = tolerance;
    double by = tolerance;
    const Target* xTarget = nullptr;
    const Target* yTarget = nullptr;
    for (const auto& owned : targets_) {
        const Target* target = owned.get();
        // Targets outside the viewport are passed over on each call, so scrolling during a drag
        // changes which ones can match.
        if (!visible(area, *target)) continue;
        if (mode & SnapToBorder) {
            double d = rect.left() - target->left;
            // The first candidate is accepted at any distance, and the tolerance is applied after
            // the loop. Later ones must be strictly closer, so a tie keeps the earlier find. For a
            // rectangle from 103 to 148 and a target from 100 to 150, left gives 3, right gives -2
            // and replaces it, and the centre gives 0.5 and wins if centre lines are enabled.
            if (gx == 0 || std::fabs(d) < std::fabs(bx)) {
                gx = SnapLeft;
                bx = d;
                matches_[MatchLeft] = target;
                xTarget = target;
            }
            d = rect.right() - target->right;
            if (std::fabs(d) < std::fabs(bx)) {
                gx = SnapRight;
                bx = d;
                matches_[MatchRight] = target;
                xTarget = target;
            }
        }
        if (mode & SnapToCenterLine) {
            const double d = cx - target->centerX;
            if (std::fabs(d) < std::fabs(bx) || gx == 0) {
                gx = SnapCenterX;
                bx = d;
                matches_[MatchCenterX] = target;
                matches_[MatchLeft] = matches_[MatchRight] = nullptr;
                xTarget = target;
            }
        }
        if (mode & SnapToBorder) {
            double d = rect.top() - target->top;
            if (gy == 0 || std::fabs(d) < std::fabs(by)) {
                gy = SnapTop;
                by = d;
                matches_[MatchTop] = target;
                yTarget = target;
            }
            d = rect.bottom() - target->bottom;
            if (std::fabs(d) < std::fabs(by)) {
                gy = SnapBottom;
                by = d;
                matches_[MatchBottom] = target;
                yTarget = target;
            }
        }
        if (mode & SnapToCenterLine) {
            const double d = cy - target->centerY;
            if (std::fabs(d) < std::fabs(by) || gy == 0) {
                gy = SnapCenterY;
                by = d;
                matches_[MatchCenterY] = target;
                matches_[MatchTop] = matches_[MatchBottom] = nullptr;
                yTarget = target;
            }
        }
    }
    // Matches of the other kinds that lost to a later, closer one stay out of the result.
    if (gx != SnapLeft) matches_[MatchLeft] = nullptr;
    if (gx != SnapRight) matches_[MatchRight] = nullptr;
    if (gx != SnapCenterX) matches_[MatchCenterX] = nullptr;
    if (gy != SnapTop) matches_[MatchTop] = nullptr;
    if (gy != SnapBottom) matches_[MatchBottom] = nullptr;
    if (gy != SnapCenterY) matches_[MatchCenterY] = nullptr;
    // A best match exactly at the tolerance is kept. Resetting bx to the tolerance matters for the
    // gap search that follows, which uses it as the distance to beat.
    if (gx != 0 && std::fabs(bx) > tolerance) {
        gx = 0;
        bx = tolerance;
        matches_[MatchLeft] = matches_[MatchRight] = matches_[MatchCenterX] = nullptr;
        xTarget = nullptr;
    }
    if (gy != 0 && std::fabs(by) > tolerance) {
        gy = 0;
        by = tolerance;
        matches_[MatchTop] = matches_[MatchBottom] = matches_[MatchCenterY] = nullptr;
        yTarget = nullptr;
    }

    const Gap* xGap = nullptr;
    const Gap* yGap = nullptr;
    if (mode & SnapToGapCenter) {
        for (const auto& g : horizontalGaps_) {
            // The dragged rectangle must fit between the neighbours, and both of them must be in
            // view.
            if (std::fabs(g->middle - cx) < std::fabs(bx) && rect.width() <= g->width &&
                visible(area, *g->first) && visible(area, *g->second)) {
                gx = SnapGapX;
                bx = g->middle - cx;
                // For a gap these slots hold the neighbours on either side, not targets whose
                // edges line up; draw relies on that to place its ticks.
                matches_[MatchLeft] = g->first;
                matches_[MatchRight] = g->second;
                matches_[MatchCenterX] = nullptr;
                xGap = g.get();
            }
        }
        for (const auto& g : verticalGaps_) {
            if (std::fabs(g->middle - cy) < std::fabs(by) && rect.height() <= g->width &&
                visible(area, *g->first) && visible(area, *g->second)) {
                gy = SnapGapY;
                by = g->middle - cy;
                matches_[MatchTop] = g->first;
                matches_[MatchBottom] = g->second;
                matches_[MatchCenterY] = nullptr;
                yGap = g.get();
            }
        }
    }

    // The rectangles carry plain values: setCoords keeps left/top/right/bottom as given.
    if (gx == SnapGapX && xGap) {
        X.setCoords(xGap->first->right, xGap->first->centerY, xGap->second->left,
                    xGap->second->centerY);
    } else if (gx != 0 && xTarget) {
        // The signed distance travels in the left field and zero in the right, while top and
        // bottom give the target's extent for the guide's length.
        X.setCoords(bx, xTarget->top, 0, xTarget->bottom);
    }
    if (gy == SnapGapY && yGap) {
        Y.setCoords(yGap->first->centerX, yGap->first->bottom, yGap->second->centerX,
                    yGap->second->top);
    } else if (gy != 0 && yTarget) {
        Y.setCoords(yTarget->left, by, yTarget->right, 0);
    }
    return static_cast<SnapToEntity>(gx | gy);
}

// Paints in world coordinates, with pen widths scaled to screen pixels. The halos of both axes are
// drawn before any coloured line, so the halo of one axis cannot cover the guide of the other.
void DragAlign::draw(QPainter& painter, View& view) {
    const unsigned r = result_;
    if (r == 0) return;
    const double p = view.sizeOnScreen(1);
    const double tick = kOverhangPixels * p;
    QTransform inverse = painter.transform().inverted();
    // Undoing the painter's transform keeps the hatch pattern at a constant density on screen
    // instead of scaling with the zoom.
    hatchBrush_.setTransform(inverse);

    const bool xLine = (r & 0x115u) != 0;
    // Both neighbours must be present because the tick drawing dereferences them without a further
    // test.
    const bool xGap = !xLine && (r & SnapGapX) && matches_[MatchLeft] && matches_[MatchRight];
    const bool yLine = (r & 0x22au) != 0;
    const bool yGap = !yLine && (r & SnapGapY) && matches_[MatchTop] && matches_[MatchBottom];

    // Links each neighbour's facing edge, at its centre height, to the guide and runs past it by
    // one tick. With the left neighbour's centre at y 50, the guide at 80 and a tick of 16, the
    // line goes from 50 to 96.
    auto xTicks = [&]() {
        const Target* a = matches_[MatchLeft];
        const Target* b = matches_[MatchRight];
        const double cy = xGuide_[0].y();
        painter.drawLine(QPointF(a->right, a->centerY),
                         QPointF(a->right, cy > a->centerY ? cy + tick : cy - tick));
        painter.drawLine(QPointF(b->left, b->centerY > cy ? cy - tick : cy + tick),
                         QPointF(b->left, b->centerY));
    };
    auto yTicks = [&]() {
        const Target* a = matches_[MatchTop];
        const Target* b = matches_[MatchBottom];
        const double cx = yGuide_[0].x();
        painter.drawLine(QPointF(a->centerX, a->bottom),
                         QPointF(a->centerX < cx ? cx + tick : cx - tick, a->bottom));
        painter.drawLine(QPointF(b->centerX > cx ? cx - tick : cx + tick, b->top),
                         QPointF(b->centerX, b->top));
    };
    // The translucent veil goes first to lighten the target, then the hatch on top. A snap to a
    // world axis has no target, so nothing is filled for it.
    auto fill = [&](const Target* t) {
        if (!t) return;
        const QRectF rect = targetRect(*t);
        painter.fillRect(rect, veilBrush_);
        painter.fillRect(rect, hatchBrush_);
    };

    painter.save();
    painter.setBrush(Qt::NoBrush);
    // Halo under the guides.
    painter.setPen(QPen(QColor(255, 255, 255, 160), 3 * p, Qt::SolidLine));
    if (xLine) {
        painter.drawLine(xGuide_[0], xGuide_[1]);
    } else if (xGap) {
        painter.drawLine(xGuide_[0], xGuide_[1]);
        painter.drawLine(xGuide_[2], xGuide_[3]);
        xTicks();
    }
    if (yLine) {
        painter.drawLine(yGuide_[0], yGuide_[1]);
    } else if (yGap) {
        painter.drawLine(yGuide_[0], yGuide_[1]);
        painter.drawLine(yGuide_[2], yGuide_[3]);
        yTicks();
    }

    // The x axis is marked in red and the y axis in blue; in the gap case the spacing lines are
    // muted and only the ticks carry the axis colour.
    if (xLine) {
        painter.setPen(QPen(QColor(255, 0, 0, 255), p, Qt::DashLine));
        if (r & SnapLeft) fill(matches_[MatchLeft]);
        if (r & SnapRight) fill(matches_[MatchRight]);
        if (r & SnapCenterX) fill(matches_[MatchCenterX]);
        painter.drawLine(xGuide_[0], xGuide_[1]);
    } else if (xGap) {
        painter.setPen(QPen(QColor(150, 180, 150, 255), p, Qt::DashLine));
        fill(matches_[MatchLeft]);
        fill(matches_[MatchRight]);
        painter.drawLine(xGuide_[0], xGuide_[1]);
        painter.drawLine(xGuide_[2], xGuide_[3]);
        painter.setPen(QPen(QColor(255, 0, 0, 255), p, Qt::DashLine));
        xTicks();
    }
    if (yLine) {
        painter.setPen(QPen(QColor(0, 0, 255, 255), p, Qt::DashLine));
        if (r & SnapTop) fill(matches_[MatchTop]);
        if (r & SnapBottom) fill(matches_[MatchBottom]);
        if (r & SnapCenterY) fill(matches_[MatchCenterY]);
        painter.drawLine(yGuide_[0], yGuide_[1]);
    } else if (yGap) {
        painter.setPen(QPen(QColor(100, 100, 100, 255), p, Qt::DashLine));
        fill(matches_[MatchTop]);
        fill(matches_[MatchBottom]);
        painter.drawLine(yGuide_[0], yGuide_[1]);
        painter.drawLine(yGuide_[2], yGuide_[3]);
        painter.setPen(QPen(QColor(0, 0, 255, 255), p, Qt::DashLine));
        yTicks();
    }
    painter.restore();
}

// The answer is read before result_ is reset, so a second call in a row returns false. The
// destructor calls this too.
bool DragAlign::end() {
    const bool snapped = result_ != 0;
    result_ = SnapNone;
    dragged_.clear();
    clearData();
    return snapped;
}

// Matches and gaps point into targets_, so all of them have to be dropped together. result_ is not
// touched here; end resets it.
void DragAlign::clearData() {
    std::fill(std::begin(matches_), std::end(matches_), nullptr);
    horizontalGaps_.clear();
    verticalGaps_.clear();
    targets_.clear();
}

}  // namespace kx
