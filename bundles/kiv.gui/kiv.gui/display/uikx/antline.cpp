/*
 * Draws a polyline with a dashed pen and moves the dashes by shifting the pen's dash offset. A
 * record sets the shape, the motion and the pen, either at load or later through update; single
 * properties go through setValue and value. Each step changes only the offset kept in the pen, and
 * the next paint shows it. Colour, width, style and animation phase therefore all live in the one
 * pen.
 */
#include "kiv.gui/display/uikx/antline.h"

#include <QPainter>

#include "kiv.gui/display/uikx/recordvalues.h"
#include "kiv.gui/display/uikx/styles.h"
#include "kiv.gui/widget/conversions.h"
#include "kiv/data/record.h"
#include "kiv/support/format.h"

namespace kiv::gui::UiKx {

namespace {

// The style as the "style" property reads it: a name, else the dash pattern ("%.2f" each).
std::string styleText(const QPen& pen) {
    // Covers the built-in styles from solid to dash-dot-dot. A custom dash pattern lies outside
    // this range and is written out below as numbers.
    if (pen.style() >= Qt::SolidLine && pen.style() <= Qt::DashDotDotLine) {
        return penStyleName(pen.style());
    }
    if (pen.style() == Qt::NoPen) return "";
    std::string text;
    // A pattern of 4 and 2 becomes "4.00 2.00".
    for (const qreal dash : pen.dashPattern()) {
        if (!text.empty()) text += ' ';
        text += formatString("%.2f", dash);
    }
    return text;
}

}  // namespace

Antline::Antline(Part* parent, const std::string& id)
    : Polyline(parent, id), pen_(QColor(Qt::black), 1, Qt::DashLine) {}

Part* Antline::clone() const {
    // The copy keeps the parent and id of the original. A field added to this class must be copied
    // here too, or clones fall back to its default.
    auto* copy = new Antline(parent(), id());
    copyShapeTo(*copy);
    copy->opposite_ = opposite_;
    copy->interval_ = interval_;
    copy->speed_ = speed_;
    // The pen carries its dash offset, so the copy starts at the same phase.
    copy->pen_ = pen_;
    return copy;
}

void Antline::paintSelf(const PaintContext&, QPainter& painter) {
    if (points_.isEmpty()) return;
    painter.setPen(pen_);
    drawShape(painter);
}

void Antline::readMotion(const data::Record& record) {
    record.getValueByName("interval", interval_);
    record.getValueByName("opposite", opposite_);
    // The negated test also catches NaN. Zero, negative and NaN speeds become 1, while an absent
    // speed leaves the current one alone.
    if (record.getValueByName("speed", speed_) && !(speed_ > 0)) speed_ = 1;
}

bool Antline::loadSelf(const data::Record& record, Scene& scene) {
    if (!Polyline::loadSelf(record, scene)) return false;
    readMotion(record);
    const data::Record& style = record.const_at("style");
    if (style.isValid()) applyPenRecord(style);
    return true;
}

void Antline::applyPenRecord(const data::Record& record) {
    std::string text;
    if (record.getValueByName("color", text)) pen_.setColor(stringToColor(text));
    float width = 0;
    if (record.getValueByName("width", width)) pen_.setWidthF(width);
    if (record.getValueByName("style", text)) applyPenStyleText(pen_, text, false);
}

bool Antline::update(const data::Record& record) {
    // Read into a local first, so a record without usable points keeps the current line.
    QPolygonF points;
    if (readPoints(record, points)) points_ = points;
    record.getValueByName("closed", closed_);
    readMotion(record);
    const data::Record& style = record.const_at("style");
    if (style.isValid()) {
        std::string text;
        if (style.getValueByName("color", text)) pen_.setColor(stringToColor(text));
        float width = 0;
        if (style.getValueByName("width", width)) pen_.setWidthF(width);
        if (style.getValueByName("style", text)) {
            Qt::PenStyle named = Qt::NoPen;
            penStyleByName(text, false, named);
            pen_.setStyle(named);
        }
    }
    return true;
}

bool Antline::setValue(const std::string& name, const data::Record& in) {
    if (name == "opposite") return in.getValueByName("", opposite_);
    if (name == "speed") return in.getValueByName("", speed_);
    if (name == "style") {
        data::Record style;
        if (!in.getValueByName("", style)) return false;
        applyPenRecord(style);
        return true;
    }
    return false;
}

bool Antline::value(const std::string& name, data::Record& out) const {
    if (name == "opposite") {
        out.setValueByName("", opposite_);
        return true;
    }
    if (name == "speed") {
        out.setValueByName("", speed_);
        return true;
    }
    if (name == "style") {
        data::Record style;
        const QColor color = pen_.color();
        // Written as red, green, blue, alpha: opaque black reads "0,0,0,255".
        style.setValueByName("color", formatString("%d,%d,%d,%d", color.red(), color.green(),
                                                   color.blue(), color.alpha()));
        style.setValueByName("width", static_cast<float>(pen_.widthF()));
        style.setValueByName("style", styleText(pen_));
        out.setValueByName("", style);
        return true;
    }
    return false;
}

bool Antline::step() {
    // The interval acts here only as a switch: zero or less stops the motion, and a larger value
    // does not change the pace.
    if (interval_ <= 0) return false;
    // A falling offset moves the dashes towards the end of the line, a rising one back to its
    // start. At speed 1, an offset of 0 becomes -1, or 1 when opposite_ is set.
    qreal offset = pen_.dashOffset() + (opposite_ ? speed_ : -speed_);
    // Starting again from 0 keeps the offset bounded however long the animation runs.
    if (offset > kOffsetLimit || offset < -kOffsetLimit) offset = 0;
    pen_.setDashOffset(offset);
    return true;
}

}  // namespace kiv::gui::UiKx
