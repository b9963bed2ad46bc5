#include "libpxlent/entities/scaleline.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "kx/value/variable.h"
#include "libpxlent/entities/propertymember.h"
#include "libpxlent/entities/scalemath.h"
#include "libpxlent/entities/shapesupport.h"

// The definition text of a ruler, with the tick-side enumeration and the warning width type.
#define KX_SCALELINE_DEFINITION(ENUM, FIRST, SECOND, WARNING_TYPE)                       \
    "{define{enums{" ENUM "{t=\"int\" {k=\"" FIRST "\" v=\"0\"} {k=\"" SECOND            \
    "\" v=\"1\"}}}} "                                                                    \
    "interface{properties{"                                                              \
    "minValue{type=\"real\" category=3} "                                                \
    "maxValue{type=\"real\" category=3} "                                                \
    "tickPosition{type=\"int\" category=3 enum=\"" ENUM                                  \
    "\"} "                                                                               \
    "precision{type=\"int\" category=3} "                                                \
    "scaleMajor{type=\"int\" category=3} "                                               \
    "scaleMinor{type=\"int\" category=3} "                                               \
    "tickLength{type=\"int\" category=3} "                                               \
    "majorLineWidth{type=\"real\" category=3} "                                          \
    "majorTickWidth{type=\"real\" category=3} "                                          \
    "minorTickWidth{type=\"real\" category=3} "                                          \
    "lineColor{type=\"color\" category=3} "                                              \
    "showLabel{type=\"bool\" category=3} "                                               \
    "labelColor{type=\"color\" category=3} "                                             \
    "unit{type=\"string\" category=3} "                                                  \
    "warning1StartValue{type=\"real\" category=3} "                                      \
    "warning1EndValue{type=\"real\" category=3} "                                        \
    "warning1Color{type=\"color\" category=3} "                                          \
    "warningWidth{type=\"" WARNING_TYPE                                                  \
    "\" category=3} "                                                                    \
    "font{type=\"font\" category=3} "                                                    \
    "length{type=\"real\" access=1 category=3} "                                         \
    "order=\"minValue,maxValue,tickPosition,precision,scaleMinor,scaleMajor,tickLength," \
    "majorLineWidth,majorTickWidth,minorTickWidth,lineColor,showLabel,labelColor,unit,"  \
    "warning1StartValue,warning1EndValue,warning1Color,warningWidth,font,length\"}}}"

