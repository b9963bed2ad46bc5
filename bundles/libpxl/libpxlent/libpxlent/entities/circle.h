/*
 * Declares a circle entity that stores a radius, a pen and a brush and derives its shape from
 * them. The public part serves callers that measure, resize, clip or anchor to the circle, while
 * the protected overrides handle properties, painting, selection and grips. The hit and selection
 * tests depend on filled(), so changing the brush also changes where the circle reacts.
 */
#pragma once
// A circle.

#include "kivcommon/api.h"
#include "kx/entity/connectoranchor.h"
#include "kx/entity/ecs.h"
#include "kx/entity/set.h"
#include "kx/entity/supportpainterpath.h"
#include "kx/value/attributes.h"

namespace kx {

// Declared only, since a reference to the table is all this header needs.
template <class Owner>
class PropertyTable;

// A circle around the origin of its own frame.
class KIV_API DbCircle : public DbECSEntity,
                         public IClipableEntity,
                         public ISupportPainterPath,
                         public IAnchorSlotProvider {
public:
    DbCircle(ClassDefine* classDefine, IObjectContainer* container);
    ~DbCircle() override;

    DbCircle& operator=(const DbCircle& other);

    // The class-definition text.
    static const char* definitionText();

    double radius() const { return radius_; }
    const QPen& pen() const { return pen_; }
    // Never null, as it is the address of the pen that pen() refers to.
    const QPen* strokePen() const override { return &pen(); }
    const QBrush& brush() const { return brush_; }

    // The radius as width and height.
    bool size(double& width, double& height) override;
    // The radius becomes the smaller of the two.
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
    static const PropertyTable<DbCircle>& properties();

    // A default QBrush has the style NoBrush, so a new circle counts as unfilled until a brush is
    // set.
    bool filled() const { return brush_->style() != Qt::NoBrush; }
    QPainterPath circlePath() const;

    AttrPen pen_;
    AttrBrush brush_;
    // A new circle has no extent until its radius is written.
    double radius_ = 0;
};

}  // namespace kx
