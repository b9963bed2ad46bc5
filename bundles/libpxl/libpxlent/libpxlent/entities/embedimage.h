#pragma once
// An image embedded in the drawing.

#include <QImage>
#include <QRectF>
#include <string>

#include "kivcommon/api.h"
#include "kx/entity/ecs.h"
#include "kx/entity/set.h"
#include "kx/value/attributes.h"

namespace kx {

template <class Owner>
class PropertyTable;

// A raster image kept inside the drawing (its `image` property is the Base64 text of a PNG),
// stretched or fitted into the box (0, 0)-(width, height). It can mask a set's members.
class KIV_API DbEmbedImage : public DbECSEntity, public IClipableEntity {
public:
    DbEmbedImage(ClassDefine* classDefine, IObjectContainer* container);
    ~DbEmbedImage() override;

    const QPen* strokePen() const override { return &static_cast<const QPen&>(pen_); }
    DbEmbedImage& operator=(const DbEmbedImage& other);

    // The class-definition text.
    static const char* definitionText();

    // Places the box on the rectangle and takes a copy of the image.
    void importFrom(const QRectF& rect, const QImage& image);

    double width() const { return width_; }
    double height() const { return height_; }
    long long mode() const { return mode_; }
    const QImage& image() const { return image_; }

    bool size(double& width, double& height) override;
    bool resize(double width, double height) override;
    void onClipChildren(View& view, QPainter& painter) override;
    // "DbEmbedImage::load" asks for a picture file and loads it as one undoable action.
    bool onContextMenu(View& view, ContextMenuEntries& menu, const QPointF& point, int gripIndex,
                       std::string& command) override;

protected:
    RESULT onSet(const std::string& name, const Variable& value,
                 PropertyWriteReason reason) override;
    RESULT onGet(const std::string& name, Variable& value,
                 PropertyReadReason reason) const override;
    void onDraw(View& view, QPainter& painter) override;
    bool onGetBoundRect(QRectF& rect) const override;
    bool onHintTest(View& view, const QPointF& point, double tolerance, bool fill) override;
    bool onSelectByPolygon(View& view, const QPolygonF& polygon) override;
    int onGetGripPoints(IGripSet& grip) override;
    bool onSetGripPoints(const IGripSet& grip, int index, QPointF& point,
                         GripDragMode mode) override;

private:
    // The class's properties.
    static const PropertyTable<DbEmbedImage>& properties();

    // Asks for a picture file and loads it; true when the image changed.
    bool loadFromChosenFile(View& view);

    AttrPen pen_;
    double width_ = 100;
    double height_ = 100;
    long long mode_ = 2;
    QImage image_;
};

}  // namespace kx
