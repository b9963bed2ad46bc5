#include "kx/edit/entitygrip.h"

#include <QPainter>

#include "kx/edit/filleditor.h"
#include "kx/edit/gripeditor.h"
#include "kx/edit/ieditor.h"
#include "kx/edit/selecteditor.h"
#include "kx/entity/ecs.h"
#include "kx/entity/entity.h"
#include "kx/value/attributes.h"
#include "kx/value/values.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"

namespace kx {

EntityGrip::EntityGrip(View& view, DbEntity* entity) : view_(view), entity_(entity) {}

EntityGrip::~EntityGrip() {
    clear();
}

DbEntity* EntityGrip::entity() const {
    return entity_.entity();
}

bool EntityGrip::acceptsPlainGrips() const {
    IEditor* editor = view_.editor();
    return dynamic_cast<SelectEditor*>(editor) != nullptr ||
           dynamic_cast<GripEditor*>(editor) != nullptr;
}

bool EntityGrip::acceptsBrushGrips() const {
    return dynamic_cast<FillEditor*>(view_.editor()) != nullptr;
}

bool EntityGrip::brushMode() const {
    return (view_.editorFeatures() & IEditor::FeatureFill) != 0;
}

// ---- filling

void EntityGrip::append(GripPoint::Type type, const QPointF& point, const std::wstring& tooltip,
                        const QColor& color, unsigned short snapMode) {
    if (!acceptsPlainGrips()) return;
    grips_.push_back(
        std::make_unique<GripPoint>(type, matrix_.map(point), tooltip, color, snapMode));
}

void EntityGrip::append(IGripDrawable* drawable) {
    std::unique_ptr<IGripDrawable> owned(drawable);
    if (!owned || !acceptsPlainGrips()) return;
    owned->transform(matrix_);
    helpers_.push_back(std::move(owned));
}

void EntityGrip::append(AttrBrush& brush, const std::string& fieldName,
                        const std::wstring& tooltip) {
    auto* value = static_cast<ValueBrush*>(brush.value());
    if (!value || !value->payload().object().entity()) return;
    if (!acceptsBrushGrips()) {
        value->payload().apply();
        return;
    }
    appendBrush(std::make_unique<GripPoint>(brush, fieldName, tooltip));
}

void EntityGrip::append(ValueBrush* brush, const std::string& fieldName,
                        const std::wstring& tooltip, bool writeBack) {
    if (!brush || !brush->payload().object().entity()) return;
    if (!acceptsBrushGrips()) {
        const bool changed = brush->payload().apply();
        DbEntity* owner = entity();
        if (changed && writeBack && owner) owner->set(fieldName, Variable(brush), PWR_NORMAL);
        return;
    }
    appendBrush(std::make_unique<GripPoint>(brush, fieldName, tooltip, writeBack));
}

void EntityGrip::appendBrush(std::unique_ptr<GripPoint> grip) {
    DbEntity* owner = entity();
    if (!owner) owner = grip->brushRef()->payload().object().entity();
    if (grip->makeBrushHelper(owner, false)) brushGrips_.push_back(std::move(grip));
}

// ---- queries

GripPoint* EntityGrip::at(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return grips_[static_cast<size_t>(index)].get();
}

GripPoint* EntityGrip::brushAt(int index) const {
    if (index < 0 || index >= brushCount()) return nullptr;
    return brushGrips_[static_cast<size_t>(index)].get();
}

bool EntityGrip::is(const DbEntity* entity) const {
    return entity_.is(entity);
}

std::string EntityGrip::editorName() const {
    IEditor* editor = view_.editor();
    return editor ? editor->name() : std::string();
}

// ---- lifecycle

void EntityGrip::setECS(const ECS& ecs) {
    matrix_ = ecs.matrix();
}

void EntityGrip::clear() {
    matrix_ = QMatrix();
    helpers_.clear();
    grips_.clear();
    brushGrips_.clear();
}

bool EntityGrip::reset(DbEntity* entity) {
    if (entity && entity_.is(entity)) return false;
    if (!entity && !entity_.isValid() && grips_.empty() && helpers_.empty() &&
        brushGrips_.empty()) {
        return false;
    }
    clear();
    entity_ = entity;
    return true;
}

void EntityGrip::update() {
    clear();
    if (DbEntity* owner = entity()) owner->getGripPoints(*this);
}

// ---- drawing

void EntityGrip::draw(QPainter& painter, bool showControls) {
    const double scale = view_.scale() != 0 ? view_.scale() : 1.0;
    const double c = view_.gripBoxSize() / scale;
    if (brushMode()) {
        for (const auto& grip : brushGrips_) grip->drawBrush(view_, painter, scale);
        return;
    }
    for (const auto& grip : grips_) {
        painter.setBrush(grip->fillBrush());
        switch (grip->type()) {
            case GripPoint::BasePoint:
                view_.drawPoint(painter, grip->point(), PS_CIRCLE, c);
                break;
            case GripPoint::ControlPoint:
                if (showControls) view_.drawPoint(painter, grip->point(), PS_SQUARE, 0.6 * c);
                break;
            case GripPoint::Cross:
                view_.drawPoint(painter, grip->point(), PS_XCROSS, 1.5 * c);
                break;
            case GripPoint::AnchorEnd:
                view_.drawPoint(painter, grip->point(), PS_SQUARE, 0.6 * c);
                break;
            default:
                view_.drawPoint(painter, grip->point(), PS_SQUARE, c);
                break;
        }
    }
}

void EntityGrip::drawHelper(QPainter& painter) {
    for (const auto& helper : helpers_) helper->draw(view_, painter);
}

// ---- hit test, tooltip, moves

EntityGrip::Index EntityGrip::hintTest(const QPointF& point, double tolerance,
                                       bool includeControls) {
    Index hit;
    if (acceptsPlainGrips()) {
        for (int i = 0; i < count(); ++i) {
            const GripPoint& grip = *grips_[static_cast<size_t>(i)];
            if (grip.type() == GripPoint::ControlPoint && !includeControls) continue;
            if (!grip.hintTest(point, tolerance)) continue;
            lastPoint_ = point;
            hit.index = i;
            hit.isAnchor = grip.type() == GripPoint::AnchorEnd;
            // A control point on the same spot as the grip before it wins.
            const GripPoint* next = at(i + 1);
            if (includeControls && next && next->type() == GripPoint::ControlPoint &&
                next->point() == grip.point()) {
                hit.index = i + 1;
            }
            return hit;
        }
        return hit;
    }
    if (acceptsBrushGrips()) {
        for (int i = 0; i < brushCount(); ++i) {
            const int part = brushGrips_[static_cast<size_t>(i)]->hintTestBrush(point, tolerance);
            if (part < 0) continue;
            hit.index = i;
            hit.subIndex = part;
            lastPoint_ = point;
            return hit;
        }
    }
    return hit;
}

bool EntityGrip::getTooltip(const Index& index, QPointF& at, std::wstring& text) const {
    if (index.index < 0) return false;
    if (brushMode()) {
        const GripPoint* grip = brushAt(index.index);
        return grip && grip->getTooltip(index.subIndex, at, text);
    }
    const GripPoint* grip = this->at(index.index);
    if (!grip) return false;
    at = grip->point();
    text = grip->tooltip();
    return true;
}

bool EntityGrip::requestMoveGripPoint(const Index& index, QPointF& point, GripDragMode mode) {
    DbEntity* owner = entity();
    if (!owner) return false;
    if (!brushMode()) return owner->setGripPoints(*this, index.index, point, mode);
    GripPoint* grip = brushAt(index.index);
    if (!grip) return false;
    const bool moved =
        grip->requestMoveBrushGripPoint(*this, owner, index.subIndex, lastPoint_, point);
    lastPoint_ = point;
    return moved;
}

void EntityGrip::endDrag(View&, const QPointF& point) {
    if (DbEntity* owner = entity()) owner->onEvent(EntityEventGripDrop, point);
}

// ---- brush operations

GripPoint* EntityGrip::brushFor(const Index& index) const {
    if (!brushMode() || !entity()) return nullptr;
    return brushAt(index.index);
}

bool EntityGrip::getBrushColorStopByIndex(const Index& index, double& pos, QColor& color) const {
    const GripPoint* grip = brushFor(index);
    return grip && grip->getBrushColorStopByIndex(index.subIndex, pos, color);
}

bool EntityGrip::moveBrushToCenter(const Index& index) {
    GripPoint* grip = brushFor(index);
    return grip && grip->moveBrushToCenter(entity());
}

bool EntityGrip::requestAddBrushColorStop(const Index& index, const QPointF& point,
                                          const QColor& color) {
    GripPoint* grip = brushFor(index);
    return grip && grip->requestAddBrushColorStop(*this, entity(), index.subIndex, point, color);
}

bool EntityGrip::requestRemoveBrushColorStop(const Index& index) {
    GripPoint* grip = brushFor(index);
    return grip && grip->requestRemoveBrushColorStop(*this, entity(), index.subIndex);
}

bool EntityGrip::requestSetBrushColorStop(const Index& index, const QColor& color) {
    GripPoint* grip = brushFor(index);
    return grip && grip->requestSetBrushColorStop(*this, entity(), index.subIndex, color);
}

bool EntityGrip::setBrushColorPointToSameSpace(const Index& index) {
    GripPoint* grip = brushFor(index);
    return grip && grip->setBrushColorPointToSameSpace(entity());
}

}  // namespace kx
