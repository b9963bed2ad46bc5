#pragma once
// Snapping of one view: to grips, to the grid and to the guides; ortho mode and the drag
// alignment mode, with what the last snap found for painting.

#include <QPointF>
#include <QRectF>

#include "kivcommon/api.h"
#include "kx/value/objectref.h"

namespace kx {

class DbEntity;
class View;
class ViewPainter;

// Bits of a view's snap mask.
enum SnapType : unsigned {
    SNAP_GRIP = 1,
    SNAP_GRID = 2,
    SNAP_SUBGRID = 4,
    SNAP_RESERVED = 8,
    SNAP_GRIP_ORTHO = 16,
};

// Alignment bits of dragged objects (the view's drag mode).
enum SnapToEntity : unsigned {
    SNAP_TO_BORDER = 0x1000,
    SNAP_TO_CENTERLINE = 0x2000,
    SNAP_TO_SPACING_CENTER = 0x4000,
    // What one drag aligned to (kx::DragAlign), and the same mode bits by their short names.
    SnapNone = 0,
    SnapLeft = 0x001,
    SnapTop = 0x002,
    SnapRight = 0x004,
    SnapBottom = 0x008,
    SnapCenterX = 0x010,
    SnapCenterY = 0x020,
    SnapGapX = 0x040,
    SnapGapY = 0x080,
    SnapOriginX = 0x100,
    SnapOriginY = 0x200,
    SnapToBorder = SNAP_TO_BORDER,
    SnapToCenterLine = SNAP_TO_CENTERLINE,
    SnapToGapCenter = SNAP_TO_SPACING_CENTER,
};

class KIV_API ViewSnapping {
public:
    explicit ViewSnapping(View& view) : view_(view) {}
    ViewSnapping(const ViewSnapping&) = delete;
    ViewSnapping& operator=(const ViewSnapping&) = delete;

    bool getSnapPoint(DbEntity* excluded, const QPointF& p, const QPointF& grip, bool tooltip,
                      QPointF& result);
    bool snapToGrid(const QPointF& world, unsigned char axes, double tolerance, QPointF& out);
    bool snapToRuler(const QRectF& rect, bool horizontal, bool vertical, double tolerance,
                     QPointF& delta);
    bool snapMode(unsigned bits) const { return (snapMask_ & bits) != 0; }
    void setSnapMode(unsigned bits, bool on);
    void setSnapEntity(DbEntity* entity, const QPointF& point, int type);
    void adjustInputPosition(const QPointF& base, QPointF& p) const;
    bool orthoMode() const { return orthoMode_; }
    void setOrthoMode(bool on);
    SnapToEntity dragMode() const { return static_cast<SnapToEntity>(dragMode_); }
    void setDragMode(SnapToEntity mode) { dragMode_ = mode; }
    unsigned snapMask() const { return snapMask_; }
    // The drawing's origin moved by `d`: the snapped grid lines follow.
    void shiftOrigin(const QPointF& d);

private:
    // The view keeps the modes in its settings and menus; painting shows the last snap; input
    // ends a snap.
    friend class View;
    friend class ViewInput;
    friend class ViewPainter;

    View& view_;
    bool orthoMode_ = false;
    unsigned dragMode_ = 0x3000;
    unsigned snapMask_ = 27;
    DbObjectReader snapEntity_;
    QPointF snapPoint_;
    int snapType_ = 0;
    double gridLineX_ = 0;
    double gridLineY_ = 0;
    unsigned char gridLineFlags_ = 0;
};

}  // namespace kx
