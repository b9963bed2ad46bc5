#include "libpxlent/entities/image.h"

#include <QPainter>

#include "kx/base/encoding.h"
#include "kx/base/resource.h"
#include "kx/value/variable.h"
#include "libpxlent/entities/imagebox.h"
#include "libpxlent/entities/shapesupport.h"

namespace kx {

namespace {

const char* const kWidth = "width";
const char* const kHeight = "height";
const char* const kUrl = "url";
const char* const kMode = "mode";
const char* const kPen = "pen";

}  // namespace

DbImage::DbImage(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {
    setShowBaseGripPoint(true);
}

DbImage::~DbImage() = default;

DbImage& DbImage::operator=(const DbImage& other) {
    if (this == &other) return *this;
    shape::copyEcsPart(*this, other);
    pen_ = other.pen_;
    width_ = other.width_;
    height_ = other.height_;
    url_ = other.url_;
    mode_ = other.mode_;
    image_ = other.image_;
    pixmap_ = other.pixmap_;
    naturalWidth_ = other.naturalWidth_;
    naturalHeight_ = other.naturalHeight_;
    regen();
    return *this;
}

const char* DbImage::definitionText() {
    return R"d({interface{properties{)d"
           R"d(width{type="real"} height{type="real"} url{type="string" access=527} )d"
           R"d(mode{type="int"} pen{type="pen"}}}})d";
}

bool DbImage::imageSize(QSize& size) const {
    if (image_.isNull()) return false;
    size = image_.size();
    return true;
}

void DbImage::load() {
    std::wstring path;
    image_ = QImage();
    if (getResourceUrl(toWString(url_), path)) image_ = QImage(QString::fromStdWString(path));
    if (image_.isNull()) pen_ = QPen();
    pixmap_.reset();
    naturalWidth_ = image_.width();
    naturalHeight_ = image_.height();
}

// ---- properties

RESULT DbImage::onSet(const std::string& name, const Variable& value, PropertyWriteReason reason) {
    const RESULT result = DbECSEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    if (name == kWidth || name == kHeight) {
        double number = 0;
        if (!value.get(number) || !(number > 0)) return RES_ERROR;
        (name == kWidth ? width_ : height_) = number;
        regen();
        return RES_SUCCESS;
    }
    if (name == kMode) {
        long long mode = 0;
        if (!value.get(mode) || mode < imagebox::kStretch || mode > imagebox::kTile)
            return RES_ERROR;
        mode_ = mode;
        return RES_SUCCESS;
    }
    if (name == kPen) return value.get(&pen_, false) ? RES_SUCCESS : RES_ERROR;
    if (name == kUrl) {
        std::string url;
        if (value.get(url)) url_ = url;
        load();
        return RES_SUCCESS;
    }
    return RES_UNDEFINE_PROPERTY;
}

RESULT DbImage::onGet(const std::string& name, Variable& value, PropertyReadReason reason) const {
    const RESULT result = DbECSEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    if (name == kWidth) {
        value.set(width_);
    } else if (name == kHeight) {
        value.set(height_);
    } else if (name == kMode) {
        value.set(mode_);
    } else if (name == kPen) {
        value.set(&pen_, true);
    } else if (name == kUrl) {
        value.set(url_);
    } else {
        return RES_UNDEFINE_PROPERTY;
    }
    return RES_SUCCESS;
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
        return;
    }
    if (mode_ == imagebox::kTile) {
        if (!pixmap_) pixmap_ = QPixmap::fromImage(image_);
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
    if (!imagebox::resize(width_, height_, width, height)) return false;
    regen();
    return true;
}

// ---- grips

int DbImage::onGetGripPoints(EntityGrip& grip) {
    return imagebox::appendGrips(grip, width_, height_);
}

bool DbImage::onSetGripPoints(const EntityGrip& grip, int index, QPointF& point, GripDragMode) {
    if (!imagebox::dragGrip(grip, index, point, width_, height_)) return false;
    regen();
    return true;
}

}  // namespace kx
