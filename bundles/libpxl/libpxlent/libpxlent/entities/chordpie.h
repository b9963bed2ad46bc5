#pragma once
// A chord (circle segment). A pie sector.

#include <QPainterPath>
#include <QPointF>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/entity/entity.h"
#include "kx/entity/set.h"
#include "kx/entity/supportpainterpath.h"
#include "kx/value/attributes.h"
#include "libpxlent/entities/arcgeometry.h"

namespace kx {

template <class Owner>
class PropertyTable;

// What chords and pies share: a filled region cut from a circle, kept as centre, radius and two
// angles and edited through three grips on its arc (start, middle, end).
class KIV_API DbCircleCut : public DbEntity, public ISupportPainterPath, public IClipableEntity {
public:
    ~DbCircleCut() override;
    // The one copy of both classes.
    DbCircleCut& operator=(const DbCircleCut& other);

    // Brings an angle into [0, 360] (360 stays 360).
    static double formatAngle(double degrees);

    const QPointF& center() const { return geometry_.centre; }
    double radius() const { return geometry_.radius; }
    double startAngle() const { return geometry_.startAngle; }
    double spanAngle() const { return geometry_.spanAngle; }
    const QPen& pen() const { return pen_; }
    const QPen* strokePen() const override { return &pen(); }
    const QBrush& brush() const { return brush_; }
    // The start, middle and end grips, brought up to date.
    QPointF startGrip() const;
    QPointF middleGrip() const;
    QPointF endGrip() const;

    bool onEvent(EntityEvent event, const QPointF& point) override;
    // The outline (not closed) appended to the path.
    bool onGetPainterPath(QPainterPath& path) override;
    // Sets no clip.
    void onClipChildren(View& view, QPainter& painter) override;
    // Accepted; nothing follows.
    virtual bool onBasePointChanged(double dx, double dy);

protected:
    DbCircleCut(ClassDefine* classDefine, IObjectContainer* container);

    // The properties both classes share.
    static const PropertyTable<DbCircleCut>& properties();

    RESULT onSet(const std::string& name, const Variable& value,
                 PropertyWriteReason reason) override;
    RESULT onGet(const std::string& name, Variable& value,
                 PropertyReadReason reason) const override;
    RESULT onCommand(const std::string& name, const std::vector<Variable*>& args) override;
    bool onTransfrom(const QTransform& transform) override;
    int onGetGripPoints(IGripSet& grip) override;
    bool onSetGripPoints(const IGripSet& grip, int index, QPointF& point,
                         GripDragMode mode) override;
    bool onGetBoundRect(QRectF& rect) const override;
    bool onSelectByPolygon(View& view, const QPolygonF& polygon) override;

    // The outline of the class: the chord's arc alone, the pie's from its centre.
    virtual void appendOutline(QPainterPath& path) const = 0;
    QPainterPath outline() const;
    bool filled() const { return brush_->style() != Qt::NoBrush; }
    // Selects the pen and brush into the painter; the grips are brought up to date.
    void preparePainter(QPainter& painter);

    AttrPen pen_;
    AttrBrush brush_;
    mutable ArcGeometry geometry_;
};

// The region between an arc and the straight chord joining its ends.
class KIV_API DbChord : public DbCircleCut {
public:
    DbChord(ClassDefine* classDefine, IObjectContainer* container);
    ~DbChord() override;
    DbChord& operator=(const DbChord& other);

    // The class-definition text.
    static const char* definitionText();

protected:
    void onDraw(View& view, QPainter& painter) override;
    bool onHintTest(View& view, const QPointF& point, double tolerance, bool fill) override;
    void appendOutline(QPainterPath& path) const override;
};

// The sector between an arc and the two radii to its ends.
class KIV_API DbPie : public DbCircleCut {
public:
    DbPie(ClassDefine* classDefine, IObjectContainer* container);
    ~DbPie() override;
    DbPie& operator=(const DbPie& other);

    // The class-definition text.
    static const char* definitionText();

protected:
    void onDraw(View& view, QPainter& painter) override;
    bool onHintTest(View& view, const QPointF& point, double tolerance, bool fill) override;
    void appendOutline(QPainterPath& path) const override;
};

}  // namespace kx
