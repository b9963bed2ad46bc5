// The drawing's queries (finding, hit tests, selection, bounds), its painting and the brushes of
// its own properties.

#include <QPolygonF>

#include "kx/model/blockref.h"
#include "kx/model/drawingmember.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/object/viewcontext.h"
#include "kx/value/values.h"
#include "kx/value/variable.h"

namespace kx {

namespace {

constexpr unsigned char kBoundsAll = 1;
constexpr unsigned char kBoundsWithoutDesign = 2;

IDrawingMember* queryAsMember(DbObject* object) {
    return object->toDrawingMember();
}

}  // namespace

// ---- finding

const DbObject* BlockRef::find(const std::string& path) const {
    auto whole = ids_.find(path);
    if (whole != ids_.end()) return whole->second;
    const size_t dot = path.find('.');
    if (dot == std::string::npos) return nullptr;
    auto head = ids_.find(path.substr(0, dot));
    if (head == ids_.end()) return nullptr;
    // Only sets are searched further.
    if (!head->second->isSet()) return nullptr;
    const auto* set = dynamic_cast<const IObjectContainer*>(head->second);
    return set ? set->find(path.substr(dot + 1)) : nullptr;
}

DbObject* BlockRef::find(const std::string& path) {
    return const_cast<DbObject*>(static_cast<const BlockRef*>(this)->find(path));
}

bool BlockRef::find(const std::string& path, DbObjectReader& out) const {
    const DbObject* found = find(path);
    if (!found) return false;
    out = found;
    return true;
}

// ---- hit tests and selection

bool BlockRef::hintTest(View& view, const QPointF& point, double tolerance, IEntityFilter* filter,
                        std::vector<DbEntity*>& hits) {
    const bool ownDrawing = &ViewContext(view).model().block() == this;
    bool any = false;
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        IDrawingMember* member = queryAsMember(*it);
        if (!member || (member->isDesignEntity() && !ownDrawing)) continue;
        if (member->hintTest(view, point, tolerance, filter, false, 0)) {
            hits.push_back((*it)->toEntity());
            any = true;
        }
    }
    return any;
}

bool BlockRef::hintTest(View& view, const QPointF& point, double tolerance, IEntityFilter* filter,
                        int mode) {
    const bool ownDrawing = &ViewContext(view).model().block() == this;
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        IDrawingMember* member = queryAsMember(*it);
        if (!member || (member->isDesignEntity() && !ownDrawing)) continue;
        if (member->hintTest(view, point, tolerance, filter, mode != 0, mode)) return true;
    }
    return false;
}

DbEntity* BlockRef::hintTestForEvent(View& view, const QPointF& point, double tolerance,
                                     std::vector<EntityMouseEvent>& events, int depth,
                                     unsigned eventKinds) {
    const bool ownDrawing = &ViewContext(view).model().block() == this;
    DbEntity* lowest = nullptr;
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        IDrawingMember* member = queryAsMember(*it);
        if (!member || (member->isDesignEntity() && !ownDrawing)) continue;
        const IDrawingMember::EventHit hit =
            member->hitForEvent(view, point, tolerance, events, depth + 1, eventKinds);
        if (hit == IDrawingMember::EventHit::Missed) continue;
        if (hit == IDrawingMember::EventHit::Takes) return (*it)->toEntity();
        lowest = (*it)->toEntity();
    }
    return lowest;
}

bool BlockRef::select(View& view, const QPolygonF& polygon, bool crossing,
                      std::vector<DbEntity*>* out, bool whole) {
    if (objects_.empty()) return false;
    if (!crossing && whole) {
        // A drawing without bounds has nothing that could lie inside.
        const QRectF bounds = boundRect(true);
        if (bounds.isNull()) return false;
        return polygon.containsPoint(bounds.topLeft(), Qt::WindingFill) &&
               polygon.containsPoint(bounds.topRight(), Qt::WindingFill) &&
               polygon.containsPoint(bounds.bottomRight(), Qt::WindingFill) &&
               polygon.containsPoint(bounds.bottomLeft(), Qt::WindingFill);
    }
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        IDrawingMember* member = queryAsMember(*it);
        if (!member || !member->select(view, polygon, crossing)) continue;
        if (!out) return true;
        out->push_back((*it)->toEntity());
    }
    return out && !out->empty();
}

// ---- bounds and painting

const QRectF& BlockRef::boundRect(bool withoutDesign) {
    if (!boundsValid_) {
        boundsKinds_ = 0;
        boundsValid_ = true;
    }
    const unsigned char kind = withoutDesign ? kBoundsWithoutDesign : kBoundsAll;
    QRectF& cached = withoutDesign ? boundsWithoutDesign_ : bounds_;
    if (boundsKinds_ & kind) return cached;
    QRectF bounds;
    for (DbObject* object : objects_) {
        const IDrawingMember* member = queryAsMember(object);
        if (!member || !object->status(StatusVisible) ||
            (withoutDesign && member->isDesignEntity()))
            continue;
        const QRectF rect = member->boundsInDrawing();
        bounds = bounds.isNull() ? rect : bounds.united(rect);
    }
    cached = bounds;
    boundsKinds_ |= kind;
    return cached;
}

void BlockRef::draw(View& view, QPainter& painter) {
    for (DbObject* object : objects_) {
        IDrawingMember* member = queryAsMember(object);
        if (member && object->status(StatusVisible)) member->draw(view, painter);
    }
}

void BlockRef::drawDesign(View& view, QPainter& painter, IEntityDecorator* editor) {
    for (DbObject* object : objects_) {
        IDrawingMember* member = queryAsMember(object);
        if (member && object->status(StatusVisible)) member->drawDesign(view, painter, editor);
    }
}

// ---- own brushes

int BlockRef::visitOwnBrushes(const OwnBrushVisitor& visit) {
    const ClassDefine* definition = classDefine();
    if (!definition || !definition->isValid()) return -1;
    int count = 0;
    for (const auto& [name, entry] : ownProperties_) {
        if (!entry || !entry->define || entry->define->type() != ParameterTable::TypeBrush)
            continue;
        if (entry->value) {
            visitBrush(visit, dynamic_cast<ValueBrush*>(entry->value->value()), name);
        } else {
            Variable value;
            if (onGet(name, value, PRR_NORMAL) != RES_ERROR)
                visitBrush(visit, dynamic_cast<ValueBrush*>(value.value()), name);
        }
        ++count;
    }
    return count;
}

void BlockRef::visitBrush(const OwnBrushVisitor& visit, ValueBrush* brush,
                          const std::string& name) const {
    if (!brush) return;
    // A brush of the drawing's own property follows the insert that shows it.
    if (!brush->value().object().isValid()) brush->payload().setObject(insert_);
    visit(*brush, name);
}

}  // namespace kx
