/*
 * Declares the segment entity, which stores a pen and two end points and derives the rest of its
 * geometry from them. It plugs into the entity framework by overriding the property, drawing,
 * hit-test and grip hooks, and hands out its outline as a painter path.
 */
#pragma once
// A line segment.

#include <QPointF>

#include "kivcommon/api.h"
#include "kx/entity/entity.h"
#include "kx/entity/supportpainterpath.h"
#include "kx/value/attributes.h"

namespace kx {

// A forward declaration is enough, as this header only names a reference to the table.
template <class Owner>
class PropertyTable;

// A straight segment between two points in its container's coordinates.
class KIV_API DbLine : public DbEntity, public ISupportPainterPath {
public:
    DbLine(ClassDefine* classDefine, IObjectContainer* container);
    ~DbLine() override;

    DbLine& operator=(const DbLine& other);

    // The class-definition text.
    static const char* definitionText();

    // Refers to the live member, so it shows later edits and must not be kept longer than the
    // line.
    const QPointF& startPoint() const { return start_; }
    const QPointF& endPoint() const { return end_; }
    const QPen& pen() const { return pen_; }
    const QPen* strokePen() const override { return &pen(); }

    bool onGetPainterPath(QPainterPath& path) override;
    // Never a reference for drag alignment.
    bool onRequestAlign() override { return false; }

protected:
    RESULT onSet(const std::string& name, const Variable& value,
                 PropertyWriteReason reason) override;
    RESULT onGet(const std::string& name, Variable& value,
                 PropertyReadReason reason) const override;
    RESULT onCommand(const std::string& name, const std::vector<Variable*>& args) override;
    bool onTransfrom(const QTransform& transform) override;
    void onDraw(View& view, QPainter& painter) override;
    int onGetGripPoints(IGripSet& grip) override;
    // False means that neither end was changed.
    bool onSetGripPoints(const IGripSet& grip, int index, QPointF& point,
                         GripDragMode mode) override;
    bool onGetBoundRect(QRectF& rect) const override;
    bool onHintTest(View& view, const QPointF& point, double tolerance, bool fill) override;
    bool onSelectByPolygon(View& view, const QPolygonF& polygon) override;

private:
    // The class's properties.
    static const PropertyTable<DbLine>& properties();
    // The end at length and angle (degrees) from the start.
    void setPolar(double length, double angle);

    AttrPen pen_;
    QPointF start_;
    // Writes to "angle" and "length" move this point and leave start_ in place.
    QPointF end_;
};

}  // namespace kx
