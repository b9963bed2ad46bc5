/*
 * Shows a picture loaded from a resource URL in a box that starts at the origin. Writing the url
 * property runs load, which replaces the image and its pixel size; onDraw later gives that size to
 * any box side that is still negative. Hit tests, clipping, resizing and grips pass the box to the
 * imagebox helpers, and a successful change of the box is followed by regen.
 */
#include "libpxlent/entities/image.h"

#include <QPainter>

#include "kx/base/encoding.h"
#include "kx/base/resource.h"
#include "kx/value/variable.h"
#include "libpxlent/entities/imagebox.h"
#include "libpxlent/entities/propertytable.h"
#include "libpxlent/entities/shapesupport.h"

namespace kx {

namespace {}  // namespace

DbImage::DbImage(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {
    setShowBaseGripPoint(true);
}

DbImage::~DbImage() = default;

DbImage& DbImage::operator=(const DbImage& other) {
    if (this == &other) return *this;
    shape::copyEcsPart(*this, other);
    properties().copy(*this, other);
    // The decoded picture is taken over after the properties, along with the data derived from it,
    // so that pixmap and pixel size match the image. Qt shares the pixels between copies until one
    // is modified. regen comes last, when the new box is in place.
    image_ = other.image_;
    pixmap_ = other.pixmap_;
    naturalWidth_ = other.naturalWidth_;
    naturalHeight_ = other.naturalHeight_;
    regen();
    return *this;
}

const PropertyTable<DbImage>& DbImage::properties() {
    using Table = PropertyTable<DbImage>;
    static const Table table({
        Table::member<&DbImage::width_>("width", R"(type="real")")
            .writtenBy(&shape::storePositive<&DbImage::width_, DbImage>),
        Table::member<&DbImage::height_>("height", R"(type="real")")
            .writtenBy(&shape::storePositive<&DbImage::height_, DbImage>),
        // A url that does not convert keeps the one before; the image is loaded again.
        Table::member<&DbImage::url_>("url", R"(type="string" access=527)")
            .writtenBy([](DbImage& owner, const Variable& value) {
                std::string url;
                if (value.get(url)) owner.url_ = url;
                owner.load();
                return true;
            }),
        Table::member<&DbImage::mode_>("mode", R"(type="int")")
            .writtenBy([](DbImage& owner, const Variable& value) {
                long long mode = 0;
                // A value that does not convert or lies outside the range from kStretch to kTile
                // is refused, and the old mode stays.
                if (!value.get(mode) || mode < imagebox::kStretch || mode > imagebox::kTile)
                    return false;
                owner.mode_ = mode;
                return true;
            }),
        Table::member<&DbImage::pen_>("pen", R"(type="pen")"),
    });
    return table;
}

const char* DbImage::definitionText() {
    return properties().definitionText();
}

// On false, size is left as the caller set it.
bool DbImage::imageSize(QSize& size) const {
    if (image_.isNull()) return false;
    size = image_.size();
    return true;
}

void DbImage::load() {
    std::wstring path;
    // Cleared first, so that a URL that does not resolve leaves no earlier picture behind.
    image_ = QImage();
    if (getResourceUrl(toWString(url_), path)) image_ = QImage(QString::fromStdWString(path));
    if (image_.isNull()) pen_ = QPen();
    // Made from the former image; if kept, tiling would go on showing that one.
    pixmap_.reset();
    // A null image reports 0 by 0, which onDraw takes as no size to adopt. The box is not touched
    // here: once it has become 640 by 480, loading an 800 by 600 picture leaves it so.
    naturalWidth_ = image_.width();
    naturalHeight_ = image_.height();
}

// ---- properties

RESULT DbImage::onSet(const std::string& name, const Variable& value, PropertyWriteReason reason) {
    const RESULT result = DbECSEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().set(*this, name, value);
}

RESULT DbImage::onGet(const std::string& name, Variable& value, PropertyReadReason reason) const {
    const RESULT result = DbECSEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().get(*this, name, value, reason);
}

// ---- painting and geometry

void DbImage::onDraw(View&, QPainter& painter) {
    if (mode_ < imagebox::kStretch || mode_ > imagebox::kTile) mode_ = imagebox::kStretch;
    // A missing image has no size to take over; the box keeps its own.
    if (width_ < 0 && naturalWidth_ > 0) {
        width_ = naturalWidth_;
        regen();
    }
    if (height_ < 0 && naturalHeight_ > 0) {
        height_ = naturalHeight_;
        regen();
    }
    if (image_.isNull()) {
        imagebox::drawMissing(painter, width_, height_);
        // Leaves before the frame is drawn, so the pen has no effect on a missing image.
        return;
    }
    if (mode_ == imagebox::kTile) {
        // Tests whether a pixmap has been made, not whether it is null, so the conversion happens
        // once per loaded image.
        if (!pixmap_) pixmap_ = QPixmap::fromImage(image_);
        // Tiles keep the pixmap's own size and start at the box's top left corner; the last ones
        // are cut at its right and bottom edges.
        painter.drawTiledPixmap(QRectF(0, 0, width_, height_), *pixmap_, QPointF(0, 0));
    } else {
        imagebox::drawImage(painter, image_, width_, height_, mode_);
    }
    imagebox::drawFrame(painter, pen_, width_, height_);
}

bool DbImage::onGetBoundRect(QRectF& rect) const {
    rect = imagebox::rect(width_, height_);
    return true;
}

bool DbImage::onHintTest(View&, const QPointF& point, double, bool) {
    return imagebox::hit(width_, height_, point);
}

bool DbImage::onSelectByPolygon(View&, const QPolygonF& polygon) {
    return imagebox::crossed(width_, height_, polygon);
}

void DbImage::onClipChildren(View&, QPainter& painter) {
    imagebox::clip(painter, width_, height_);
}

bool DbImage::size(double& width, double& height) {
    width = width_;
    height = height_;
    return true;
}

bool DbImage::resize(double width, double height) {
    // A refused size returns before regen and is reported to the caller as false.
    if (!imagebox::resize(width_, height_, width, height)) return false;
    regen();
    return true;
}

// ---- grips

int DbImage::onGetGripPoints(IGripSet& grip) {
    return imagebox::appendGrips(grip, width_, height_);
}

bool DbImage::onSetGripPoints(const IGripSet& grip, int index, QPointF& point, GripDragMode) {
    if (!imagebox::dragGrip(grip, index, point, width_, height_)) return false;
    regen();
    return true;
}

}  // namespace kx
