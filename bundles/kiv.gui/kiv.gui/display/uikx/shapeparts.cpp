/*
 * Loads, draws, clips and copies the shape kinds. Part::paint has already moved the painter into
 * local coordinates when paintSelf runs, and clip follows it, so a shape limits its children but
 * not its own outline. Loaders mostly keep the defaults for absent keys; only a polyline without
 * points fails. Each clone hands over just the kind's fields, and Part::deepClone adds transform,
 * flags and children.
 */
#include "kiv.gui/display/uikx/shapeparts.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include "kiv.gui/display/uikx/recordvalues.h"
#include "kiv.gui/platform/text.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::gui::UiKx {

namespace {

// Intersecting keeps the clip of an outer part in force; replacing it would let nested children
// paint outside their ancestors. The restore in Part::paint ends the clip.
void clipToPath(QPainter& painter, const QPainterPath& path) {
    painter.setClipping(true);
    painter.setClipPath(path, Qt::IntersectClip);
}

QPainterPath ellipsePath(const QPointF& center, qreal radiusX, qreal radiusY) {
    QPainterPath path;
    path.addEllipse(center, radiusX, radiusY);
    return path;
}

}  // namespace

Part* Line::clone() const {
    // A field added to a kind must be copied in its clone as well, or copies fall back to the
    // default.
    auto* copy = new Line(parent(), id());
    copy->start_ = start_;
    copy->end_ = end_;
    return copy;
}

void Line::paintSelf(const PaintContext&, QPainter& painter) {
    const QLineF line(start_, end_);
    painter.drawLines(&line, 1);
}

bool Line::loadSelf(const data::Record& record, Scene&) {
    // The results are ignored: a missing end point stays at the local origin and the line still
    // loads.
    readPoint(record, "start", start_);
    readPoint(record, "end", end_);
    return true;
}

Part* Polyline::clone() const {
    auto* copy = new Polyline(parent(), id());
    copyShapeTo(*copy);
    return copy;
}

// Apart from clone() so that a derived kind can fill a copy of its own type.
void Polyline::copyShapeTo(Polyline& copy) const {
    copy.points_ = points_;
    copy.closed_ = closed_;
}

void Polyline::drawShape(QPainter& painter) const {
    if (points_.isEmpty()) return;
    // Only the closed form is filled with the brush; where it crosses itself, areas enclosed twice
    // stay empty.
    if (closed_) {
        painter.drawPolygon(points_, Qt::OddEvenFill);
    } else {
        painter.drawPolyline(points_);
    }
}

void Polyline::paintSelf(const PaintContext&, QPainter& painter) {
    drawShape(painter);
}

void Polyline::clip(const PaintContext&, QPainter& painter) {
    // Fewer than three points enclose no area, so the children are painted unclipped rather than
    // not at all.
    if (points_.size() < 3) return;
    painter.setClipping(true);
    // The region needs whole coordinates, so a corner at 10.6 clips at 11. It is closed
    // implicitly, so an open polyline clips too.
    painter.setClipRegion(QRegion(points_.toPolygon(), Qt::OddEvenFill), Qt::IntersectClip);
}

bool Polyline::loadSelf(const data::Record& record, Scene&) {
    // Returning false makes loadChildren log and drop the element, with its child elements never
    // read.
    if (!readPoints(record, points_)) return false;
    record.getValueByName("closed", closed_);
    return true;
}

Part* CircleCR::clone() const {
    auto* copy = new CircleCR(parent(), id());
    copy->center_ = center_;
    copy->radius_ = radius_;
    return copy;
}

void CircleCR::paintSelf(const PaintContext&, QPainter& painter) {
    painter.drawEllipse(center_, radius_, radius_);
}

void CircleCR::clip(const PaintContext&, QPainter& painter) {
    clipToPath(painter, ellipsePath(center_, radius_, radius_));
}

bool CircleCR::loadSelf(const data::Record& record, Scene&) {
    readPoint(record, "center", center_);
    record.getValueByName("radius", radius_);
    return true;
}

Part* EllipseCR::clone() const {
    auto* copy = new EllipseCR(parent(), id());
    copy->center_ = center_;
    copy->radiusX_ = radiusX_;
    copy->radiusY_ = radiusY_;
    return copy;
}

void EllipseCR::paintSelf(const PaintContext&, QPainter& painter) {
    painter.drawEllipse(center_, radiusX_, radiusY_);
}

void EllipseCR::clip(const PaintContext&, QPainter& painter) {
    clipToPath(painter, ellipsePath(center_, radiusX_, radiusY_));
}

