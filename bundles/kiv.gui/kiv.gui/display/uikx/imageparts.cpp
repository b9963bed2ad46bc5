/*
 * Loads, mirrors and paints the pictures of a scene. Loading a part stores only addresses and the
 * rectangle; pixels are fetched through the canvas during painting. The sign of the width and
 * height says whether to mirror, so it has to survive until the pixels arrive. Image reads its one
 * picture and then makes its rectangle positive, whereas ImageArray keeps the signed rectangle,
 * because its other frames may still be waiting to be read. Stepping an array only moves the frame
 * index, and the next paint fetches that frame if needed.
 */
#include "kiv.gui/display/uikx/imageparts.h"

#include <QPainter>
#include <cstdlib>

#include "kiv.gui/display/uikx/canvas.h"
#include "kiv.gui/display/uikx/recordvalues.h"
#include "kiv/data/record.h"

namespace kiv::gui::UiKx {

namespace {

// The child "rect" applied like a box's edges and sizes, truncated to integers.
QRect readRect(const data::Record& record) {
    QRectF rect(0, 0, 0, 0);
    readEdges(record.const_at("rect"), rect);
    // The casts cut towards zero: 10.9 becomes 10 and -0.5 becomes 0, which later counts as a size
    // of 0.
    return QRect(static_cast<int>(rect.x()), static_cast<int>(rect.y()),
                 static_cast<int>(rect.width()), static_cast<int>(rect.height()));
}

// Where a picture goes: a width or height of 0 spans the visible scene.
QRectF target(const QRect& rect, const PaintContext& context) {
    // Only the size is replaced; the left and top offsets still apply.
    return QRectF(rect.left(), rect.top(),
                  rect.width() == 0 ? context.sceneSize.width() : rect.width(),
                  rect.height() == 0 ? context.sceneSize.height() : rect.height());
}

void clipToRect(QPainter& painter, const QRect& rect) {
    // A size of 0 means the whole visible scene, so clipping to it would hide everything.
    if (rect.width() <= 0 || rect.height() <= 0) return;
    painter.setClipping(true);
    // Intersecting keeps a clip already set on the painter in force.
    painter.setClipRect(rect, Qt::IntersectClip);
}

QImage mirroredFor(const QImage& image, const QRect& rect) {
    // A width of -20 flips the picture left to right, a height of -20 top to bottom.
    if (rect.width() >= 0 && rect.height() >= 0) return image;
    return image.mirrored(rect.width() < 0, rect.height() < 0);
}

}  // namespace

Part* Image::clone() const {
    auto* copy = new Image(parent(), id());
    copy->url_ = url_;
    copy->image_ = image_;
    copy->rect_ = rect_;
    // Picture, rectangle and this flag belong together: once loaded, the picture is already
    // mirrored and the rectangle positive, so a copy must not load again.
    copy->loadTried_ = loadTried_;
    return copy;
}

void Image::ensureLoaded() {
    if (loadTried_) return;
    // Set before the attempt, so a picture that cannot be read is not tried again at every paint.
    loadTried_ = true;
    Canvas* owner = canvas();
    if (owner == nullptr || !owner->loadImage(url_, image_)) return;
    // Mirroring has to come before the sizes turn positive, as their sign is what asks for it. The
    // left and top edges stay where they are.
    image_ = mirroredFor(image_, rect_);
    if (rect_.width() < 0) rect_.setWidth(-rect_.width());
    if (rect_.height() < 0) rect_.setHeight(-rect_.height());
}

void Image::paintSelf(const PaintContext& context, QPainter& painter) {
    ensureLoaded();
    if (!image_.isNull()) painter.drawImage(target(rect_, context), image_);
}

void Image::clip(const PaintContext&, QPainter& painter) {
    clipToRect(painter, rect_);
}

bool Image::boundingRect(const PaintContext& context, QRectF& out) {
    // Until the first paint has read the picture there are no bounds to report.
    if (image_.isNull()) return false;
    out = target(rect_, context);
    return true;
}

bool Image::loadSelf(const data::Record& record, Scene&) {
    if (!record.getValueByName("url", url_)) return false;
    rect_ = readRect(record);
    image_ = QImage();
    // Lets the next paint read the new address.
    loadTried_ = false;
    return true;
}

Part* ImageArray::clone() const {
    auto* copy = new ImageArray(parent(), id());
    copy->urls_ = urls_;
    copy->frames_ = frames_;
    copy->rect_ = rect_;
    copy->current_ = current_;
    copy->period_ = period_;
    copy->counter_ = counter_;
    copy->animate_ = animate_;
    return copy;
}

QRect ImageArray::drawnRect() const {
    return QRect(rect_.left(), rect_.top(), std::abs(rect_.width()), std::abs(rect_.height()));
}

void ImageArray::paintSelf(const PaintContext& context, QPainter& painter) {
    // loadSelf takes the index from the record unchecked, so this test keeps a bad one from
    // reading past the frames; nothing is drawn then.
    if (current_ < 0 || current_ >= static_cast<int>(frames_.size())) return;
    QImage& frame = frames_[current_];
    if (frame.isNull() && !urls_[current_].empty()) {
        Canvas* owner = canvas();
        QImage loaded;
        if (owner != nullptr && owner->loadImage(urls_[current_], loaded)) {
            // The cached picture stays unmirrored, as other parts may share it. A frame that fails
            // to load stays null and is tried again at the next paint.
            frame = mirroredFor(loaded, rect_);
        }
    }
    if (!frame.isNull()) painter.drawImage(target(drawnRect(), context), frame);
}

void ImageArray::clip(const PaintContext&, QPainter& painter) {
    clipToRect(painter, drawnRect());
}

bool ImageArray::contains(const QPointF& point) const {
    const int right = rect_.left() + rect_.width() - 1;
    const int bottom = rect_.top() + rect_.height() - 1;
    const float x = static_cast<float>(point.x());
    const float y = static_cast<float>(point.y());
    return x >= std::min(rect_.left(), right) && x <= std::max(rect_.left(), right) &&
           y >= std::min(rect_.top(), bottom) && y <= std::max(rect_.top(), bottom) && x != 0;
}

bool ImageArray::boundingRect(const PaintContext&, QRectF& out) {
    out = QRectF(drawnRect());
    return true;
}

bool ImageArray::loadSelf(const data::Record& record, Scene&) {
    const data::Record& list = record.const_at("urls");
    if (!list.isValid() || list.count() == 0) return false;
    urls_.clear();
    for (unsigned int i = 0; i < list.count(); ++i) {
        std::wstring url;
        list.const_at(i).getValueByName("url", url);
        // An entry without an address is kept as an empty string, so indexes still match the list;
        // that frame draws nothing.
        urls_.push_back(url);
    }
    // Kept the same length as urls_, because one index serves both.
    frames_.assign(urls_.size(), QImage());
    rect_ = readRect(record);
    record.getValueByName("current", current_);
    record.getValueByName("animate", animate_);
    float speed = 0;
    if (record.getValueByName("speed", speed) && speed > 0) {
        // A tiny speed would overflow the tick count.
        const double ticks = 1.0 / speed;
        // A speed of 0.25 gives 4 ticks. A speed above 1 gives 0, which changes the frame at every
        // step.
        period_ = ticks >= kMaxPeriod ? kMaxPeriod : static_cast<int>(ticks);
    }
    return true;
}

bool ImageArray::setValue(const std::string& name, const data::Record& in) {
    if (name == "animate") return in.getValueByName("", animate_);
    if (name != "current") return false;
    int index = 0;
    if (!in.getValueByName("", index) || index < 0 || index >= static_cast<int>(frames_.size())) {
        return false;
    }
    // The tick counter runs on, so the chosen frame is held only for what is left of the current
    // count.
    current_ = index;
    return true;
}

bool ImageArray::value(const std::string& name, data::Record& out) const {
    if (name == "current") {
        out.setValueByName("", current_);
        return true;
    }
    if (name == "animate") {
        out.setValueByName("", animate_);
        return true;
    }
    return false;
}

bool ImageArray::step() {
    if (!animate_) return false;
    // With a period of 4, four steps only count and the fifth changes the frame. While animate_ is
    // off the count stands still and later resumes from there.
    if (counter_ < period_) {
        ++counter_;
        return false;
    }
    counter_ = 0;
    // Wraps to the first frame after the last: with three frames, 2 is followed by 0.
    current_ = current_ + 1 >= static_cast<int>(frames_.size()) ? 0 : current_ + 1;
    return true;
}

}  // namespace kiv::gui::UiKx
