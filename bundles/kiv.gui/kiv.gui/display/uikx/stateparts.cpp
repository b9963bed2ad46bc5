/*
 * Parts that draw nothing but set the painter's pen, brush or font. The setting holds for the
 * parts painted after them in the same parent, until the parent restores the painter, so their
 * place among the siblings decides what they style. Their loaders accept any record and fall back
 * to a default where a style is unknown or incomplete. The text getters and setters give access to
 * the same Qt objects by name.
 */
#include "kiv.gui/display/uikx/stateparts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "kiv.gui/display/uikx/recordvalues.h"
#include "kiv.gui/display/uikx/styles.h"
#include "kiv.gui/widget/conversions.h"
#include "kiv/data/record.h"

namespace kiv::gui::UiKx {

namespace {

// Every child record with a colour adds a stop at its "pos", in record order.
void addStops(const data::Record& record, QGradient& gradient) {
    // Point records such as "start" carry no colour and are passed over. Qt ignores positions
    // outside 0 to 1, and a second stop at the same position replaces the first.
    for (unsigned int i = 0; i < record.count(); ++i) {
        const data::Record& stop = record.const_at(i);
        std::string color;
        if (!stop.getValueByName("color", color)) continue;
        double position = 0;
        stop.getValueByName("pos", position);
        gradient.setColorAt(position, stringToColor(color));
    }
}

// The gradient the brush record describes without a colour, or no brush.
QBrush gradientBrush(const data::Record& record) {
    std::string style;
    record.getValueByName("style", style);
    if (style == "linear_gradient") {
        QPointF start;
        QPointF end;
        // Without both points there is no axis, so shapes go unfilled. The points are in the local
        // coordinates of the shape being filled, so the gradient moves and scales with it.
        if (!readPoint(record, "start", start) || !readPoint(record, "end", end)) return {};
        QLinearGradient gradient(start, end);
        addStops(record, gradient);
        return QBrush(gradient);
    }
    if (style == "radial_gradient") {
        QPointF center;
        float radius = 0;
        // A radius of 0 is accepted when given; only a missing one means no brush.
        if (!readPoint(record, "center", center) || !record.getValueByName("radius", radius)) {
            return {};
        }
        QRadialGradient gradient(center, radius);
        addStops(record, gradient);
        return QBrush(gradient);
    }
    return {};
}

}  // namespace

Part* Pen::clone() const {
    auto* copy = new Pen(parent(), id());
    copy->pen_ = pen_;
    return copy;
}

void Pen::paintSelf(const PaintContext&, QPainter& painter) {
    painter.setPen(pen_);
}

bool Pen::loadSelf(const data::Record& record, Scene&) {
    // An empty record is how a scene turns outlines off for the parts that follow.
    if (record.propertyCount() == 0) {
        pen_.setStyle(Qt::NoPen);
        return true;
    }
    std::string text;
    // text is shared with the style below, and each use is guarded by its own successful read.
    if (record.getValueByName("color", text)) setColorText(text);
    float width = 0;
    if (record.getValueByName("width", width)) pen_.setWidthF(width);
    if (record.getValueByName("style", text)) setStyleName(text);
    return true;
}

void Pen::setColorText(const std::string& color) {
    pen_.setColor(stringToColor(color));
}

std::string Pen::colorText() const {
    return colorToText(pen_.color());
}

void Pen::setStyleName(const std::string& name) {
    // An unknown name gives a solid line rather than keeping the previous style.
    if (!applyPenStyleText(pen_, name, true)) pen_.setStyle(Qt::SolidLine);
}

std::string Pen::styleName() const {
    return penStyleName(pen_.style());
}

Part* Brush::clone() const {
    auto* copy = new Brush(parent(), id());
    copy->brush_ = brush_;
    return copy;
}

void Brush::paintSelf(const PaintContext&, QPainter& painter) {
    painter.setBrush(brush_);
}

bool Brush::loadSelf(const data::Record& record, Scene&) {
    std::string color;
    // The colour decides the form: with one, "style" names a fill pattern; without one, it names a
    // gradient, and anything else gives no brush.
    if (!record.getValueByName("color", color)) {
        brush_ = gradientBrush(record);
        return true;
    }
    std::string name;
    Qt::BrushStyle style = Qt::SolidPattern;
    if (record.getValueByName("style", name) && !brushStyleByName(name, style)) {
        // Set again so that the result does not depend on what a failed lookup left in style.
        style = Qt::SolidPattern;
    }
    brush_ = QBrush(stringToColor(color), style);
    return true;
}

void Brush::setColorText(const std::string& color) {
    // Changes the colour alone: a brush loaded as no brush still fills nothing until a style is
    // set.
    brush_.setColor(stringToColor(color));
}

std::string Brush::colorText() const {
    return colorToText(brush_.color());
}

void Brush::setStyleName(const std::string& name) {
    // Starts from no brush, where loadSelf starts from a solid fill, and the lookup's result is
    // not checked.
    Qt::BrushStyle style = Qt::NoBrush;
    brushStyleByName(name, style);
    brush_.setStyle(style);
}

std::string Brush::styleName() const {
    return brushStyleName(brush_.style());
}

Part* Font::clone() const {
    auto* copy = new Font(parent(), id());
    copy->font_ = font_;
    return copy;
}

void Font::paintSelf(const PaintContext&, QPainter& painter) {
    painter.setFont(font_);
}

bool Font::loadSelf(const data::Record& record, Scene&) {
    // Reads into the existing font_, and the part counts as loaded whatever the record holds.
    recordToFont(record, font_);
    return true;
}

}  // namespace kiv::gui::UiKx
