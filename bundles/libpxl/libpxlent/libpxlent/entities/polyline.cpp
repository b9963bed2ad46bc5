/*
 * Keeps a vertex list with a pen and a brush, and lets the brush style alone decide whether the
 * chain is drawn, hit and selected as an open line or as a filled area. Property reads, property
 * writes and commands go to DbEntity first and are handled here only when the base does not know
 * the name. Writing the points property, the add command, grip drags and the node commands all
 * change points_ and then call regen(). The node commands also record the points property in a
 * model action before they touch it.
 */
#include "libpxlent/entities/polyline.h"

#include <QPainter>
#include <QPainterPath>
#include <vector>

#include "kx/base/geometry.h"
#include "kx/base/language.h"
#include "kx/data/data.h"
#include "kx/edit/contextmenu.h"
#include "kx/model/model.h"
#include "kx/value/themecolor.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "libpxlent/entities/propertytable.h"
#include "libpxlent/entities/shapesupport.h"

namespace kx {

namespace {

// Used both as the table's key and as the property recorded by the node commands, so the two must
// stay the same name. The table's index keeps a view of the text, which a string literal keeps
// alive.
const char* const kPointsProperty = "points";
const char* const kPenProperty = "pen";
const char* const kPolylineBrushProperty = "brush";
const char* const kAddCommand = "DbPolyline::add";
const char* const kRemoveCommand = "DbPolyline::remove";

}  // namespace

// A default QBrush has the style Qt::NoBrush, so a new polyline counts as unfilled; with no pen
// either, it paints nothing until one of them is set.
DbPolyline::DbPolyline(ClassDefine* classDefine, IObjectContainer* container)
    : DbEntity(classDefine, container), pen_(QPen(Qt::NoPen)), brush_(QBrush(), this) {}

DbPolyline::~DbPolyline() = default;

// Pen and brush are left out of a saved form while they hold their defaults.
const PropertyTable<DbPolyline>& DbPolyline::properties() {
    using Self = DbPolyline;
    using Table = PropertyTable<Self>;
    // Built once, on the first call, and shared by all polylines. The entries' functions are plain
    // function pointers, so they capture nothing and reach the entity through their owner
    // argument.
    static const Table table(
        {
            Table::field<&Self::points_>(
                kPointsProperty, R"(type="point"; access=35)",
                [](const Self& owner, Variable& value, PropertyReadReason) {
                    value.set(std::vector<QPointF>(owner.points_.begin(), owner.points_.end()));
                    return true;
                },
                [](Self& owner, const Variable& value) {
                    std::vector<QPointF> points;
                    // A value that does not convert leaves before the owner is touched: the old
                    // points stay and the table answers RES_ERROR.
                    if (!value.get(points)) return false;
                    owner.points_ = QPolygonF(QVector<QPointF>(points.begin(), points.end()));
                    owner.regen();
                    return true;
                }),
            Table::member<&Self::pen_>(kPenProperty, R"(type="pen"; access=79)")
                .readBy([](const Self& owner, Variable& value, PropertyReadReason reason) {
                    // Returning true without setting the value makes the read succeed with the
                    // variable left as it came in. Only a save is treated so; other reads get the
                    // pen even when its style is Qt::NoPen.
                    if (reason == PRR_SAVE && owner.pen_->style() == Qt::NoPen) return true;
                    return value.set(&owner.pen_, true);
                }),
            Table::brush<&Self::brush_>(kPolylineBrushProperty, R"(type="brush")")
                .readBy([](const Self& owner, Variable& value, PropertyReadReason reason) {
                    if (reason == PRR_SAVE && !owner.filled()) return true;
                    return value.set(&owner.brush_, true);
                }),
        },
        "pen,brush", "", R"( services{ add{ pt{ type="point" } } } )");
    return table;
}

const char* DbPolyline::definitionText() {
    return properties().definitionText();
}

DbPolyline& DbPolyline::operator=(const DbPolyline& other) {
    if (this == &other) return *this;
    shape::copyEntityPart(*this, other);
    // Copies points, pen and brush member to member in the table's order, without the entries'
    // write functions.
    properties().copy(*this, other);
    return *this;
}

void DbPolyline::importFrom(const QPen& pen, const QBrush& brush, const QPolygonF& points) {
    pen_ = pen;
    brush_ = brush;
    points_ = points;
    regen();
}

void DbPolyline::onClipChildren(View&, QPainter& painter) {
    // Fewer than three points enclose no area, so the painter's clip stays as it was.
    if (points_.size() < 3) return;
    QPainterPath path;
    path.addPolygon(points_);
    painter.setClipping(true);
    // Intersecting narrows a clip that is already active instead of replacing it, so children stay
    // inside the outer clip as well.
    painter.setClipPath(path, Qt::IntersectClip);
}

bool DbPolyline::onGetPainterPath(QPainterPath& path) {
    path.addPolygon(points_);
    return true;
}

bool DbPolyline::onRequestAlign() {
    // QPointF's equality is Qt's fuzzy point comparison.
    return points_.size() >= 3 && points_.first() == points_.last();
}

// ---- properties and commands

RESULT DbPolyline::onSet(const std::string& name, const Variable& value,
                         PropertyWriteReason reason) {
    // Any answer but RES_UNDEFINE_PROPERTY is final, so a base property takes precedence over a
    // table entry of the same name, and a base error is passed on.
    const RESULT result = DbEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().set(*this, name, value);
}

RESULT DbPolyline::onGet(const std::string& name, Variable& value,
                         PropertyReadReason reason) const {
    const RESULT result = DbEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().get(*this, name, value, reason);
}

RESULT DbPolyline::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    const RESULT result = DbEntity::onCommand(name, args);
    if (result != RES_UNDEFINE_COMMAND) return result;
    if (name == "add") {
        QPointF point;
        if (!args.empty() && args[0] && args[0]->get(point)) {
            points_.append(point);
            regen();
        }
        return RES_SUCCESS;
    }
    return RES_UNDEFINE_COMMAND;
}

