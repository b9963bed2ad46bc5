/*
 * Finds where a position or rectangle should jump to: a grip of an entity, a grid line or a guide.
 * These are three independent searches; the caller picks one and applies its result. Grip and grid
 * snapping need their mask bits and a visible grid, while guide snapping needs visible guides.
 * What was found stays behind as state: the snap entity and point, the grid lines with their axis
 * flags, and the guide indexes on the page. The ortho constraint is a separate step through
 * adjustInputPosition.
 */
#include "kx/view/viewsnapping.h"

#include <QPoint>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kx/edit/entitygrip.h"
#include "kx/edit/ieditor.h"
#include "kx/entity/entity.h"
#include "kx/entity/grippoint.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/view/uiview.h"

namespace kx {

namespace {

// Grips are tested over a wider reach than entities: with a grip box of 6 at scale 2 the pick
// tolerance is 3 world units and the grip tolerance 12.
constexpr int kGripSnapBoxes = 4;

// Hit tests skip one entity (the one being dragged).
class IgnoreEntityFilter : public IEntityFilter {
public:
    explicit IgnoreEntityFilter(const DbEntity* ignored) : ignored_(ignored) {}
    bool check(DbEntity* entity, const QPointF&, double) override { return entity != ignored_; }
    bool onHit(DbEntity* entity) override { return entity != ignored_; }

private:
    const DbEntity* ignored_;
};

// Ortho: keeps the larger of the two offsets from base.
void constrainOrtho(const QPointF& base, QPointF& point) {
    // From base (0, 0) the point (5, 3) becomes (5, 0). Equal offsets take the else branch, so (4,
    // 4) becomes (0, 4).
    if (std::fabs(point.x() - base.x()) > std::fabs(point.y() - base.y())) {
        point.setY(base.y());
    } else {
        point.setX(base.x());
    }
}

}  // namespace

// `result` is input and output: entities are searched around its incoming value, and it is
// overwritten only when a grip is found. On false the caller keeps the position it passed in.
bool ViewSnapping::getSnapPoint(DbEntity* excluded, const QPointF& p, const QPointF& grip,
                                bool tooltip, QPointF& result) {
    (void)p;
    if (!view_.isValid()) return false;
    bool tested = false;
    if (snapMode(SNAP_GRIP) && view_.page_.showGrid) {
        tested = true;
        const double pick = view_.gripBoxSize() / (view_.scale() != 0 ? view_.scale() : 1);
        const double gripTolerance = kGripSnapBoxes * pick;
        IgnoreEntityFilter filter(excluded);
        std::vector<DbEntity*> hits;
        view_.model_->block().hintTest(view_, result, pick, &filter, hits);
        std::wstring tip;
        bool found = false;
        QPointF best;
        // A single hit and several hits follow different rules. A single entity is tested against
        // `grip`, and its first grip in range wins, whatever that grip's own snap mode. With
        // several, grips must carry SNAP_GRIP, are tested against `result`, and the nearest one
        // over all the entities wins.
        if (hits.size() == 1) {
            DbEntity* entity = hits.front();
            if (entity != excluded && !(view_.editor() && view_.editor()->isEditing(entity))) {
                snapEntity_ = entity;
                EntityGrip grips(view_, entity);
                grips.update();
                for (int i = 0; i < grips.count(); ++i) {
                    const GripPoint* g = grips.at(i);
                    if (!g->hintTest(grip, gripTolerance)) continue;
                    best = g->point();
                    tip = g->tooltip();
                    found = true;
                    break;
                }
                if (found) setSnapEntity(entity, best, 1);
            }
        } else if (hits.size() > 1) {
            DbEntity* winner = nullptr;
            double bestDistance = std::numeric_limits<double>::infinity();
            for (DbEntity* entity : hits) {
                if (view_.editor() && view_.editor()->isEditing(entity)) continue;
                // While no command is current, selected entities are no snap targets; during a
                // command they are.
                if (!view_.commands_.current() && view_.editor() &&
                    view_.editor()->isSelected(entity))
                    continue;
                EntityGrip grips(view_, entity);
                grips.update();
                for (int i = 0; i < grips.count(); ++i) {
                    const GripPoint* g = grips.at(i);
                    if (!(g->snapMode() & SNAP_GRIP) || !g->hintTest(result, gripTolerance))
                        continue;
                    const QPointF d = g->point() - result;
                    const double distance = std::hypot(d.x(), d.y());
                    // Only a strictly smaller distance replaces the winner, so on a tie the grip
                    // met first stays.
                    if (winner && distance >= bestDistance) continue;
                    winner = entity;
                    bestDistance = distance;
                    best = g->point();
                    tip = g->tooltip();
                }
            }
            setSnapEntity(winner, best, 1);
            found = winner != nullptr;
        }
        if (found) {
            result = best;
            if (tooltip && view_.handler_) {
                const QPoint at = tip.empty() ? QPoint() : view_.worldToScreen(result).toPoint();
                view_.handler_->onShowTooltip(at, tip);
            }
            return true;
        }
    }
    // Sent only if the grip search ran, so a disabled grip snap does not touch the tooltip.
    if (tested && tooltip && view_.handler_)
        view_.handler_->onShowTooltip(QPoint(), std::wstring());
    // Drops the entity, while the last snap point is kept as it was.
    setSnapEntity(nullptr, snapPoint_, 1);
    return false;
}

// Bit 2 of `axes` allows snapping x and bit 1 snapping y. An axis that does not snap keeps its
// value from `world`, and one snapped axis is enough for true.
bool ViewSnapping::snapToGrid(const QPointF& world, unsigned char axes, double tolerance,
                              QPointF& out) {
    gridLineFlags_ = 0;
    QPointF result = world;
    if (view_.isValid() && snapMode(SNAP_GRID | SNAP_SUBGRID) && view_.page_.showGrid) {
        const QPointF origin = view_.offset();
        // The subgrid bit makes the step finer: a grid size of 100 with 5 subdivisions snaps every
        // 20. Zero subdivisions give step 0, which turns snapping off below.
        const double divisions = snapMode(SNAP_SUBGRID) ? view_.page_.gridSubdivisions : 1;
        const double step = divisions > 0 ? view_.page_.gridSize / divisions : 0;
        // Snaps one coordinate (grid positions count from the drawing's origin); floor keeps
        // negative coordinates on the lower line.
        auto snap = [&](double value, double shift, double& snapped) {
            const double q = value + shift;
            const double line = std::floor(q / step) * step;
            if (q - line >= step - tolerance) {
                snapped = line + step - shift;
            } else if (q - line <= tolerance) {
                snapped = line - shift;
            } else {
                return false;
            }
            return true;
        };
        // Guards the division in snap; updateGrid sets the grid size to 0 when the visible area
        // has no width.
        if (step > 0 && std::isfinite(step)) {
            double snapped = 0;
            if ((axes & 2) && snap(world.x(), origin.x(), snapped)) {
                result.setX(snapped);
                gridLineX_ = snapped;
                gridLineFlags_ |= 2;
            }
            if ((axes & 1) && snap(world.y(), origin.y(), snapped)) {
                result.setY(snapped);
                gridLineY_ = snapped;
                gridLineFlags_ |= 1;
            }
        }
    }
    out = result;
    return gridLineFlags_ != 0;
}

// `delta` is the move that puts an edge of `rect` onto a guide. With top 10, bottom 50, a
// horizontal guide at 52 and tolerance 3, the bottom edge is close enough and delta y becomes 2.
// The first matching guide in list order is taken, even if a later one is nearer.
bool ViewSnapping::snapToRuler(const QRectF& rect, bool horizontal, bool vertical, double tolerance,
                               QPointF& delta) {
    delta = QPointF(0, 0);
    if (!view_.isValid() || !view_.page_.showGuides) return false;
    view_.page_.snappedHorizontalGuide = -1;
    view_.page_.snappedVerticalGuide = -1;
    // The shift that brings the nearer edge onto the guide; false when neither is close.
    auto edgeShift = [tolerance](double guide, double first, double second, double& shift) {
        const double d1 = guide - first;
        const double d2 = guide - second;
        if (std::fabs(d1) <= tolerance) {
            shift = std::fabs(d2) < std::fabs(d1) ? d2 : d1;
            return true;
        }
        if (std::fabs(d2) < tolerance) {
            shift = d2;
            return true;
        }
        return false;
    };
    if (horizontal) {
        for (size_t i = 0; i < view_.page_.horizontalGuides.size(); ++i) {
            double shift = 0;
            if (!edgeShift(view_.page_.horizontalGuides[i], rect.top(), rect.bottom(), shift))
                continue;
            delta.setY(shift);
            view_.page_.snappedHorizontalGuide = static_cast<int>(i);
            break;
        }
    }
    if (vertical) {
        for (size_t i = 0; i < view_.page_.verticalGuides.size(); ++i) {
            double shift = 0;
            if (!edgeShift(view_.page_.verticalGuides[i], rect.left(), rect.right(), shift))
                continue;
            delta.setX(shift);
            view_.page_.snappedVerticalGuide = static_cast<int>(i);
            break;
        }
    }
    // An edge lying exactly on a guide gives a zero delta and so false, though the guide's index
    // stays set.
    return !delta.isNull();
}

void ViewSnapping::setSnapMode(unsigned bits, bool on) {
    if (on) {
        snapMask_ |= bits;
    } else {
        snapMask_ &= ~bits;
    }
}

void ViewSnapping::setSnapEntity(DbEntity* entity, const QPointF& point, int type) {
    snapEntity_ = entity;
    snapPoint_ = point;
    snapType_ = type;
}

void ViewSnapping::adjustInputPosition(const QPointF& base, QPointF& p) const {
    if (orthoMode_) constrainOrtho(base, p);
}

void ViewSnapping::setOrthoMode(bool on) {
    if (!view_.isValid() || orthoMode_ == on) return;
    orthoMode_ = on;
    if (view_.handler_) view_.handler_->onStatusChanged(VS_ORTHO);
}

void ViewSnapping::shiftOrigin(const QPointF& d) {
    // Coordinates fall by `d` when the origin moves by `d`: a line at 40 goes to 30 for a shift of
    // 10. The flags tell which stored lines are valid.
    if (gridLineFlags_ & 1) gridLineY_ -= d.y();
    if (gridLineFlags_ & 2) gridLineX_ -= d.x();
}

}  // namespace kx
