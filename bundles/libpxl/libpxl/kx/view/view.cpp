#include "kx/view/view.h"

#include <QPainter>
#include <algorithm>

#include "kx/edit/ieditor.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"

namespace kx {

View::View(Model& model) : model_(&model) {
    model_->attachView(*this);
}

View::~View() {
    model_->detachView(*this);
}

unsigned View::editorFeatures() const {
    return editor_ ? editor_->features() : 0;
}

void View::copyDisplaySettings(const View& other) {
    size_ = other.size_;
    background_ = other.background_;
}

void View::zoomExtend(bool whole, double factor) {
    BlockRef& block = model_->block();
    if (!block.isValid()) return;
    const QRectF bounds = block.boundRect(!whole);
    if (!bounds.isValid() || size_.isEmpty()) return;
    const double margin = factor > 0 ? factor : 1.0;
    const double sx = size_.width() / (bounds.width() * margin);
    const double sy = size_.height() / (bounds.height() * margin);
    scale_ = std::min(sx, sy);
    if (!(scale_ > 0)) scale_ = 1.0;
    // The origin is the world point at the widget's top-left corner.
    origin_ = bounds.center() - QPointF(size_.width() / 2.0, size_.height() / 2.0) / scale_;
}

void View::drawThumbnail(QPainter& painter) {
    BlockRef& block = model_->block();
    if (!block.isValid()) return;
    painter.save();
    painter.scale(scale_, scale_);
    painter.translate(-origin_);
    block.draw(*this, painter);
    painter.restore();
}

void View::onGrabMouse(DbEntity* entity) {
    grabbed_ = entity;
}

void View::reset() {
    selected_ = nullptr;
    entityUnderGrip_ = nullptr;
    grabbed_ = nullptr;
}

void View::onLoaded(bool) {}

void View::onOffset(const QPointF&) {}

void View::onUndo() {}

void View::onRedo() {}

void View::getDesignData(Data&) {}

}  // namespace kx
