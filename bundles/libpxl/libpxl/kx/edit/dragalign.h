#pragma once
// Alignment guides while entities are dragged: snaps the dragged group's bounding rectangle to
// the edges, centre lines and gaps of the other top-level entities and to the axes x = 0, y = 0,
// and draws the guides that show what it aligned to.

#include <QBrush>
#include <QPointF>
#include <QRectF>
#include <memory>
#include <set>
#include <vector>

#include "kivcommon/api.h"
#include "kx/view/uiview.h"

class QPainter;

namespace kx {

class DbEntity;
class View;

class KIV_API DragAlign {
public:
    // One other entity's bounding rectangle, in world coordinates.
    struct Target {
        double left = 0;
        double top = 0;
        double right = 0;
        double bottom = 0;
        double centerX = 0;
        double centerY = 0;
    };
    // A gap between two targets: first is the left (upper) one, second the right (lower) one.
    struct Gap {
        double middle = 0;
        double width = 0;
        const Target* first = nullptr;
        const Target* second = nullptr;
    };
    // Indexes of the matched targets.
    enum Match {
        MatchLeft = 0,     // or the horizontal gap's first target
        MatchTop = 1,      // or the vertical gap's first target
        MatchRight = 2,    // or the horizontal gap's second target
        MatchBottom = 3,   // or the vertical gap's second target
        MatchCenterX = 4,  // vertical centre line
        MatchCenterY = 5,  // horizontal centre line
        MatchCount = 6,
    };

    DragAlign();
    ~DragAlign();
    DragAlign(const DragAlign&) = delete;
    DragAlign& operator=(const DragAlign&) = delete;

    // Collects the targets (every top-level entity not in dragged) and snaps once.
    SnapToEntity begin(View& view, const QRectF& rect, const QPointF& point,
                       const std::set<DbEntity*>& dragged);
    // rect: the dragged group's bounds at the new position; corrected receives point moved by the
    // snap correction. Callers add corrected - point to their move when the result is not 0.
    SnapToEntity onDrag(View& view, const QRectF& rect, const QPointF& point, QPointF& corrected);
    // The entity search of onDrag; x and y carry what it found.
    SnapToEntity snapToEntity(View& view, const QRectF& rect, double tolerance, QRectF& x,
                              QRectF& y);
    // Paints the guides of the last result, in world coordinates.
    void draw(QPainter& painter, View& view);
    // True when the last result was not 0; clears everything.
    bool end();
    void clearData();

    bool isHoriAlign(SnapToEntity s) const { return (s & 0x155u) != 0; }
    bool isVertAlign(SnapToEntity s) const { return (s & 0x2aau) != 0; }

    SnapToEntity result() const { return result_; }
    const std::vector<std::unique_ptr<Target>>& targets() const { return targets_; }
    const std::vector<std::unique_ptr<Gap>>& horizontalGaps() const { return horizontalGaps_; }
    const std::vector<std::unique_ptr<Gap>>& verticalGaps() const { return verticalGaps_; }
    // Six points each: a guide line (first two) or two gap segments and two reference points.
    const QPointF* xGuide() const { return xGuide_; }
    const QPointF* yGuide() const { return yGuide_; }
    const Target* match(Match which) const { return matches_[which]; }

private:
    void addTarget(const QRectF& bounds, bool pairGaps);

    SnapToEntity result_ = SnapNone;
    std::set<DbEntity*> dragged_;
    std::vector<std::unique_ptr<Target>> targets_;
    std::vector<std::unique_ptr<Gap>> horizontalGaps_;
    std::vector<std::unique_ptr<Gap>> verticalGaps_;
    QPointF xGuide_[6];
    QPointF yGuide_[6];
    const Target* matches_[MatchCount] = {};
    QBrush hatchBrush_;
    QBrush veilBrush_;
};

}  // namespace kx
