/*
 * Loads a scene file, converts between widget pixels and scene units, and passes painting and hit
 * tests on to the scene. The scene size is the widget size divided by the unit scale, so it is
 * recomputed whenever either changes. Parts belong to the scene, while the path cache and the
 * press state merely point at them; a load must drop those pointers before it clears the scene.
 */
#include "kiv.gui/display/uikx/canvas.h"

#include <QPainter>
#include <cmath>
#include <vector>

#include "kiv.gui/platform/text.h"
#include "kiv/base/textutils.h"
#include "kiv/resources/resourcepath.h"

namespace kiv::gui::UiKx {

namespace {

constexpr float kMillimetresPerInch = 25.4f;

// Pixels per millimetre at the given zoom: 96 / 25.4 is about 3.78 at zoom 1 and 7.56 at zoom 2.
float millimetreScale(float zoom) {
    return Canvas::kDpi / kMillimetresPerInch * zoom;
}

}  // namespace

// scene_ is declared last, so the other members are already built when it receives the canvas
// pointer.
Canvas::Canvas() : unitScale_(millimetreScale(1)), scene_(this) {}

bool Canvas::load(const std::wstring& path) {
    // Both hold raw pointers to parts that clearChildren is about to remove.
    pathCache_.clear();
    press_.pressed = nullptr;
    scene_.clearChildren();
    path_ = path;
    std::wstring resolved;
    if (!getResourceUrl(path, resolved)) return false;
    if (!fileRecord_.loadFromRecordFile(resolved)) return false;
    float scale = 0;
    // A scale that is no positive number would make every length zero or infinite.
    if (fileRecord_.getValueByName("scale", scale) && scale > 0 && std::isfinite(scale)) {
        fileScale_ = scale;
        unitScale_ = scale;
    }
    antialias_ = false;
    fileRecord_.getValueByName("antialias", antialias_);
    textAntialias_ = false;
    fileRecord_.getValueByName("text_antialias", textAntialias_);
    fileRecord_.getValueByName("frame_interval", frameInterval_);
    // Must follow the scale above, which it divides by.
    updateSceneSize();
    return scene_.load(fileRecord_.const_at("scene"), scene_);
}

Part* Canvas::find(const std::string& path) {
    const auto cached = pathCache_.find(path);
    if (cached != pathCache_.end()) return cached->second;
    std::vector<std::string> pieces;
    splitString(path, '.', pieces);
    Part* part = &scene_;
    for (const std::string& piece : pieces) {
        // For "a.b", looks for "a" below the scene, then "b" below "a". A failed lookup is not
        // cached, so a part added later can still be found.
        part = part->findChild(piece);
        if (part == nullptr) return nullptr;
    }
    if (part == &scene_) return nullptr;
    pathCache_[path] = part;
    return part;
}

void Canvas::paint(QPainter& painter) {
    if (antialias_) painter.setRenderHint(QPainter::Antialiasing, true);
    if (textAntialias_) painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (scene_.children().empty()) return;
    // One count for the whole frame, shared by pointer through the paint context; it starts afresh
    // at each paint.
    std::size_t partsLeft = kMaxPaintedParts;
    scene_.paint(PaintContext{sceneSize_, &partsLeft}, painter);
}

bool Canvas::setZoom(float factor) {
    // Written as negated comparisons so that NaN is refused too. Both bounds are excluded.
    if (!(factor > 0.1f) || !(factor < 10)) return false;
    zoom_ = factor;
    unitScale_ = fileScale_ < 0 ? millimetreScale(factor) : factor;
    updateSceneSize();
    return true;
}

void Canvas::resize(const QSize& size) {
    widgetSize_ = size;
    updateSceneSize();
}

void Canvas::updateSceneSize() {
    // A widget 800 pixels wide at a unit scale of 2 shows 400 scene units.
    sceneSize_ = QSizeF(widgetSize_.width() / unitScale_, widgetSize_.height() / unitScale_);
}

Part* Canvas::hitTest(const QPointF& point) {
    if (scene_.children().empty()) return nullptr;
    return scene_.hitTest(PaintContext{sceneSize_, nullptr}, point);
}

bool Canvas::loadImage(const std::wstring& url, QImage& out) {
    const auto cached = imageCache_.find(url);
    if (cached != imageCache_.end()) {
        out = cached->second;
        return true;
    }
    std::wstring resolved;
    if (!getResourceUrl(url, resolved)) return false;
    QImage image(platform::fromWide(resolved));
    if (image.isNull()) return false;
    // Only successful reads are kept, so a failed address is tried again on the next call.
    imageCache_[url] = image;
    out = image;
    return true;
}

}  // namespace kiv::gui::UiKx
