/*
 * Lays out and paints a circular scale, doing the work lazily. StatusRegen marks the outline used
 * for bounds and polygon selection as stale, and dirty_ does the same for the ticks, numbers and
 * warning band that onDraw rebuilds. A successful write to one of the scale's own properties sets
 * both flags. After a layout the covered area is measured, and the drawing goes through a picture
 * that is discarded when the layout or the band's brush changes. Angles are in degrees, and
 * inverse_ swaps the end of the arc at which counting starts.
 */
#include "libpxlent/entities/circlescaleline.h"

#include <QBrush>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "kx/entity/gripset.h"
#include "kx/value/variable.h"
#include "kx/view/viewdrawable.h"
#include "libpxlent/entities/propertytable.h"
#include "libpxlent/entities/scalemath.h"
#include "libpxlent/entities/shapesupport.h"

namespace kx {
namespace {

// Must follow the angle convention of QPainterPath::arcTo, because the band paths mix these points
// with arcs at the same angles.
QPointF polar(double length, double degrees) {
    return fromPolar(length, degrees).p2();
}

QRectF circleRect(double r) {
    return QRectF(-r, -r, 2 * r, 2 * r);
}

QFont defaultNumFont() {
    QFont font;
    font.setPixelSize(12);
    return font;
}

}  // namespace

DbCircleScaleLine::DbCircleScaleLine(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container),
      numFont_(defaultNumFont()),
      warningBrush_(QBrush(QColor(255, 0, 0, 255)), this) {
    // Together with dirty_, which starts true, this makes the first bounds query or paint build
    // what it needs.
    setStatus(StatusRegen, true);
    setShowBaseGripPoint(true);
}

DbCircleScaleLine::~DbCircleScaleLine() = default;

DbCircleScaleLine& DbCircleScaleLine::operator=(const DbCircleScaleLine& other) {
    if (this == &other) return *this;
    shape::copyEcsPart(*this, other);
    properties().copy(*this, other);
    // Ties the brush to this entity after the table copy, as the constructor does.
    warningBrush_.brush().setObject(this);
    // The layout is copied along with its flag, so a source already laid out spares this object
    // the work; the picture is not copied.
    dirty_ = other.dirty_;
    warningPolygon_ = other.warningPolygon_;
    majorLines_ = other.majorLines_;
    minorLines_ = other.minorLines_;
    labels_ = other.labels_;
    outline_ = other.outline_;
    picture_.clear();
    pictureArea_ = QRectF();
    setStatus(StatusRegen, other.status(StatusRegen));
    regen();
    return *this;
}

const PropertyTable<DbCircleScaleLine>& DbCircleScaleLine::properties() {
    using Self = DbCircleScaleLine;
    using Table = PropertyTable<Self>;
    static const Table table(
        {
            Table::member<&Self::minValue_>("minValue", R"(type="real" category=3)"),
            Table::member<&Self::maxValue_>("maxValue", R"(type="real" category=3)"),
            Table::member<&Self::radius_>("radius", R"(type="real" category=3)"),
            Table::member<&Self::precision_>("precision", R"(type="int" category=3)"),
            Table::member<&Self::scaleMajor_>("scaleMajor", R"(type="int" category=3)"),
            Table::member<&Self::scaleMinor_>("scaleMinor", R"(type="int" category=3)"),
            Table::member<&Self::startAngle_>("startAngle", R"(type="real" category=3)"),
            Table::member<&Self::spanAngle_>("spanAngle", R"(type="real" category=3)"),
            Table::member<&Self::inverse_>("inverse", R"(type="bool" category=3)"),
            Table::member<&Self::tickPosition_>("tickPosition",
                                                R"(type="int" category=3 enum="align")"),
            Table::member<&Self::numPosition_>("numPosition",
                                               R"(type="int" category=3 enum="align")"),
            Table::member<&Self::margin_>("margin", R"(type="real" category=3)"),
            Table::member<&Self::lineColor_>("lineColor", R"(type="color" category=3)"),
            Table::member<&Self::numColor_>("numColor", R"(type="color" category=3)"),
            Table::member<&Self::numFont_>("numFont", R"(type="font" category=3)"),
            Table::member<&Self::majorTickLength_>("majorTickLength", R"(type="int" category=3)"),
            Table::member<&Self::minorTickLength_>("minorTickLength", R"(type="int" category=3)"),
            Table::member<&Self::majorLineWidth_>("majorLineWidth", R"(type="real" category=3)"),
            Table::member<&Self::majorTickWidth_>("majorTickWidth", R"(type="real" category=3)"),
            Table::member<&Self::minorTickWidth_>("minorTickWidth", R"(type="real" category=3)"),
            Table::member<&Self::warningStartValue_>("warningStartValue",
                                                     R"(type="real" category=3)")
                .writtenBy([](Self& owner, const Variable& value) {
                    return owner.storeWarningValue(owner.warningStartValue_, value);
                }),
            Table::member<&Self::warningEndValue_>("warningEndValue", R"(type="real" category=3)")
                .writtenBy([](Self& owner, const Variable& value) {
                    return owner.storeWarningValue(owner.warningEndValue_, value);
                }),
            Table::brush<&Self::warningBrush_>("warningBrush", R"(type="brush" category=3)"),
        },
        "radius,minValue,maxValue,precision,unit,scaleMinor,scaleMajor,startAngle,spanAngle,"
        "inverse,majorTickLength,minorTickLength,majorTickWidth,minorTickWidth,tickPosition,"
        "majorLineWidth,lineColor,numPosition,numColor,numFont,margin,warningStartValue,"
        "warningEndValue,warningBrush",
        R"(define{enums{align{t="int" {k="INNER" v="0"} {k="OUTSIDE" v="1"}}}} )");
    return table;
}

const char* DbCircleScaleLine::definitionText() {
    return properties().definitionText();
}

// ---- properties

bool DbCircleScaleLine::storeWarningValue(double& target, const Variable& value) const {
    // A warning value outside the scale's range is refused.
    double read = 0;
    // Both ends are allowed. The check uses the range as it stands now, so a wider range must be
    // written first: with 0 to 100 in place, 120 is refused until maxValue is raised.
    if (!value.get(read) || read < minValue_ || read > maxValue_) return false;
    target = read;
    return true;
}

RESULT DbCircleScaleLine::onSet(const std::string& name, const Variable& value,
                                PropertyWriteReason reason) {
    const RESULT result = DbECSEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    const RESULT stored = properties().set(*this, name, value);
    // A refused write leaves the caches valid. Properties taken by the base class have already
    // returned above and do not mark the layout either.
    if (stored != RES_SUCCESS) return stored;
    dirty_ = true;
    setStatus(StatusRegen, true);
    regen();
    return RES_SUCCESS;
}

RESULT DbCircleScaleLine::onGet(const std::string& name, Variable& value,
                                PropertyReadReason reason) const {
    const RESULT result = DbECSEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().get(*this, name, value, reason);
}

// ---- shape

QPolygonF DbCircleScaleLine::scaleArea(double a, double b, double r, double w) const {
    // The second edge lies on the tick side: r 100 and w 10 give a band from 100 to 90 with inner
    // ticks, or from 100 to 110 with outside ones.
    const double e = ticksOutside() ? r + w : r - w;
    QPainterPath path;
    path.moveTo(polar(r, a));
    path.arcTo(circleRect(r), a, b);
    path.lineTo(polar(e, a + b));
    // The return arc runs backwards by -b, so the two arcs and the closing line enclose a ring
    // segment.
    path.arcTo(circleRect(e), a + b, -b);
    path.closeSubpath();
    return path.toFillPolygon(QTransform());
}

// Const because the const bounds query calls it; outline_ is mutable for that reason. inverse_
// plays no part, since counting from the other end covers the same arc.
void DbCircleScaleLine::updateEntity() const {
    const double a = startAngle_;
    const double b = spanAngle_;
    // Out along the outer arc of the band, back along its inner arc.
    const double first = ticksOutside() ? radius_ + majorTickLength_ : radius_;
    const double second = ticksOutside() ? radius_ : radius_ - majorTickLength_;
    QPainterPath path;
    path.moveTo(polar(first, a));
    path.arcTo(circleRect(first), a, b);
    path.lineTo(polar(second, a + b));
    path.arcTo(circleRect(second), a + b, -b);
    outline_ = path;
    setStatus(StatusRegen, false);
}

bool DbCircleScaleLine::onGetBoundRect(QRectF& rect) const {
    if (status(StatusRegen)) updateEntity();
    rect = outline_.boundingRect();
    return true;
}

// Builds the band afresh, so it does not depend on StatusRegen. The whole band counts, also
// between the ticks, and tolerance and fill are ignored.
bool DbCircleScaleLine::onHintTest(View&, const QPointF& point, double, bool) {
    return scaleArea(startAngle_, spanAngle_, radius_, majorTickLength_)
        .containsPoint(point, Qt::WindingFill);
}

bool DbCircleScaleLine::onSelectByPolygon(View&, const QPolygonF& polygon) {
    if (status(StatusRegen)) updateEntity();
    return intersects(outline_, polygon);
}

int DbCircleScaleLine::onGetGripPoints(IGripSet& grip) {
    // Only the brush is offered for grips; the scale adds no points of its own and so returns 0.
    grip.append(warningBrush_, "warningBrush", L"warningBrush");
    return 0;
}

// ---- layout

void DbCircleScaleLine::updateScaleLines(QPainter& painter) {
    majorLines_.clear();
    minorLines_.clear();
    labels_.clear();

    const int64_t major = scale::limitCount(scaleMajor_);
    const int64_t minor = scale::limitCount(scaleMinor_);
    // A minor width of zero turns the minor ticks off here, and then each remaining tick is a
    // major one with a number.
    const bool minorOn = minor > 0 && minorTickWidth_ > 0;
    const int64_t ticks = minorOn ? scale::tickCount(minor, major) : major;
    if (ticks < 0) return;

    double first = startAngle_;
    double span = spanAngle_;
    if (inverse_) {
        // Counting starts at the far end and runs back: start 300 and span 300 become first 600
        // and span -300, so it ends at 300.
        first = startAngle_ + spanAngle_;
        span = -spanAngle_;
    }
    const double step = scale::stepOf(span, ticks);

    const double r = radius_;
    const double m = static_cast<double>(margin_);
    double majorEnd = r - majorTickLength_;
    double minorEnd = r - minorTickLength_;
    // The margin is added beyond the tick ends when numbers and ticks share a side. With radius
    // 100, ticks of 10 and margin 12, numbers sit at 112 or 78 for inner ticks, and at 122 or 88
    // for outside ones.
    double numberRadius = numPosition_ == Outside ? r + m : r - majorTickLength_ - m;
    if (ticksOutside()) {
        majorEnd = r + majorTickLength_;
        minorEnd = r + minorTickLength_;
        numberRadius = numPosition_ == Outside ? r + majorTickLength_ + m : r - m;
    }

    // The font set for measuring must not leak into the caller's painting, hence the save and
    // restore.
    painter.save();
    painter.setFont(numFont_);
    const QFontMetricsF metrics(painter.font());
    // The end is inclusive: ten divisions need eleven ticks.
    for (int64_t k = 0; k <= ticks; ++k) {
        const double angle = first + step * static_cast<double>(k);
        const bool isMajor = !minorOn || scale::isMajorTick(k, minor);
        const QLineF tick(polar(r, angle), polar(isMajor ? majorEnd : minorEnd, angle));
        if (!isMajor) {
            minorLines_.append(tick);
            continue;
        }
        majorLines_.append(tick);
        // Index of the major division: with 10 minor steps to a major one, tick 30 is number 3.
        const int64_t number = minorOn ? k / minor : k;
        Label label;
        label.centre = polar(numberRadius, angle);
        label.text = scale::numberText(scale::divisionValue(minValue_, maxValue_, major, number),
                                       precision_);
        label.rect = metrics.boundingRect(label.text);
        label.rect.moveCenter(label.centre);
        labels_.append(label);
    }
    painter.restore();
}

void DbCircleScaleLine::updateWarningPolygon() {
    // Cleared before the test, so that a band that no longer applies disappears. A range or band
    // narrower than 0.01, or a reversed one, gives none, which also keeps the divisions below away
    // from zero.
    warningPolygon_.clear();
    const double range = maxValue_ - minValue_;
    if (range < 0.01 || warningEndValue_ - warningStartValue_ < 0.01) return;
    // With the defaults, values 90 to 100 of a 0 to 100 scale over 300 degrees give s 270 and t
    // 30; inverted, the band starts at 600 - 270 = 330 and runs 30 degrees back to 300.
    const double s = (warningStartValue_ - minValue_) / range * spanAngle_;
    const double t = (warningEndValue_ - warningStartValue_) / range * spanAngle_;
    if (inverse_) {
        warningPolygon_ = scaleArea(startAngle_ + spanAngle_ - s, -t, radius_, minorTickLength_);
    } else {
        warningPolygon_ = scaleArea(startAngle_ + s, t, radius_, minorTickLength_);
    }
}

// ---- painting

void DbCircleScaleLine::onDraw(View&, QPainter& painter) {
    if (dirty_) {
        updateEntity();
        updateScaleLines(painter);
        updateWarningPolygon();
        dirty_ = false;
        picture_.clear();
        // Measured last, as covered() reads the lines, labels and polygon just built.
        pictureArea_ = covered();
    }
    // The scale changes only with its properties: on a raster device it is kept as a picture.
    const QBrush& band = warningBrush_;
    // Grips edit the band's gradient past the properties.
    if (!(band == pictureBrush_)) {
        // The layout does not depend on the brush, so only the picture is dropped.
        picture_.clear();
        pictureBrush_ = band;
    }
    picture_.drawWhereUsable(painter, pictureArea_, [this](QPainter& scale) { drawAll(scale); });
}

void DbCircleScaleLine::drawAll(QPainter& painter) const {
    // The band goes first so that ticks and numbers stay visible on top of it.
    if (std::abs(maxValue_ - minValue_) >= 0.01 &&
        std::abs(warningStartValue_ - warningEndValue_) >= 0.01)
        drawWarning(painter);
    drawScale(painter);
    drawScaleNum(painter);
}

QRectF DbCircleScaleLine::covered() const {
    // The arc line's square, the band and the ticks, widened by the widest pen, and each
    // number's box, widened by its font.
    const double r = radius_ + std::max(majorTickLength_, minorTickLength_);
    // The longer tick is added whichever side the ticks are on, so the square reaches 110 each way
    // with the defaults.
    QRectF area(-r, -r, 2 * r, 2 * r);
    area |= warningPolygon_.boundingRect();
    // At least 1, because Qt draws a pen of width 0 one pixel wide.
    const double pen = std::max({majorTickWidth_, minorTickWidth_, majorLineWidth_, 1.0});
    for (const QVector<QLineF>* lines : {&majorLines_, &minorLines_}) {
        // A tick can run left or up, which gives a negative width or height until normalized()
        // turns the rectangle round.
        for (const QLineF& line : *lines) area |= QRectF(line.p1(), line.p2()).normalized();
    }
    area.adjust(-pen, -pen, pen, pen);
    const QFontMetricsF metrics(numFont_.font());
    for (const Label& label : labels_) {
        const double w = std::max(label.rect.width(), metrics.horizontalAdvance(label.text));
        // One maximum glyph width is added on each side and the box is two line heights tall,
        // leaving room for glyphs that reach past their measured box.
        area |= QRectF(label.rect.center().x() - w / 2 - metrics.maxWidth(),
                       label.rect.center().y() - metrics.height(), w + 2 * metrics.maxWidth(),
                       2 * metrics.height());
    }
    return area;
}

void DbCircleScaleLine::drawWarning(QPainter& painter) const {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(static_cast<const QBrush&>(warningBrush_));
    painter.drawPolygon(warningPolygon_, Qt::WindingFill);
    painter.restore();
}

void DbCircleScaleLine::drawScale(QPainter& painter) const {
    painter.save();
    QPen pen(static_cast<const QColor&>(lineColor_));
    pen.setCapStyle(Qt::RoundCap);
    pen.setWidthF(majorTickWidth_);
    painter.setPen(pen);
    painter.drawLines(majorLines_);
    if (scaleMinor_ > 0) {
        pen.setWidthF(minorTickWidth_);
        painter.setPen(pen);
        painter.drawLines(minorLines_);
    }
    // Zero, the default, means no arc line; handed to the pen, it would give a one-pixel line
    // instead.
    if (majorLineWidth_ > 0) {
        pen.setWidthF(majorLineWidth_);
        painter.setPen(pen);
        const double r = radius_;
        const QRect square(scale::truncated(-r), scale::truncated(-r), scale::truncated(2 * r),
                           scale::truncated(2 * r));
        const double start = inverse_ ? startAngle_ + spanAngle_ : startAngle_;
        const double span = inverse_ ? -spanAngle_ : spanAngle_;
        // drawArc takes sixteenths of a degree, so a start of 600 and a span of -300 become 9600
        // and -4800.
        painter.drawArc(square, scale::truncated(start * 16), scale::truncated(span * 16));
    }
    painter.restore();
}

void DbCircleScaleLine::drawScaleNum(QPainter& painter) const {
    painter.save();
    painter.setPen(static_cast<const QColor&>(numColor_));
    painter.setFont(numFont_);
    for (const Label& label : labels_) painter.drawText(label.rect, Qt::AlignCenter, label.text);
    painter.restore();
}

}  // namespace kx
