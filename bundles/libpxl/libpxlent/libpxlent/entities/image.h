#pragma once
// An image linked by URL.

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <optional>
#include <string>

#include "kivcommon/api.h"
#include "kx/entity/ecs.h"
#include "kx/entity/set.h"
#include "kx/value/attributes.h"

namespace kx {

template <class Owner>
class PropertyTable;

// A raster image file named by a resource URL, shown stretched, fitted or tiled in the box
// (0, 0)-(width, height). A negative width or height takes the image's pixel size at the next
// painting. It can mask a set's members.
class KIV_API DbImage : public DbECSEntity, public IClipableEntity {
public:
    DbImage(ClassDefine* classDefine, IObjectContainer* container);
    ~DbImage() override;

    const QPen* strokePen() const override { return &static_cast<const QPen&>(pen_); }
    DbImage& operator=(const DbImage& other);

    // The class-definition text.
    static const char* definitionText();

    // The loaded image's pixel size; false while no image is loaded.
    bool imageSize(QSize& size) const;

    double width() const { return width_; }
    double height() const { return height_; }
    long long mode() const { return mode_; }
    const std::string& url() const { return url_; }
    const QImage& image() const { return image_; }

    bool size(double& width, double& height) override;
    bool resize(double width, double height) override;
    void onClipChildren(View& view, QPainter& painter) override;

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
    static const PropertyTable<DbImage>& properties();

    // Resolves the URL and loads the image; a failure leaves a null image and the default pen.
    void load();

    AttrPen pen_;
    double width_ = -1;
    double height_ = -1;
    std::string url_;
    long long mode_ = 1;
    QImage image_;
    // Made at the first tiled painting: a pixmap, even a null one, needs the GUI.
    std::optional<QPixmap> pixmap_;
    double naturalWidth_ = 0;
    double naturalHeight_ = 0;
};

}  // namespace kx
