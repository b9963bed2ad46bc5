/*
 * Draws a straight ruler and keeps the costly results between draws. A property write just marks
 * the ruler dirty; the next draw recomputes the warning line, then places the labels and finds the
 * covered area, then paints through a kept picture. That order matters, since the layout reads the
 * warning line and the painting reads the placed labels. The shared base runs this sequence and
 * the property handling, while the horizontal and vertical rulers supply the geometry through
 * virtual methods, in coordinates centred on the ruler's origin.
 */
#include "libpxlent/entities/scaleline.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "kx/value/variable.h"
#include "libpxlent/entities/propertytable.h"
#include "libpxlent/entities/scalemath.h"
#include "libpxlent/entities/shapesupport.h"

namespace kx {
namespace {

// Division i of count divisions of an extent.
double fraction(double extent, int64_t i, int64_t count) {
    // The count must not be 0; the callers get theirs from tickLayout() or a limited scaleMajor_,
    // which are at least 1 once the ruler is drawable. An extent of 200 in 100 divisions puts
    // division 25 at 50.
    return extent / static_cast<double>(count) * static_cast<double>(i);
}

// The size is in pixels rather than points, so it does not depend on the resolution of the device.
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

// Both rulers assign through here. Members that are no properties have to be copied by hand, so a
// new one needs a line of its own.
void DbScaleLine::assign(const DbScaleLine& other) {
    if (this == &other) return;
    shape::copyEcsPart(*this, other);
    // The frame is not in the property table, so properties().copy() would leave the target at its
    // old size.
    frame_ = other.frame_;
    properties().copy(*this, other);
    // The cached line and its dirty flag travel together: a clean flag is right only beside the
    // line it describes.
    warningLine_ = other.warningLine_;
    dirty_ = other.dirty_;
    // The layout and the picture are not copied. They are dropped, and the next draw of the target
    // makes its own.
    laidOut_ = false;
    picture_.clear();
    regen();
}

PropertyTable<DbScaleLine> DbScaleLine::makeProperties(const char* sideEnum, const char* nearName,
                                                       const char* farName,
                                                       const char* warningType) {
    using Table = PropertyTable<DbScaleLine>;
    // With align_v, TOP and BOTTOM this gives define{enums{align_v{t="int" {k="TOP" v="0"}
    // {k="BOTTOM" v="1"}}}}. The values 0 and 1 must match NearSide and FarSide, and tickPosition
    // refers to the enumeration by the same sideEnum name.
    const std::string head = std::string("define{enums{") + sideEnum + "{t=\"int\" {k=\"" +
                             nearName + "\" v=\"0\"} {k=\"" + farName + "\" v=\"1\"}}}} ";
    return Table(
        {
            Table::member<&DbScaleLine::minValue_>("minValue", R"(type="real" category=3)"),
            Table::member<&DbScaleLine::maxValue_>("maxValue", R"(type="real" category=3)"),
            Table::member<&DbScaleLine::tickPosition_>(
                "tickPosition", std::string(R"(type="int" category=3 enum=")") + sideEnum + '"'),
            Table::member<&DbScaleLine::precision_>("precision", R"(type="int" category=3)"),
            Table::member<&DbScaleLine::scaleMajor_>("scaleMajor", R"(type="int" category=3)"),
            Table::member<&DbScaleLine::scaleMinor_>("scaleMinor", R"(type="int" category=3)"),
            Table::member<&DbScaleLine::tickLength_>("tickLength", R"(type="int" category=3)"),
            Table::member<&DbScaleLine::majorLineWidth_>("majorLineWidth",
                                                         R"(type="real" category=3)"),
            Table::member<&DbScaleLine::majorTickWidth_>("majorTickWidth",
                                                         R"(type="real" category=3)"),
            Table::member<&DbScaleLine::minorTickWidth_>("minorTickWidth",
                                                         R"(type="real" category=3)"),
            Table::member<&DbScaleLine::lineColor_>("lineColor", R"(type="color" category=3)"),
            Table::member<&DbScaleLine::showLabel_>("showLabel", R"(type="bool" category=3)"),
            Table::member<&DbScaleLine::labelColor_>("labelColor", R"(type="color" category=3)"),
            Table::member<&DbScaleLine::unit_>("unit", R"(type="string" category=3)"),
            Table::member<&DbScaleLine::warning1StartValue_>("warning1StartValue",
                                                             R"(type="real" category=3)"),
            Table::member<&DbScaleLine::warning1EndValue_>("warning1EndValue",
                                                           R"(type="real" category=3)"),
            Table::member<&DbScaleLine::warning1Color_>("warning1Color",
                                                        R"(type="color" category=3)"),
            Table::member<&DbScaleLine::warningWidth_>(
                "warningWidth", std::string("type=\"") + warningType + "\" category=3"),
            Table::member<&DbScaleLine::font_>("font", R"(type="font" category=3)"),
            Table::computed("length", R"(type="real" access=1 category=3)",
                            [](const DbScaleLine& owner, Variable& value, PropertyReadReason) {
                                // The length is derived from the frame through the virtual
                                // length(), so one table entry gives the width of a horizontal
                                // ruler and the height of a vertical one. It has no writer.
                                value.set(owner.length());
                                return true;
                            }),
        },
        "minValue,maxValue,tickPosition,precision,scaleMinor,scaleMajor,tickLength,"
        "majorLineWidth,majorTickWidth,minorTickWidth,lineColor,showLabel,labelColor,unit,"
        "warning1StartValue,warning1EndValue,warning1Color,warningWidth,font,length",
        head);
}

RESULT DbScaleLine::onSet(const std::string& name, const Variable& value,
                          PropertyWriteReason reason) {
    // The base class gets the name first. Just a name it does not know goes on to the ruler's
    // table; its other results, errors included, are final.
    const RESULT result = DbECSEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    // Set before the value is stored, whatever the table answers. A refused write costs one
    // needless recomputation, but an accepted one cannot leave an old warning line or picture
    // behind.
    dirty_ = true;
    return properties().set(*this, name, value);
}

RESULT DbScaleLine::onGet(const std::string& name, Variable& value,
                          PropertyReadReason reason) const {
    const RESULT result = DbECSEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().get(*this, name, value, reason);
}

bool DbScaleLine::onGetBoundRect(QRectF& rect) const {
    // A frame of 200 x 50 gives a rectangle from (-100, -25) to (100, 25). Labels that stick out
    // at the ends are not part of it; covered_ is the larger area used for painting.
    rect = QRectF(-frame_.width() / 2, -frame_.height() / 2, frame_.width(), frame_.height());
    return true;
}

bool DbScaleLine::onHintTest(View&, const QPointF& point, double, bool) {
    // The whole frame counts as a hit, gaps between ticks included, and the tolerance is not used.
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
    // This has to come before the layout, because layOut() adds warningLine_ to the covered area.
    // Clearing laidOut_ passes the change on to the labels and the picture.
    if (dirty_) {
        warningLine_ = computeWarningLine();
        dirty_ = false;
        laidOut_ = false;
    }
    const QSize dpi = paintcache::deviceDpi(painter);
    // A font given in points measures differently at another resolution, so labels placed for one
    // device cannot be reused on another.
    if (!laidOut_ || dpi != layoutDpi_) {
        layoutDpi_ = dpi;
        layOut(painter);
    }
    // A ruler changes only with its properties: on a raster device it is kept as a picture.
    picture_.drawWhereUsable(painter, covered_, [this](QPainter& ruler) {
        // drawRuler() changes pen and font and does not put them back, so the state is saved
        // around it.
        ruler.save();
        drawRuler(ruler);
        ruler.restore();
    });
}

void DbScaleLine::layOut(QPainter& painter) {
    // Set before the early return below, so a degenerate ruler is not laid out again at each draw
    // until a property changes.
    laidOut_ = true;
    picture_.clear();
    labels_.clear();
    // The covered area starts as the frame and just grows from here, so it holds the frame even
    // when nothing is drawn.
    covered_ = QRectF(-frame_.width() / 2, -frame_.height() / 2, frame_.width(), frame_.height());
    int64_t ticks = 0;
    bool minorOn = false;
    if (!tickLayout(ticks, minorOn)) return;
    // The pens reach past their lines by half their width at most.
    const double pen =
        std::max({majorLineWidth_, majorTickWidth_, minorTickWidth_, warningWidth_, 1.0});
    // A horizontal or vertical line gives a rectangle without height or width. The margin on all
    // four sides gives it an area and makes room for the pen; normalized() is needed for lines
    // that run backwards, such as a vertical warning line.
    auto coverLine = [this, pen](const QLineF& line) {
        covered_ |= QRectF(line.p1(), line.p2()).normalized().adjusted(-pen, -pen, pen, pen);
    };
    coverLine(baseLine());
    // The bound is inclusive, since n divisions have n + 1 ticks. The loop has to match the one in
    // drawRuler(), or ticks could fall outside the covered area.
    for (int64_t i = 0; i <= ticks; ++i) coverLine(tickLine(i, ticks, isMinorTick(i, minorOn)));
    coverLine(warningLine_);
    if (!showLabel_) return;

    painter.save();
    painter.setFont(font_);
    // The metrics are taken from the painter's font after setFont(), not from font_, so that they
    // fit the device being painted on.
    const QFontMetricsF metrics(painter.font());
    const int64_t major = scale::limitCount(scaleMajor_);
    for (int64_t j = 0; j <= major; ++j) {
        const QString text = labelText(j);
        const double advance = metrics.horizontalAdvance(text);
        const QPointF at = labelStart(j, major, advance, metrics.height());
        // The text may reach past its advance on either side, as slanted glyphs do, so one widest
        // character is added left and right.
        covered_ |= QRectF(at.x() - metrics.maxWidth(), at.y() - metrics.ascent(),
                           advance + 2 * metrics.maxWidth(), metrics.height());
        labels_.push_back({at, text});
    }
    painter.restore();
}

void DbScaleLine::drawRuler(QPainter& painter) const {
    // The same test as in layOut() decides whether there is anything to draw, so painting and
    // layout agree on a degenerate ruler.
    int64_t ticks = 0;
    bool minorOn = false;
    if (!tickLayout(ticks, minorOn)) return;

    // Qt draws a pen of width 0 as a line one pixel wide, so a width near 0 has to skip the line
    // altogether. With the default width of 0 there is no base line.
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
        // This pen keeps Qt's default square cap, so the line reaches half its width past both
        // ends.
        painter.setPen(QPen(QBrush(static_cast<const QColor&>(warning1Color_)), warningWidth_));
        painter.drawLine(warningLine_);
    }
    if (!showLabel_) return;

    painter.setPen(static_cast<const QColor&>(labelColor_));
    painter.setFont(font_);
    // Text and position come from the last layout; nothing is measured here, so layOut() must have
    // run for the current properties.
    for (const PlacedLabel& label : labels_) painter.drawText(label.at, label.text);
}

bool DbScaleLine::tickLayout(int64_t& ticks, bool& minorOn) const {
    // A ruler needs at least one major division and a range that is not practically empty. A
    // reversed range, such as 100 to 0, passes because the absolute difference is tested.
    if (scaleMajor_ < 1 || std::abs(maxValue_ - minValue_) < 0.0001) return false;
    const int64_t major = scale::limitCount(scaleMajor_);
    const int64_t minor = scale::limitCount(scaleMinor_);
    minorOn = minorTickWidth_ >= 0.01 && minor != 0;
    // With 10 major divisions of 10 minor ones there are 100 divisions and 101 ticks. With minor
    // ticks off the count falls back to the 10 major divisions, and isMinorTick() then calls no
    // tick minor.
    ticks = minorOn && minor > 0 ? scale::tickCount(minor, major) : major;
    return true;
}

bool DbScaleLine::isMinorTick(int64_t i, bool minorOn) const {
    // With scaleMinor_ at 10, tick 20 is major and tick 25 is minor.
    return minorOn && !scale::isMajorTick(i, scale::limitCount(scaleMinor_));
}

QString DbScaleLine::labelText(int64_t j) const {
    const int64_t major = scale::limitCount(scaleMajor_);
    // For 0 to 100 in 10 divisions, label 3 reads 30 followed by the unit. The unit is held as
    // UTF-8 and appended without a space, so a wanted gap must be part of it.
    return scale::numberText(scale::divisionValue(minValue_, maxValue_, major, j), precision_) +
           QString::fromUtf8(unit_.data(), static_cast<int>(unit_.size()));
}

QPen DbScaleLine::tickPen(bool minor) const {
    QPen pen(static_cast<const QColor&>(lineColor_));
    pen.setCapStyle(Qt::RoundCap);
    // The lower limit keeps a major tick of width 0 from becoming Qt's one pixel pen. Minor ticks
    // need no limit, as tickLayout() turns them off below 0.01.
    pen.setWidthF(minor ? minorTickWidth_ : std::max(majorTickWidth_, 0.01));
    return pen;
}

// The value 90 on a scale of 0 to 100 lies at 180 along a length of 200. Nothing is clamped, so a
// value outside the range lands beyond the ends.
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

const PropertyTable<DbScaleLine>& DbHScaleLine::table() {
    // The table is built on first use and then shared by all horizontal rulers; it holds member
    // pointers, not values.
    static const PropertyTable<DbScaleLine> properties =
        makeProperties("align_v", "TOP", "BOTTOM", "real");
    return properties;
}

const char* DbHScaleLine::definitionText() {
    return table().definitionText();
}

double DbHScaleLine::length() const {
    return frame_.width();
}

QLineF DbHScaleLine::computeWarningLine() const {
    // Width and height become whole numbers, so the halves below are integer divisions: a height
    // of 51 gives 25, while the base line uses 25.5.
    const int w = scale::truncated(frame_.width());
    const int h = scale::truncated(frame_.height());
    const double t = static_cast<double>(tickLength_);
    // By default, with height 50, tick length 20 and warning width 2 on the far side, y is 25 - 20
    // - 3 - 1 = 1, just above the ticks. Values 90 to 100 then run from x = 80 to x = 100.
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
    // The upper end of a major tick. With height 50 and length 20, ticks run from 5 to 25 at the
    // bottom edge and from -25 to -5 at the top.
    const double y0 = farSide() ? h / 2 - t : -h / 2;
    const double x = fraction(w, i, count) - w / 2;
    if (!minor) return QLineF(x, y0, x, y0 + t);
    // A minor tick keeps its end on the ruler's edge and is shortened on the inner side: 15 to 25
    // at the bottom, -25 to -15 at the top.
    return farSide() ? QLineF(x, y0 + half, x, y0 + t) : QLineF(x, y0, x, y0 + half);
}

QPointF DbHScaleLine::labelStart(int64_t j, int64_t count, double tw, double th) const {
    const double w = frame_.width();
    const double h = frame_.height();
    const double t = static_cast<double>(tickLength_);
    const double W = warningWidth_;
    // The text is centred on its tick: an advance of 10 at division 0 of a 200 wide ruler starts
    // at -105.
    const double x = fraction(w, j, count) - tw / 2 - w / 2;
    // The point is a text baseline. Above the ticks a quarter of the font height is left for
    // descenders; below them, in the other case, three quarters are left for the letters.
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

const PropertyTable<DbScaleLine>& DbVScaleLine::table() {
    static const PropertyTable<DbScaleLine> properties =
        makeProperties("align_h", "LEFT", "RIGHT", "int");
    return properties;
}

const char* DbVScaleLine::definitionText() {
    return table().definitionText();
}

double DbVScaleLine::length() const {
    return frame_.height();
}

QLineF DbVScaleLine::computeWarningLine() const {
    const int w = scale::truncated(frame_.width());
    const int h = scale::truncated(frame_.height());
    const double t = static_cast<double>(tickLength_);
    const double W = warningWidth_;
    // On the far side the defaults give x = 25 - 20 - 3 - 1 = 1, left of the ticks.
    const double x = farSide() ? w / 2 - t - 3 - W / 2 : t - w / 2 + 3 + W / 2;
    // Painter coordinates grow downwards, so the distance along the scale is taken from the
    // height. For a height of 200 the value 90 lies at 200 - 180 - 100 = -80 and 100 at the top,
    // -100.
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
    // Ticks are counted from the top, the labels from the bottom. The pattern is the same from
    // either end as long as count is a multiple of scaleMinor_.
    const double y = fraction(h, i, count) - h / 2;
    if (!minor) return QLineF(x0, y, x0 + t, y);
    // Half the tick length keeps its fraction here: a length of 5 gives minor ticks of 2.5.
    return farSide() ? QLineF(x0 + t / 2, y, x0 + t, y) : QLineF(x0, y, x0 + t / 2, y);
}

QPointF DbVScaleLine::labelStart(int64_t j, int64_t count, double tw, double th) const {
    const double w = frame_.width();
    const double h = frame_.height();
    const double t = static_cast<double>(tickLength_);
    const double W = warningWidth_;
    // Label 0 belongs at the bottom, so the fraction is subtracted from the height. A quarter of
    // the font height moves the baseline down and roughly centres the digits on the tick.
    const double y = h - fraction(h, j, count) + th / 4 - h / 2;
    // Subtracting the advance makes labels left of the ticks end at a common edge; on the other
    // side they share a start instead.
    if (farSide()) return QPointF((w / 2 - t) - 3 - W - 3 - tw, y);
    return QPointF(W + (-w / 2 + 3) + 3 + t + 5, y);
}

}  // namespace kx