// ---- geometry

bool DbPolyline::onTransfrom(const QTransform& transform) {
    if (points_.isEmpty()) return false;
    points_ = transform.map(points_);
    transformBrush(transform, brush_);
    return true;
}

void DbPolyline::onDraw(View&, QPainter& painter) {
    if (points_.isEmpty()) return;
    painter.setPen(pen_);
    painter.setBrush(brush_);
    if (filled()) {
        // drawPolygon adds the edge from the last vertex back to the first; drawPolyline leaves
        // the chain open and does not fill it.
        painter.drawPolygon(points_, Qt::OddEvenFill);
    } else {
        painter.drawPolyline(points_);
    }
}

bool DbPolyline::onGetBoundRect(QRectF& rect) const {
    rect = points_.boundingRect();
    return true;
}

bool DbPolyline::onHintTest(View&, const QPointF& point, double tolerance, bool fill) {
    if (fill || filled()) return points_.containsPoint(point, Qt::WindingFill);
    // The pen's half width counts as part of the line: a pen 4 wide with a tolerance of 3 is hit
    // up to 5 from the centre line.
    const double reach = pen_->widthF() / 2 + tolerance;
    for (int i = 1; i < points_.size(); ++i) {
        if (distancePtoSegment(point, points_[i - 1], points_[i]) <= reach) return true;
    }
    return false;
}

bool DbPolyline::onSelectByPolygon(View&, const QPolygonF& polygon) {
    if (points_.isEmpty()) return false;
    // An unfilled chain is tested as a line. The path test below works on areas, so a selection
    // polygon lying wholly inside the fill also selects.
    if (!filled()) return intersects(points_, polygon);
    QPainterPath area;
    area.addPolygon(polygon);
    QPainterPath shape;
    shape.addPolygon(points_);
    return area.intersects(shape);
}

