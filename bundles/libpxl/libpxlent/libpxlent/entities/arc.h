#pragma once
// A circular arc.

#include <QPainterPath>
#include <QPointF>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/entity/entity.h"
#include "kx/entity/supportpainterpath.h"
#include "kx/value/attributes.h"
#include "libpxlent/entities/arcgeometry.h"

namespace kx {

template <class Owner>
class PropertyTable;

// A piece of a circle stroked with a pen, never filled. Its properties are centre, radius and
// two angles; the user shapes it by three grips on the arc (start, middle, end), from which the
// circle through them is recomputed.
class KIV_API DbArc : public DbEntity, public ISupportPainterPath {
public:
    DbArc(ClassDefine* classDefine, IObjectContainer* container);
    ~DbArc() override;
    DbArc& operator=(const DbArc& other);

    // The class-definition text.
    static const char* definitionText();
    // Brings an angle into [0, 360] (360 stays 360).
    static double formatAngle(double degrees);

    const QPointF& center() const { return geometry_.centre; }
    double radius() const { return geometry_.radius; }
    double startAngle() const { return geometry_.startAngle; }
    double spanAngle() const { return geometry_.spanAngle; }
    const QPen& pen() const { return pen_; }
    const QPen* strokePen() const override { return &pen(); }
    // The start, middle and end grips, brought up to date.
    QPointF startGrip() const;
    QPointF middleGrip() const;
    QPointF endGrip() const;

    bool onRequestAlign() override { return false; }
    bool onEvent(EntityEvent event, const QPointF& point) override;
    bool onGetPainterPath(QPainterPath& path) override;

protected:
    RESULT onSet(const std::string& name, const Variable& value,
                 PropertyWriteReason reason) override;
    RESULT onGet(const std::string& name, Variable& value,
                 PropertyReadReason reason) const override;
    RESULT onCommand(const std::string& name, const std::vector<Variable*>& args) override;
    bool onTransfrom(const QTransform& transform) override;
    void onDraw(View& view, QPainter& painter) override;
    int onGetGripPoints(IGripSet& grip) override;
    bool onSetGripPoints(const IGripSet& grip, int index, QPointF& point,
                         GripDragMode mode) override;
    bool onGetBoundRect(QRectF& rect) const override;
    bool onHintTest(View& view, const QPointF& point, double tolerance, bool fill) override;
    bool onSelectByPolygon(View& view, const QPolygonF& polygon) override;

private:
    // The class's properties.
    static const PropertyTable<DbArc>& properties();

    void updateGripPoints() const { geometry_.updateGrips(); }
    // Recomputes centre, radius and angles from the grips; regenerates when they changed.
    void updateCenterAndRadius();
    bool angleWithinBounds(double degrees) const { return geometry_.angleWithinBounds(degrees); }
    QPainterPath arcPath() const;

    AttrPen pen_;
    mutable ArcGeometry geometry_;
};

}  // namespace kx
