/*
 * Keeps one end of a connector either at a fixed point or on an anchor slot of another entity. The
 * connectTo overloads and fromString set the state, and update() then brings it up to date: it
 * finds the target by id if no live reference is held, copies the slot's position into point_ and
 * reports whether anything changed. A plug counts as attached by targetId_, while target_ only
 * saves a repeated search. When the search fails, the plug becomes free at its last position.
 */
#include "kx/entity/connectoranchor.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "kx/base/text.h"
#include "kx/data/number_text.h"
#include "kx/entity/entity.h"
#include "kx/entity/lineendmarkers.h"
#include "kx/object/objectcontainer.h"
#include "platform/clocale.h"

namespace kx {

double IAnchorSlotProvider::snapRadius = 10.0;

namespace {

// Fresh connections carry MaskChanged so that the next update() reports them even if the target
// never moves.
constexpr uint8_t kChangedFree = AnchorPlug::MaskBase | AnchorPlug::MaskChanged;
constexpr uint8_t kAttachedHorizontal = kChangedFree | AnchorPlug::MaskAttached;
constexpr uint8_t kAttachedVertical = kAttachedHorizontal | AnchorPlug::MaskVertical;

bool nearlyAt(const QPointF& a, const QPointF& b) {
    return std::fabs(a.x() - b.x()) < 0.01 && std::fabs(a.y() - b.y()) < 0.01;
}

// Reads the leading number of a field; 0 without one.
long long leadingInteger(const std::string& text) {
    return std::strtoll(text.c_str(), nullptr, 10);
}

double leadingReal(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    return end == begin ? 0.0 : value;
}

}  // namespace

AnchorPlug::AnchorPlug(DbEntity* entity, int anchor) {
    connectTo(entity, anchor);
}

void AnchorPlug::makeFree() {
    target_ = DbObjectReader();
    targetId_.clear();
    anchor_ = -1;
}

// Only the id and slot are stored here; point_ keeps its old value until update() has found the
// entity in its container.
void AnchorPlug::connectTo(const std::string& targetId, int anchor) {
    target_ = DbObjectReader();
    targetId_ = targetId;
    anchor_ = static_cast<int16_t>(anchor);
    mask_ = kChangedFree;
}

void AnchorPlug::connectTo(const QPointF& point) {
    // Compared before point_ is overwritten: a plug put down where it already was gets no
    // MaskChanged, so the next update() returns false.
    const bool same = point == point_;
    point_ = point;
    makeFree();
    mask_ = same ? static_cast<uint8_t>(MaskBase) : kChangedFree;
}

void AnchorPlug::connectTo(DbEntity* entity, int anchor) {
    // The cast gives null for a null entity as well as for one without slots, so both end as a
    // free plug that keeps point_.
    const auto* provider = dynamic_cast<const IAnchorSlotProvider*>(entity);
    QPointF at;
    bool horizontal = true;
    if (provider && provider->anchorSlotAt(anchor, at, horizontal, nullptr)) {
        point_ = at;
        anchor_ = static_cast<int16_t>(anchor);
        mask_ = horizontal ? kAttachedHorizontal : kAttachedVertical;
        target_ = entity;
        // The id is what toString writes and what attached() tests, so the target must have one
        // before it is copied.
        if (entity->id().empty()) entity->generateId();
        targetId_ = entity->id();
        return;
    }
    makeFree();
    mask_ = kChangedFree;
}

bool AnchorPlug::update(IObjectContainer* container, QRectF* rect) {
    // The flag is read once and cleared, so a change made by connectTo is reported by a single
    // update().
    const bool changed = (mask_ & MaskChanged) != 0;
    mask_ &= static_cast<uint8_t>(~MaskChanged);
    if (targetId_.empty()) return changed;
    QPointF at;
    bool horizontal = true;
    if (DbEntity* entity = target_.entity()) {
        const auto* provider = dynamic_cast<const IAnchorSlotProvider*>(entity);
        if (!provider) {
            makeFree();
            return true;
        }
        if (!provider->anchorSlotAt(anchor_, at, horizontal, rect)) return true;
        // A shift below 0.01 on both axes is ignored: from (10, 20), a slot at (10.005, 20)
        // changes nothing, one at (10.02, 20) is taken up. Since point_ stays put meanwhile, slow
        // drift adds up until it counts.
        if (nearlyAt(at, point_)) return changed;
        point_ = at;
        return true;
    }
    DbObject* found = container ? container->find(targetId_) : nullptr;
    auto* entity = dynamic_cast<DbEntity*>(found);
    const auto* provider = dynamic_cast<const IAnchorSlotProvider*>(entity);
    at = point_;
    if (provider && provider->anchorSlotAt(anchor_, at, horizontal, rect)) {
        point_ = at;
        target_ = entity;
        setMask(MaskVertical, !horizontal);
    } else {
        // Without the id, later updates return early instead of searching the container again.
        targetId_.clear();
    }
    return true;
}

void AnchorPlug::transfrom(const QTransform& transform) {
    point_ = transform.map(point_);
}

void AnchorPlug::setMask(uint8_t bits, bool on) {
    if (on) {
        mask_ |= bits;
    } else {
        mask_ &= static_cast<uint8_t>(~bits);
    }
}

void AnchorPlug::drawArrow(QPainter& painter, const QPen& pen, double x, double y) const {
    QPainterPath marker;
    bool filled = false;
    if (!lineEndMarker(arrow_, marker, filled)) return;
    painter.save();
    painter.translate(point_);
    // QLineF angles run counter-clockwise and painter rotation clockwise, hence the minus. From
    // (0, 0) to a plug at (50, 0) the angle is 0 and the turn 180, which makes the marker's own
    // negative x axis point away from (x, y).
    painter.rotate(180.0 - QLineF(QPointF(x, y), point_).angle());
    painter.scale(scale_, scale_);
    painter.setPen(Qt::NoPen);
    painter.setBrush(filled ? QBrush(pen.color()) : QBrush(Qt::NoBrush));
    painter.drawPath(marker);
    painter.restore();
}

void AnchorPlug::toString(std::string& out) const {
    // Rounded reals would move a free end a little on every save.
    out = targetId_;
    out += ',';
    numtext::appendInt(out, anchor_);
    out += ',';
    numtext::appendReal(out, point_.x());
    out += ',';
    numtext::appendReal(out, point_.y());
    out += ',';
    numtext::appendInt(out, mask_);
    out += ',';
    numtext::appendInt(out, arrow_);
    out += ',';
    numtext::appendReal(out, scale_);
}

bool AnchorPlug::fromString(const std::string& text) {
    // strtod follows the decimal sign of the current locale; with a comma locale "0.5" would be
    // read as 0.
    const platform::ScopedCLocale numbers;
    std::vector<std::string> fields;
    splitString(text, ',', fields);
    mask_ = MaskBase;
    target_ = DbObjectReader();
    targetId_.clear();
    arrow_ = 0;
    scale_ = 1.0;
    // A free plug is written with an empty id, so its text starts with a comma and the anchor is
    // taken from fields[0]. This relies on splitString giving no field for the empty id.
    const bool free = !text.empty() && text.front() == ',';
    const size_t first = free ? 0 : 1;
    // On this exit anchor_ and point_ keep their former values, while the id is already cleared.
    if (fields.size() < first + 3) return false;
    if (!free) targetId_ = fields[0];
    anchor_ = static_cast<int16_t>(leadingInteger(fields[first]));
    point_ = QPointF(leadingReal(fields[first + 1]), leadingReal(fields[first + 2]));
    if (fields.size() > first + 3) mask_ = static_cast<uint8_t>(leadingInteger(fields[first + 3]));
    if (fields.size() > first + 4) arrow_ = static_cast<uint8_t>(leadingInteger(fields[first + 4]));
    if (fields.size() > first + 5) scale_ = leadingReal(fields[first + 5]);
    return true;
}

}  // namespace kx
