#pragma once
// Design entities: objects without a picture of their own, shown as a labelled box while the
// drawing is designed.

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include "kivcommon/api.h"
#include "kx/entity/entity.h"

namespace kx {

// Paints nothing at run time; in design mode a box with the class's icon and colour, its entity
// name and its id. Rotations and scales only move the box.
class KIV_API DbDesignEntity : public DbEntity {
public:
    // The box in the container's coordinates, laid out first when needed.
    const QRectF& rect() const;
    bool isDesignEntity() const override { return true; }

protected:
    explicit DbDesignEntity(ClassDefine* classDefine = nullptr,
                            IObjectContainer* container = nullptr);

    RESULT onSet(const std::string& name, const Variable& value,
                 PropertyWriteReason reason) override;
    RESULT onGet(const std::string& name, Variable& value,
                 PropertyReadReason reason) const override;
    bool onTransfrom(const QTransform& transform) override;
    void onDraw(View& view, QPainter& painter) override;
    void onDrawDesign(View& view, QPainter& painter) override;
    int onGetGripPoints(IGripSet& grip) override;
    bool onSetGripPoints(const IGripSet& grip, int index, QPointF& point,
                         GripDragMode mode) override;
    bool onGetBoundRect(QRectF& rect) const override;
    bool onHintTest(View& view, const QPointF& point, double tolerance, bool fill) override;
    bool onSelectByPolygon(View& view, const QPolygonF& polygon) override;

private:
    // Lays the box out again when asked to or when the id changed.
    void updateEntity() const;

    QString title_;
    mutable QString idText_;
    QFont font_;
    mutable QImage icon_;
    mutable QRectF rect_{0, 0, 1, 1};
};

// Registers the built-in class "design" (once; its definition lives for the process).
void registerDesignClass();

}  // namespace kx
