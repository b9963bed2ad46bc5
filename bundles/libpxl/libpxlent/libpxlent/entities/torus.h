#pragma once
// A ring. A ring arc.

#include <QPainterPath>

#include "kivcommon/api.h"
#include "kx/entity/connectoranchor.h"
#include "kx/entity/ecs.h"
#include "kx/entity/set.h"
#include "kx/entity/supportpainterpath.h"
#include "kx/value/attributes.h"

namespace kx {

template <class Owner>
class PropertyTable;

// A ring between an inner and an outer circle around the origin of its own frame. Geometry
// writes and grip moves mark the cached outline stale (status bit 128); it is rebuilt before use.
class KIV_API DbTorus : public DbECSEntity,
                        public IClipableEntity,
                        public ISupportPainterPath,
                        public IAnchorSlotProvider {
public:
    DbTorus(ClassDefine* classDefine, IObjectContainer* container);
    ~DbTorus() override;

    DbTorus& operator=(const DbTorus& other);

    // The class-definition text.
    static const char* definitionText();

    double r() const { return r_; }
    double rIn() const { return rIn_; }
    const QPen& pen() const { return pen_; }
    const QPen* strokePen() const override { return &pen(); }
    const QBrush& brush() const { return brush_; }
    // The ring's outline, rebuilt first when stale.
    const QPainterPath& outline() const;

    void onClipChildren(View& view, QPainter& painter) override;
    bool onGetPainterPath(QPainterPath& path) override;
    bool anchorSlotAt(int slot, QPointF& point, bool& horizontal, QRectF* rect) const override;

protected:
    RESULT onSet(const std::string& name, const Variable& value,
                 PropertyWriteReason reason) override;
    RESULT onGet(const std::string& name, Variable& value,
                 PropertyReadReason reason) const override;
    RESULT onCommand(const std::string& name, const std::vector<Variable*>& args) override;
    void onDraw(View& view, QPainter& painter) override;
    int onGetGripPoints(IGripSet& grip) override;
    bool onSetGripPoints(const IGripSet& grip, int index, QPointF& point,
                         GripDragMode mode) override;
    bool onGetBoundRect(QRectF& rect) const override;
    bool onHintTest(View& view, const QPointF& point, double tolerance, bool fill) override;
    bool onSelectByPolygon(View& view, const QPolygonF& polygon) override;
    bool onBasePointChanged(double dx, double dy) override;

private:
    // The class's properties.
    static const PropertyTable<DbTorus>& properties();

    bool filled() const { return brush_->style() != Qt::NoBrush; }
    void geometryChanged();

    AttrPen pen_;
    AttrBrush brush_;
    double r_ = 10;
    double rIn_ = 5;
    mutable QPainterPath outline_;
};

// A sector of a ring from the start angle sang sweeping span degrees counter-clockwise (Qt's
// convention); both angles lie in [0, 360].
class KIV_API DbTorusArc : public DbECSEntity, public ISupportPainterPath {
public:
    DbTorusArc(ClassDefine* classDefine, IObjectContainer* container);
    ~DbTorusArc() override;

    DbTorusArc& operator=(const DbTorusArc& other);

    // The class-definition text.
    static const char* definitionText();

    double r() const { return r_; }
    double rIn() const { return rIn_; }
    double startAngle() const { return sang_; }
    double spanAngle() const { return span_; }
    const QPen& pen() const { return pen_; }
    const QPen* strokePen() const override { return &pen(); }
    const QBrush& brush() const { return brush_; }
    // The closed outline of the sector, rebuilt first when stale.
    const QPainterPath& outline() const;
    // Whether a Qt angle lies within the sweep.
    bool withinSweep(double angle) const;

    bool onGetPainterPath(QPainterPath& path) override;

protected:
    RESULT onSet(const std::string& name, const Variable& value,
                 PropertyWriteReason reason) override;
    RESULT onGet(const std::string& name, Variable& value,
                 PropertyReadReason reason) const override;
    RESULT onCommand(const std::string& name, const std::vector<Variable*>& args) override;
    void onDraw(View& view, QPainter& painter) override;
    int onGetGripPoints(IGripSet& grip) override;
    bool onSetGripPoints(const IGripSet& grip, int index, QPointF& point,
                         GripDragMode mode) override;
    bool onGetBoundRect(QRectF& rect) const override;
    bool onHintTest(View& view, const QPointF& point, double tolerance, bool fill) override;
    bool onSelectByPolygon(View& view, const QPolygonF& polygon) override;
    bool onBasePointChanged(double dx, double dy) override;

private:
    // The class's properties.
    static const PropertyTable<DbTorusArc>& properties();

    bool filled() const { return brush_->style() != Qt::NoBrush; }
    void geometryChanged();

    AttrPen pen_;
    AttrBrush brush_;
    double r_ = 10;
    double rIn_ = 5;
    double sang_ = 0;
    double span_ = 180;
    mutable QPainterPath outline_;
};

}  // namespace kx
