#pragma once
// A polyline.

#include <QBrush>
#include <QPen>
#include <QPolygonF>

#include "kivcommon/api.h"
#include "kx/entity/entity.h"
#include "kx/entity/set.h"
#include "kx/entity/supportpainterpath.h"
#include "kx/value/attributes.h"

namespace kx {

template <class Owner>
class PropertyTable;

// An open chain of points in its container's coordinates; a brush of any style closes and
// fills it.
class KIV_API DbPolyline : public DbEntity, public IClipableEntity, public ISupportPainterPath {
public:
    DbPolyline(ClassDefine* classDefine, IObjectContainer* container);
    ~DbPolyline() override;

    DbPolyline& operator=(const DbPolyline& other);

    // The class-definition text.
    static const char* definitionText();

    // Sets pen, brush and vertices in one call.
    void importFrom(const QPen& pen, const QBrush& brush, const QPolygonF& points);

    const QPolygonF& points() const { return points_; }
    const QPen& pen() const { return pen_; }
    const QPen* strokePen() const override { return &pen(); }
    const QBrush& brush() const { return brush_; }

    void onClipChildren(View& view, QPainter& painter) override;
    bool onGetPainterPath(QPainterPath& path) override;
    // True for a closed outline: three vertices or more, the last on the first.
    bool onRequestAlign() override;
    // Offers "DbPolyline::add" away from grips and "DbPolyline::remove" on a vertex (with the
    // grip editor), shows the menu and carries the chosen node command out.
    bool onContextMenu(View& view, ContextMenuEntries& menu, const QPointF& point, int gripIndex,
                       std::string& command) override;

    // The node commands of the menu, each one undoable action; false when nothing changed.
    bool addNode(View& view, const QPointF& point);
    bool removeNode(View& view, int index);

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
    static const PropertyTable<DbPolyline>& properties();

    bool filled() const { return brush_->style() != Qt::NoBrush; }

    AttrPen pen_;
    AttrBrush brush_;
    QPolygonF points_;
};

}  // namespace kx