namespace kx {
namespace {

// Division i of count divisions of an extent.
double fraction(double extent, int64_t i, int64_t count) {
    return extent / static_cast<double>(count) * static_cast<double>(i);
}

QFont defaultLabelFont() {
    QFont font;
    font.setPixelSize(11);
    return font;
}

}  // namespace

// ---- shared part

DbScaleLine::DbScaleLine(ClassDefine* classDefine, IObjectContainer* container, const QRectF& frame)
    : DbECSEntity(classDefine, container), frame_(frame), font_(defaultLabelFont()) {
    setShowBaseGripPoint(true);
}

DbScaleLine::~DbScaleLine() = default;

void DbScaleLine::assign(const DbScaleLine& other) {
    if (this == &other) return;
    shape::copyEcsPart(*this, other);
    frame_ = other.frame_;
    tickPosition_ = other.tickPosition_;
    minValue_ = other.minValue_;
    maxValue_ = other.maxValue_;
    precision_ = other.precision_;
    scaleMajor_ = other.scaleMajor_;
    scaleMinor_ = other.scaleMinor_;
    tickLength_ = other.tickLength_;
    majorTickWidth_ = other.majorTickWidth_;
    minorTickWidth_ = other.minorTickWidth_;
    majorLineWidth_ = other.majorLineWidth_;
    lineColor_ = other.lineColor_;
    labelColor_ = other.labelColor_;
    font_ = other.font_;
    showLabel_ = other.showLabel_;
    unit_ = other.unit_;
    warning1StartValue_ = other.warning1StartValue_;
    warning1EndValue_ = other.warning1EndValue_;
    warning1Color_ = other.warning1Color_;
    warningWidth_ = other.warningWidth_;
    warningLine_ = other.warningLine_;
    dirty_ = other.dirty_;
    regen();
}

PropertyMember DbScaleLine::member(const std::string& name) {
    if (name == "minValue") return PropertyMember(minValue_);
    if (name == "maxValue") return PropertyMember(maxValue_);
    if (name == "tickPosition") return PropertyMember(tickPosition_);
    if (name == "precision") return PropertyMember(precision_);
    if (name == "scaleMajor") return PropertyMember(scaleMajor_);
    if (name == "scaleMinor") return PropertyMember(scaleMinor_);
    if (name == "tickLength") return PropertyMember(tickLength_);
    if (name == "majorLineWidth") return PropertyMember(majorLineWidth_);
    if (name == "majorTickWidth") return PropertyMember(majorTickWidth_);
    if (name == "minorTickWidth") return PropertyMember(minorTickWidth_);
    if (name == "lineColor") return PropertyMember(lineColor_);
    if (name == "showLabel") return PropertyMember(showLabel_);
    if (name == "labelColor") return PropertyMember(labelColor_);
    if (name == "unit") return PropertyMember(unit_);
    if (name == "warning1StartValue") return PropertyMember(warning1StartValue_);
    if (name == "warning1EndValue") return PropertyMember(warning1EndValue_);
    if (name == "warning1Color") return PropertyMember(warning1Color_);
    if (name == "warningWidth") return PropertyMember(warningWidth_);
    if (name == "font") return PropertyMember(font_);
    return {};
}

RESULT DbScaleLine::onSet(const std::string& name, const Variable& value,
                          PropertyWriteReason reason) {
    const RESULT result = DbECSEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    dirty_ = true;
    const PropertyMember target = member(name);
    if (!target.isValid()) return RES_UNDEFINE_PROPERTY;
    return target.store(value) ? RES_SUCCESS : RES_ERROR;
}

RESULT DbScaleLine::onGet(const std::string& name, Variable& value,
                          PropertyReadReason reason) const {
    const RESULT result = DbECSEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    if (name == "length") {
        value.set(length());
        return RES_SUCCESS;
    }
    const PropertyMember source = const_cast<DbScaleLine*>(this)->member(name);
    if (!source.isValid()) return RES_UNDEFINE_PROPERTY;
    source.load(value);
    return RES_SUCCESS;
}

bool DbScaleLine::onGetBoundRect(QRectF& rect) const {
    rect = QRectF(-frame_.width() / 2, -frame_.height() / 2, frame_.width(), frame_.height());
    return true;
}

bool DbScaleLine::onHintTest(View&, const QPointF& point, double, bool) {
    QRectF rect;
    onGetBoundRect(rect);
    return rect.contains(point);
}

bool DbScaleLine::onSelectByPolygon(View&, const QPolygonF& polygon) {
    QRectF rect;
    onGetBoundRect(rect);
    return intersects(rect, polygon);
}

void DbScaleLine::onDraw(View&, QPainter& painter) {
    if (dirty_) {
        warningLine_ = computeWarningLine();
        dirty_ = false;
    }
    painter.save();
    drawRuler(painter);
    painter.restore();
}

void DbScaleLine::drawRuler(QPainter& painter) const {
    int64_t ticks = 0;
    bool minorOn = false;
    if (!tickLayout(ticks, minorOn)) return;

    if (majorLineWidth_ >= 0.01) {
        QPen pen(static_cast<const QColor&>(lineColor_), majorLineWidth_);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(baseLine());
    }
    for (int64_t i = 0; i <= ticks; ++i) {
        const bool minor = isMinorTick(i, minorOn);
        painter.setPen(tickPen(minor));
        painter.drawLine(tickLine(i, ticks, minor));
    }
    if (warningWidth_ >= 0.01) {
        painter.setPen(QPen(QBrush(static_cast<const QColor&>(warning1Color_)), warningWidth_));
        painter.drawLine(warningLine_);
    }
    if (!showLabel_) return;

    painter.setPen(static_cast<const QColor&>(labelColor_));
    painter.setFont(font_);
    const QFontMetricsF metrics(painter.font());
    const int64_t major = scale::limitCount(scaleMajor_);
    for (int64_t j = 0; j <= major; ++j) {
        const QString text = labelText(j);
        painter.drawText(labelStart(j, major, metrics.horizontalAdvance(text), metrics.height()),
                         text);
    }
}

bool DbScaleLine::tickLayout(int64_t& ticks, bool& minorOn) const {
    if (scaleMajor_ < 1 || std::abs(maxValue_ - minValue_) < 0.0001) return false;
    const int64_t major = scale::limitCount(scaleMajor_);
    const int64_t minor = scale::limitCount(scaleMinor_);
    minorOn = minorTickWidth_ >= 0.01 && minor != 0;
    ticks = minorOn && minor > 0 ? scale::tickCount(minor, major) : major;
    return true;
}

bool DbScaleLine::isMinorTick(int64_t i, bool minorOn) const {
    return minorOn && !scale::isMajorTick(i, scale::limitCount(scaleMinor_));
}

QString DbScaleLine::labelText(int64_t j) const {
    const int64_t major = scale::limitCount(scaleMajor_);
    return scale::numberText(scale::divisionValue(minValue_, maxValue_, major, j), precision_) +
           QString::fromUtf8(unit_.data(), static_cast<int>(unit_.size()));
}

QPen DbScaleLine::tickPen(bool minor) const {
    QPen pen(static_cast<const QColor&>(lineColor_));
    pen.setCapStyle(Qt::RoundCap);
    pen.setWidthF(minor ? minorTickWidth_ : std::max(majorTickWidth_, 0.01));
    return pen;
}

double DbScaleLine::along(double value, int length) const {
    const double range = maxValue_ - minValue_;
    if (range == 0) return 0;
    return (value - minValue_) * length / range;
}

// ---- horizontal

DbHScaleLine::DbHScaleLine(ClassDefine* classDefine, IObjectContainer* container)
    : DbScaleLine(classDefine, container, QRectF(0, 0, 200, 50)) {}

DbHScaleLine::~DbHScaleLine() = default;

DbHScaleLine& DbHScaleLine::operator=(const DbHScaleLine& other) {
    assign(other);
    return *this;
}

const char* DbHScaleLine::definitionText() {
    return KX_SCALELINE_DEFINITION("align_v", "TOP", "BOTTOM", "real");
}

double DbHScaleLine::length() const {
    return frame_.width();
}

QLineF DbHScaleLine::computeWarningLine() const {
    const int w = scale::truncated(frame_.width());
    const int h = scale::truncated(frame_.height());
    const double t = static_cast<double>(tickLength_);
    const double y = farSide() ? h / 2 - t - 3 - warningWidth_ / 2 : t - h / 2 + 3;
    return QLineF(along(warning1StartValue_, w) - w / 2, y, along(warning1EndValue_, w) - w / 2, y);
}

QLineF DbHScaleLine::baseLine() const {
    const double w = frame_.width();
    const double e = farSide() ? frame_.height() / 2 : -frame_.height() / 2;
    return QLineF(-w / 2, e, w / 2, e);
}

QLineF DbHScaleLine::tickLine(int64_t i, int64_t count, bool minor) const {
    const double w = frame_.width();
    const double h = frame_.height();
    const double t = static_cast<double>(tickLength_);
    // The integer half of the tick length.
    const double half = static_cast<double>(tickLength_ / 2);
    const double y0 = farSide() ? h / 2 - t : -h / 2;
    const double x = fraction(w, i, count) - w / 2;
    if (!minor) return QLineF(x, y0, x, y0 + t);
    return farSide() ? QLineF(x, y0 + half, x, y0 + t) : QLineF(x, y0, x, y0 + half);
}

QPointF DbHScaleLine::labelStart(int64_t j, int64_t count, double tw, double th) const {
    const double w = frame_.width();
    const double h = frame_.height();
    const double t = static_cast<double>(tickLength_);
    const double W = warningWidth_;
    const double x = fraction(w, j, count) - tw / 2 - w / 2;
    if (farSide()) return QPointF(x, (h / 2 - t) - 2 - W - 2 - th / 4);
    return QPointF(x, W + (-h / 2 + 2 + t) + 2 + 3 * th / 4);
}

// ---- vertical

DbVScaleLine::DbVScaleLine(ClassDefine* classDefine, IObjectContainer* container)
    : DbScaleLine(classDefine, container, QRectF(0, 0, 50, 200)) {}

DbVScaleLine::~DbVScaleLine() = default;

DbVScaleLine& DbVScaleLine::operator=(const DbVScaleLine& other) {
    assign(other);
    return *this;
}

const char* DbVScaleLine::definitionText() {
    return KX_SCALELINE_DEFINITION("align_h", "LEFT", "RIGHT", "int");
}

#undef KX_SCALELINE_DEFINITION

double DbVScaleLine::length() const {
    return frame_.height();
}

QLineF DbVScaleLine::computeWarningLine() const {
    const int w = scale::truncated(frame_.width());
    const int h = scale::truncated(frame_.height());
    const double t = static_cast<double>(tickLength_);
    const double W = warningWidth_;
    const double x = farSide() ? w / 2 - t - 3 - W / 2 : t - w / 2 + 3 + W / 2;
    return QLineF(x, h - along(warning1StartValue_, h) - h / 2, x,
                  h - along(warning1EndValue_, h) - h / 2);
}

QLineF DbVScaleLine::baseLine() const {
    const double h = frame_.height();
    const double e = farSide() ? frame_.width() / 2 : -frame_.width() / 2;
    return QLineF(e, -h / 2, e, h / 2);
}

QLineF DbVScaleLine::tickLine(int64_t i, int64_t count, bool minor) const {
    const double w = frame_.width();
    const double h = frame_.height();
    const double t = static_cast<double>(tickLength_);
    const double x0 = farSide() ? w / 2 - t : -w / 2;
    const double y = fraction(h, i, count) - h / 2;
    if (!minor) return QLineF(x0, y, x0 + t, y);
    return farSide() ? QLineF(x0 + t / 2, y, x0 + t, y) : QLineF(x0, y, x0 + t / 2, y);
}

QPointF DbVScaleLine::labelStart(int64_t j, int64_t count, double tw, double th) const {
    const double w = frame_.width();
    const double h = frame_.height();
    const double t = static_cast<double>(tickLength_);
    const double W = warningWidth_;
    const double y = h - fraction(h, j, count) + th / 4 - h / 2;
    if (farSide()) return QPointF((w / 2 - t) - 3 - W - 3 - tw, y);
    return QPointF(W + (-w / 2 + 3) + 3 + t + 5, y);
}

}  // namespace kx
