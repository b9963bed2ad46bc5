/*
 * Holds one grip's data and its counted reference to a brush. For a brush grip, initBrush takes
 * the reference and records the bound entity's bounds and its matrix to the top of the drawing.
 * Copying takes a further reference; set, assignment and destruction give the held one back
 * through dropBrush.
 */
#include "kx/entity/grippoint.h"

#include <cmath>

#include "kx/entity/entity.h"
#include "kx/value/attributes.h"
#include "kx/value/values.h"

namespace kx {

GripPoint::GripPoint() = default;

GripPoint::GripPoint(Type type, const QPointF& point, const std::wstring& tooltip,
                     const QColor& color, unsigned short snapMode)
    : fillBrush_(color), tooltip_(tooltip), point_(point), type_(type), snapMode_(snapMode) {}

GripPoint::GripPoint(AttrBrush& brush, const std::string& fieldName, const std::wstring& tooltip)
    : tooltip_(tooltip), type_(Brush), snapMode_(0), fieldName_(fieldName) {
    initBrush(static_cast<ValueBrush*>(brush.value()));
}

GripPoint::GripPoint(ValueBrush* brush, const std::string& fieldName, const std::wstring& tooltip,
                     bool writeBack)
    : tooltip_(tooltip), type_(Brush), snapMode_(0), fieldName_(fieldName), writeBack_(writeBack) {
    initBrush(brush);
}

GripPoint::GripPoint(const GripPoint& other)
    : fillBrush_(other.fillBrush_),
      tooltip_(other.tooltip_),
      point_(other.point_),
      type_(other.type_),
      snapMode_(other.snapMode_),
      brush_(other.brush_) {
    if (brush_) brush_->inc();
}

GripPoint& GripPoint::operator=(const GripPoint& other) {
    if (this == &other) return *this;
    // Taking the new reference before giving up the old one keeps the count of a brush that both
    // grips share from dipping.
    if (other.brush_) other.brush_->inc();
    dropBrush();
    fillBrush_ = other.fillBrush_;
    tooltip_ = other.tooltip_;
    point_ = other.point_;
    type_ = other.type_;
    snapMode_ = other.snapMode_;
    brush_ = other.brush_;
    objectRect_ = QRectF();
    objectMatrix_ = QMatrix();
    fieldName_.clear();
    writeBack_ = false;
    return *this;
}

GripPoint::~GripPoint() {
    dropBrush();
}

void GripPoint::initBrush(ValueBrush* brush) {
    if (!brush) return;
    brush->inc();
    brush_ = brush;
    DbEntity* entity = brush->payload().object().entity();
    // A brush bound to no entity is still held, with an empty rectangle and an identity matrix.
    if (!entity) return;
    QMatrix matrix;
    entity->mapToParent(nullptr, matrix, true);
    objectMatrix_ = matrix;
    objectRect_ = entity->boundRect();
}

void GripPoint::dropBrush() {
    helpers_.clear();
    if (!brush_) return;
    // The member is cleared before dec, so code that runs on the release no longer finds the brush
    // here.
    ValueBrush* held = brush_;
    brush_ = nullptr;
    held->dec();
}

void GripPoint::set(Type type, const QPointF& point, const std::wstring& tooltip,
                    unsigned short snapMode) {
    type_ = type;
    point_ = point;
    tooltip_ = tooltip;
    snapMode_ = snapMode;
    dropBrush();
}

bool GripPoint::hintTest(const QPointF& p, double tolerance) const {
    // Each axis is compared alone: for a grip at (10, 10) and tolerance 3, (13, 7) is a hit.
    return std::fabs(p.x() - point_.x()) <= tolerance && std::fabs(p.y() - point_.y()) <= tolerance;
}

}  // namespace kx
