#pragma once
// A rectangle with rounded corners.

#include "kivcommon/api.h"
#include "kx/entity/connectoranchor.h"
#include "kx/entity/ecs.h"
#include "kx/entity/set.h"
#include "kx/entity/supportpainterpath.h"
#include "kx/value/attributes.h"

namespace kx {

template <class Owner>
class PropertyTable;

// A rectangle from (0, 0) to (width, height) in its own frame, each corner rounded on its own.
class KIV_API DbRectangle : public DbECSEntity,
                            public IClipableEntity,
                            public ISupportPainterPath,
                            public IAnchorSlotProvider {
public:
    DbRectangle(ClassDefine* classDefine, IObjectContainer* container);
    ~DbRectangle() override;

    DbRectangle& operator=(const DbRectangle& other);

    // The class-definition text.
    static const char* definitionText();

    double width() const { return width_; }
    double height() const { return height_; }
    const QPen& pen() const { return pen_; }
    const QPen* strokePen() const override { return &pen(); }
    const QBrush& brush() const { return brush_; }

    // The radius a corner is drawn with: r itself, r / 2 when it is too large for half a side
    // but not beyond 1.5 sides, else 0 (a square corner).
    static double effectiveRadius(double r, double width, double height);
    // The outline with the rounded corners, in own coordinates.
    QPainterPath outline() const;

    bool size(double& width, double& height) override;
    bool resize(double width, double height) override;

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
    static const PropertyTable<DbRectangle>& properties();

    bool filled() const { return brush_->style() != Qt::NoBrush; }
    QRectF localRect() const { return QRectF(0, 0, width_, height_); }

    AttrPen pen_;
    AttrBrush brush_;
    double width_ = 0;
    double height_ = 0;
    double ltR_ = 0;
    double rtR_ = 0;
    double lbR_ = 0;
    double rbR_ = 0;
};

}  // namespace kx