// ---- grips

int DbPolyline::onGetGripPoints(IGripSet& grip) {
    if (shape::fillFeature(grip.view())) grip.append(brush_, kPolylineBrushProperty, L"Brush");
    if (!shape::gripFeature(grip.view())) return 0;
    // Vertex grips are appended in points_ order because onSetGripPoints and removeNode use the
    // grip index directly as the vertex index.
    for (int i = 0; i < points_.size(); ++i) {
        grip.append(GripPoint::Node, points_[i],
                    tr("entity", i == 0 ? L"多义线起始点" : L"多义线节点"), shape::gripColour(),
                    shape::kGripSnap);
    }
    return points_.size();
}

bool DbPolyline::onSetGripPoints(const IGripSet& grip, int index, QPointF& point, GripDragMode) {
    if (!shape::gripFeature(grip.view())) return false;
    if (index < 0 || index >= points_.size()) return false;
    points_[index] = point;
    regen();
    return true;
}

// ---- node editing

bool DbPolyline::addNode(View& view, const QPointF& point) {
    // An unfilled chain needs at least one segment to split; a filled one may take nodes from
    // empty upwards.
    if (points_.size() < 2 && !filled()) return false;
    int insertAt = points_.size();
    double nearest = 0;
    bool found = false;
    for (int i = 1; i < points_.size(); ++i) {
        const double d = distancePtoSegment(point, points_[i - 1], points_[i]);
        // Index i lies between the ends of segment i. The strict comparison keeps the earliest of
        // equally near segments, and with no segment at all the node is appended.
        if (!found || d < nearest) {
            nearest = d;
            insertAt = i;
            found = true;
        }
    }
    if (filled() && points_.size() > 2) {
        const double d = distancePtoSegment(point, points_.first(), points_.last());
        // The closing edge competes too, and index 0 places the node between the last and the old
        // first vertex. For the square (0,0), (10,0), (10,10), (0,10) and a point at (1,5), the
        // nearest listed segment is 5 away and the closing edge 1, so the node goes in front.
        if (d < nearest) insertAt = 0;
    }
    Model& model = view.model();
    model.beginAction("添加折线节点");
    // Has to precede the insert, while points_ still holds the state that undo returns to.
    model.appendModifyObjectAction(this, kPointsProperty);
    points_.insert(insertAt, point);
    regen();
    model.endAction(true);
    return true;
}

bool DbPolyline::removeNode(View& view, int index) {
    // Needs three vertices so that at least two, one segment, remain.
    if (points_.size() < 3 || index < 0 || index >= points_.size()) return false;
    Model& model = view.model();
    model.beginAction("删除折线节点");
    model.appendModifyObjectAction(this, kPointsProperty);
    points_.remove(index);
    regen();
    model.endAction(true);
    return true;
}

bool DbPolyline::onContextMenu(View& view, ContextMenuEntries& menu, const QPointF& point,
                               int gripIndex, std::string& command) {
    if (shape::gripFeature(view)) {
        Data group("menu");
        if (gripIndex < 0) {
            ContextMenu::addAction(group, kAddCommand, "添加节点");
        } else {
            ContextMenu::addAction(group, kRemoveCommand, "删除节点");
        }
        // Pushed before the base call, since that call shows the menu.
        menu.push(group);
    }
    // The entity may be deleted while the menu is open, so the reader is taken first and checked
    // before any member is used again.
    const DbObjectReader alive(this);
    if (DbEntity::onContextMenu(view, menu, point, gripIndex, command)) return true;
    if (command.empty() || !alive.isValid()) return false;
    // The grip conditions repeat those under which each entry was offered, so a command that does
    // not fit the clicked spot does nothing.
    if (command == kAddCommand && gripIndex < 0) return addNode(view, point);
    if (command == kRemoveCommand && gripIndex >= 0) return removeNode(view, gripIndex);
    return false;
}

}  // namespace kx