bool EllipseCR::loadSelf(const data::Record& record, Scene&) {
    readPoint(record, "center", center_);
    record.getValueByName("radius_x", radiusX_);
    record.getValueByName("radius_y", radiusY_);
    return true;
}

Part* Arc::clone() const {
    auto* copy = new Arc(parent(), id());
    copy->rect_ = rect_;
    copy->startAngle_ = startAngle_;
    copy->span_ = span_;
    return copy;
}

void Arc::paintSelf(const PaintContext&, QPainter& painter) {
    // Qt counts arc angles in sixteenths of a degree: 90 becomes 1440 and 45 becomes 720. Positive
    // spans run counter-clockwise, and the cast drops any finer fraction.
    painter.drawArc(rect_, static_cast<int>(startAngle_ * 16), static_cast<int>(span_ * 16));
}

bool Arc::loadSelf(const data::Record& record, Scene&) {
    const data::Record& rect = record.const_at("rect");
    // "rect" wins over "center" when both are there, and its absent edges count as 0.
    if (rect.isValid()) {
        float left = 0, top = 0, width = 0, height = 0;
        rect.getValueByName("left", left);
        rect.getValueByName("top", top);
        rect.getValueByName("width", width);
        rect.getValueByName("height", height);
        rect_ = QRectF(left, top, width, height);
    } else {
        QPointF center;
        if (readPoint(record, "center", center)) {
            float radius = 0;
            record.getValueByName("radius", radius);
            // The square around the circle: center (50, 40) with radius 10 gives left 40, top 30
            // and size 20 by 20.
            rect_ = QRectF(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
        }
    }
    record.getValueByName("start_angle", startAngle_);
    record.getValueByName("span", span_);
    return true;
}

Part* Box::clone() const {
    auto* copy = new Box(parent(), id());
    copy->rect_ = rect_;
    copy->fill_ = fill_;
    return copy;
}

void Box::paintSelf(const PaintContext& context, QPainter& painter) {
    // Works on a copy so that the 0 stays in rect_ and the box follows a resized scene. In an 800
    // by 600 scene, (5, 5, 0, 20) is drawn 800 wide and 20 high.
    QRectF shape = rect_;
    if (shape.width() == 0) shape.setWidth(context.sceneSize.width());
    if (shape.height() == 0) shape.setHeight(context.sceneSize.height());
    if (fill_) painter.fillRect(shape, painter.brush());
    painter.drawRects(&shape, 1);
}

void Box::clip(const PaintContext&, QPainter& painter) {
    // Tests the stored size, not the painted one, so a box that spans the scene through a 0 leaves
    // its children unclipped.
    if (rect_.width() <= 0 || rect_.height() <= 0) return;
    painter.setClipping(true);
    painter.setClipRect(rect_, Qt::IntersectClip);
}

bool Box::loadSelf(const data::Record& record, Scene&) {
    // Reads the edges from the box's own record, where an arc has a "rect" child.
    readEdges(record, rect_);
    record.getValueByName("fill", fill_);
    return true;
}

bool Text::readLabel(const data::Record& record, const std::string& key) {
    std::wstring label;
    // On failure the old label stays, which update and setValue report and loadSelf ignores.
    if (!record.getValueByName(key, label)) return false;
    label_ = platform::fromWide(label);
    return true;
}

bool Text::update(const data::Record& record) {
    // Only a wide string is accepted here; loadSelf has no such type check.
    if (record.getValueByName("label").type() != type::TYPE_WSTR) return false;
    return readLabel(record, "label");
}

bool Text::setValue(const std::string& name, const data::Record& in) {
    // Property values travel under the empty key, so the same reader serves with another key.
    return name == "label" && readLabel(in, "");
}

bool Text::value(const std::string& name, data::Record& out) const {
    if (name != "label") return false;
    out.setValueByName("", platform::toWide(label_));
    return true;
}

Part* Text::clone() const {
    auto* copy = new Text(parent(), id());
    copy->label_ = label_;
    return copy;
}

void Text::paintSelf(const PaintContext&, QPainter& painter) {
    painter.drawText(QPointF(0, 0), label_);
}

void Text::clip(const PaintContext&, QPainter& painter) {
    QPainterPath path;
    // Uses the font current at this moment, the one paintSelf has just drawn with, as font
    // children come later. The children then show only inside the letters.
    path.addText(QPointF(0, 0), painter.font(), label_);
    clipToPath(painter, path);
}

bool Text::loadSelf(const data::Record& record, Scene&) {
    // A text without a label still loads, as an empty one that can be filled later through update
    // or setProperty.
    readLabel(record, "label");
    return true;
}

}  // namespace kiv::gui::UiKx
