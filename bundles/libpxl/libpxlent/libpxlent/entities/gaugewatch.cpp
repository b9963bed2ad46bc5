/*
 * Paints a round dial whose steady part is kept between paintings while the value's text and the
 * needle are drawn anew. onDraw compares a snapshot of the dial's properties with the previous one
 * and drops the kept texts and picture when they differ. It then places the texts, paints the dial
 * and ends with read-out and needle. Property writes go through a table that clears no cache, so
 * stale data is found at painting time. Lengths are multiples of u, the frame width over 198,
 * around an origin at the dial's centre. drawValue has to precede drawIndicator, because it
 * creates the state they share.
 */
#include "libpxlent/entities/gaugewatch.h"

#include <QConicalGradient>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>
#include <cmath>
#include <vector>

#include "kx/value/variable.h"
#include "libpxlent/entities/propertytable.h"
#include "libpxlent/entities/scalemath.h"
#include "libpxlent/entities/shapesupport.h"

namespace kx {
namespace {

constexpr double kGaugePi = 3.14159265358979323846;

// A default font of the given pixel size (at least 1).
QFont pixelFont(double size) {
    QFont font;
    const int pixels = scale::truncated(size);
    // QFont does not accept a pixel size of zero or less, so a tiny gauge still gets a one-pixel
    // font.
    font.setPixelSize(pixels > 0 ? pixels : 1);
    return font;
}

// One text and the start of its baseline.
struct PlacedText {
    QString text;
    QPointF at;
};

// The text with its baseline centred on x at y, measured in the painter's current font.
PlacedText centred(const QPainter& painter, const QString& text, double y) {
    // Half the advance goes to the left of x = 0: a text 30 wide starts at -15.
    const double width = QFontMetricsF(painter.font()).horizontalAdvance(text);
    return {text, QPointF(-width / 2, y)};
}

}  // namespace

// The fonts and placed texts of the dial; measuring them is most of a gauge's painting.
struct DbGaugeWatch::TextLayout {
    // textLayout compares u and dpi to decide whether this layout still fits. The texts also
    // depend on the properties held in Face; onDraw covers those by resetting the layout.
    double u = 0;
    QSize dpi;
    QFont numberFont;
    QFont titleFont;
    std::vector<PlacedText> numbers;
    PlacedText title;
    // What the dial covers: the bezel and every text.
    QRectF bounds;
};

// Every property the dial is drawn from, with the unit length.
struct DbGaugeWatch::Face {
    // face() fills these fields by position, so their order here and there must agree. The value,
    // the unit and the pointer colour are absent because they are drawn outside the kept dial;
    // including the value would rebuild the dial at every movement of the needle.
    double u = 0;
    double minValue = 0;
    double maxValue = 0;
    int64_t precision = 0;
    std::string title;
    int64_t scaleMajor = 0;
    int64_t scaleMinor = 0;
    int64_t startAngle = 0;
    int64_t endAngle = 0;
    QColor crownStart;
    QColor crownEnd;
    QColor foreground;
    QColor background;

    // A dial property missing from this comparison could change without the kept picture being
    // dropped, and the old dial would stay on show.
    bool operator==(const Face& o) const {
        return u == o.u && minValue == o.minValue && maxValue == o.maxValue &&
               precision == o.precision && title == o.title && scaleMajor == o.scaleMajor &&
               scaleMinor == o.scaleMinor && startAngle == o.startAngle && endAngle == o.endAngle &&
               crownStart == o.crownStart && crownEnd == o.crownEnd && foreground == o.foreground &&
               background == o.background;
    }
};

// The value's read-out and the pointer's brushes, made again when what they show changes.
struct DbGaugeWatch::Readout {
    double u = 0;
    double value = 0;
    int64_t precision = 0;
    std::string unit;
    QSize dpi;
    // The colours the two brushes were built from, compared by drawIndicator. The read-out's text
    // does not depend on them, as drawValue sets its pen at each painting.
    QColor pointer;
    QColor foreground;
    QColor background;
    QFont font;
    QString text;
    QPointF at;
    ShapedText shaped;
    QBrush needle;
    QBrush hub;
    // The hub, which never turns, as a picture on raster devices.
    RasterLayer hubPicture;
};

// The title is decoded as UTF-8 when it is laid out, so this literal has to reach the program as
// UTF-8 bytes.
DbGaugeWatch::DbGaugeWatch(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container), title_("时速表") {
    setShowBaseGripPoint(true);
}

// Defaulted here and not in the header, because the unique_ptr members need TextLayout, Face and
// Readout to be complete types when they are destroyed.
DbGaugeWatch::~DbGaugeWatch() = default;

// The caches describe the old properties, so they are dropped and made again at the next painting
// instead of being copied. frame_ is copied by hand because it has no entry in the property table.
DbGaugeWatch& DbGaugeWatch::operator=(const DbGaugeWatch& other) {
    if (this == &other) return *this;
    shape::copyEcsPart(*this, other);
    layout_.reset();
    face_.reset();
    readout_.reset();
    dial_.clear();
    frame_ = other.frame_;
    properties().copy(*this, other);
    return *this;
}

const PropertyTable<DbGaugeWatch>& DbGaugeWatch::properties() {
    using Table = PropertyTable<DbGaugeWatch>;
    // Built once, at the first call, and shared by all gauges. The entries bind straight to
    // members without a write hook, so a new property that affects the dial must also be added to
    // Face to be noticed by onDraw.
    static const Table table(
        {
            Table::member<&DbGaugeWatch::minValue_>("minValue", R"(type="real" category=3)"),
            Table::member<&DbGaugeWatch::maxValue_>("maxValue", R"(type="real" category=3)"),
            Table::member<&DbGaugeWatch::value_>("value", R"(type="real" access=271 category=3)"),
            Table::member<&DbGaugeWatch::precision_>("precision", R"(type="int" category=3)"),
            Table::member<&DbGaugeWatch::unit_>("unit", R"(type="string" category=3)"),
            Table::member<&DbGaugeWatch::title_>("title", R"(type="string" category=3)"),
            Table::member<&DbGaugeWatch::scaleMajor_>("scaleMajor", R"(type="int" category=3)"),
            Table::member<&DbGaugeWatch::scaleMinor_>("scaleMinor", R"(type="int" category=3)"),
            Table::member<&DbGaugeWatch::startAngle_>("startAngle", R"(type="int" category=3)"),
            Table::member<&DbGaugeWatch::endAngle_>("endAngle", R"(type="int" category=3)"),
            Table::member<&DbGaugeWatch::animation_>("animation", R"(type="bool" category=3)"),
            Table::member<&DbGaugeWatch::animationStep_>("animationStep",
                                                         R"(type="Real" category=3)"),
            Table::member<&DbGaugeWatch::crownColorStart_>("crownColorStart",
                                                           R"(type="color" category=3)"),
            Table::member<&DbGaugeWatch::crownColorEnd_>("crownColorEnd",
                                                         R"(type="color" category=3)"),
            Table::member<&DbGaugeWatch::foreground_>("foreground", R"(type="color" category=3)"),
            Table::member<&DbGaugeWatch::background_>("background", R"(type="color" category=3)"),
            Table::member<&DbGaugeWatch::pointerColor_>("pointerColor",
                                                        R"(type="color" category=3)"),
        },
        "minValue,maxValue,value,precision,unit,title,scaleMinor,scaleMajor,startAngle,endAngle,"
        "animation,animationStep,crownColorStart,crownColorEnd,foreground,background,"
        "pointerColor");
    return table;
}

const char* DbGaugeWatch::definitionText() {
    return properties().definitionText();
}

void DbGaugeWatch::onTimer(int) {}

// ---- properties

RESULT DbGaugeWatch::onSet(const std::string& name, const Variable& value,
                           PropertyWriteReason reason) {
    const RESULT result = DbECSEntity::onSet(name, value, reason);
    // The base class is asked first. Its answer stands, failures included, unless it reports the
    // name as undefined; then the gauge's own table is tried.
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().set(*this, name, value);
}

RESULT DbGaugeWatch::onGet(const std::string& name, Variable& value,
                           PropertyReadReason reason) const {
    const RESULT result = DbECSEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().get(*this, name, value, reason);
}

// ---- shape

QRectF DbGaugeWatch::dialRect() const {
    const double w = frame_.width();
    const double h = frame_.height();
    // Only the frame's size counts, not its position: the default 100 by 100 frame gives (-50,
    // -50) to (50, 50).
    return QRectF(-w / 2, -h / 2, w, h);
}

bool DbGaugeWatch::onGetBoundRect(QRectF& rect) const {
    rect = dialRect();
    return true;
}

bool DbGaugeWatch::onHintTest(View&, const QPointF& point, double, bool) {
    // The whole rectangle counts as a hit, including the corners outside the round bezel;
    // tolerance and fill play no part.
    return dialRect().contains(point);
}

bool DbGaugeWatch::onSelectByPolygon(View&, const QPolygonF& polygon) {
    return intersects(dialRect(), polygon);
}

// ---- painting

double DbGaugeWatch::sweep() const {
    // Both angles are measured from straight down, the start clockwise and the end
    // counterclockwise. With 60 and 60 the scale runs from lower left over the top to lower right,
    // 360 - 60 - 60 = 240 degrees.
    return 360.0 - static_cast<double>(startAngle_) - static_cast<double>(endAngle_);
}

DbGaugeWatch::Face DbGaugeWatch::face(double u) const {
    return Face{u,           minValue_,   maxValue_, precision_,       title_,         scaleMajor_,
                scaleMinor_, startAngle_, endAngle_, crownColorStart_, crownColorEnd_, foreground_,
                background_};
}

void DbGaugeWatch::onDraw(View&, QPainter& painter) {
    // The bezel's radius is 99 units, so 198 units span the width; a frame 100 wide gives u of
    // about 0.505. The height does not affect the drawing.
    const double u = frame_.width() / 198;
    Face now = face(u);
    // This has to run before textLayout, which checks just u and the device's dpi and would
    // otherwise return texts made from an old title, range or precision. At the first painting
    // face_ is null, which counts as a change.
    if (!face_ || !(*face_ == now)) {
        face_ = std::make_unique<Face>(std::move(now));
        layout_.reset();
        dial_.clear();
    }
    const TextLayout& layout = textLayout(painter, u);
    // The dial stays as it is while the value moves: on a raster device it is kept as a picture
    // and only the read-out and the pointer are drawn each time.
    dial_.drawWhereUsable(painter, layout.bounds,
                          [this, u, &layout](QPainter& dial) { drawDial(dial, u, layout); });
    drawValue(painter, u);
    drawIndicator(painter, u);
}

// Painted from back to front: the face disc of radius 92u covers the crown's disc of 99u except
// for a ring 7u wide, and ticks and texts go on top. It reads members directly, so whatever it
// uses must be part of Face or of the layout.
void DbGaugeWatch::drawDial(QPainter& painter, double u, const TextLayout& layout) const {
    drawCrown(painter, u);
    drawBg(painter, u);
    drawScale(painter, u);
    drawScaleNum(painter, layout);
    drawTitle(painter, layout);
}

// Returns the kept layout or builds a new one. The reference stays valid until layout_ is reset or
// replaced, which in a painting happens no later than this call.
const DbGaugeWatch::TextLayout& DbGaugeWatch::textLayout(QPainter& painter, double u) {
    const QSize dpi = paintcache::deviceDpi(painter);
    if (layout_ && layout_->u == u && layout_->dpi == dpi) return *layout_;
    // The kept picture shows the texts at their old places and sizes, so it goes together with the
    // layout.
    dial_.clear();
    auto layout = std::make_unique<TextLayout>();
    layout->u = u;
    layout->dpi = dpi;
    layout->numberFont = pixelFont(8 * u);
    layout->titleFont = pixelFont(15 * u);
    // The bezel, and below each text's baseline start its font's ascent and descent.
    layout->bounds = QRectF(-100 * u, -100 * u, 200 * u, 200 * u);
    // Widens the bounds by one text, with the font's widest character as a margin on both sides
    // for glyphs that reach past their advance. A long title can thus extend the bounds beyond the
    // bezel.
    auto cover = [&layout](const QFontMetricsF& metrics, const PlacedText& text) {
        const double width = metrics.horizontalAdvance(text.text);
        layout->bounds |= QRectF(text.at.x() - metrics.maxWidth(), text.at.y() - metrics.ascent(),
                                 width + 2 * metrics.maxWidth(), metrics.height());
    };

    // Measured in the fonts as the painter resolves them for its device.
    painter.save();
    const int64_t major = scale::limitCount(scaleMajor_);
    // A negative count leaves the list of numbers empty, and drawScaleNum then draws nothing.
    if (major >= 0) {
        painter.setFont(layout->numberFont);
        const QFontMetricsF metrics(painter.font());
        // Here angles run counterclockwise from the right with y upwards, hence 270 for straight
        // down and the minus signs below. A start of 60 gives 210 degrees, whose point is about
        // (-71u, 41u) at radius 82u, on the same ray as the first tick.
        const double first = (270 - static_cast<double>(startAngle_)) * kGaugePi / 180;
        const double step = scale::stepOf(sweep() * kGaugePi / 180, major);
        const double th = metrics.height();
        for (int64_t i = 0; i <= major; ++i) {
            const double theta = first - step * static_cast<double>(i);
            const QString text =
                scale::numberText(scale::divisionValue(minValue_, maxValue_, major, i), precision_);
            const double tw = metrics.horizontalAdvance(text);
            // Subtracting half the width centres the number on its ray; the baseline lies a
            // quarter of the line height below the point, which brings the digits roughly level
            // with it. Radius 82u lies between the ticks' outer ends at 72u and the face's edge at
            // 92u.
            layout->numbers.push_back({text, QPointF(std::cos(theta) * 82 * u - tw / 2,
                                                     th / 4 - std::sin(theta) * 82 * u)});
            cover(metrics, layout->numbers.back());
        }
    }
    painter.setFont(layout->titleFont);
    layout->title = centred(
        painter, QString::fromUtf8(title_.data(), static_cast<int>(title_.size())), -30 * u);
    cover(QFontMetricsF(painter.font()), layout->title);
    painter.restore();
    // Stored once complete, after the painter has its own font back.
    layout_ = std::move(layout);
    return *layout_;
}

void DbGaugeWatch::drawCrown(QPainter& painter, double u) const {
    painter.save();
    painter.setPen(Qt::NoPen);
    // Runs from the disc's top to its bottom, so the start colour is at the upper edge and the end
    // colour at the lower one.
    QLinearGradient gradient(0, -99 * u, 0, 99 * u);
    gradient.setColorAt(0, crownColorStart_);
    gradient.setColorAt(1, crownColorEnd_);
    painter.setBrush(gradient);
    painter.drawEllipse(QPointF(0, 0), 99 * u, 99 * u);
    painter.restore();
}

void DbGaugeWatch::drawBg(QPainter& painter, double u) const {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(static_cast<const QColor&>(background_));
    painter.drawEllipse(QPointF(0, 0), 92 * u, 92 * u);
    painter.restore();
}

void DbGaugeWatch::drawScale(QPainter& painter, double u) const {
    const int64_t major = scale::limitCount(scaleMajor_);
    const int64_t minor = scale::limitCount(scaleMinor_);
    const int64_t ticks = scale::tickCount(major, minor);
    if (ticks < 0) return;
    painter.save();
    QPen pen(static_cast<const QColor&>(foreground_));
    pen.setCapStyle(Qt::RoundCap);
    // Each tick turned clockwise from straight down; the ends are placed here rather than by
    // turning the painter, which costs a transform change a tick.
    const double first = static_cast<double>(startAngle_);
    const double step = scale::stepOf(sweep(), ticks);
    const double outer = 72 * u;
    for (int64_t k = 0; k <= ticks; ++k) {
        const bool isMajor = scale::isMajorTick(k, minor);
        // Ticks share their outer end and grow inwards: a major one spans 62u to 72u, a minor one
        // 67u to 72u.
        const double inner = outer - (isMajor ? 10 * u : 5 * u);
        const double turn = (first + step * static_cast<double>(k)) * kGaugePi / 180;
        const double sine = std::sin(turn);
        const double cosine = std::cos(turn);
        pen.setWidthF(isMajor ? 1.5 * u : 0.5 * u);
        painter.setPen(pen);
        // With y pointing down, a turn of 0 gives (0, r) at the bottom and 90 degrees gives (-r,
        // 0) on the left, which is clockwise. A start of 60 puts the first outer end near (-62u,
        // 36u).
        painter.drawLine(QPointF(-inner * sine, inner * cosine),
                         QPointF(-outer * sine, outer * cosine));
    }
    painter.restore();
}

void DbGaugeWatch::drawScaleNum(QPainter& painter, const TextLayout& layout) const {
    if (layout.numbers.empty()) return;
    painter.save();
    painter.setPen(static_cast<const QColor&>(foreground_));
    painter.setFont(layout.numberFont);
    for (const PlacedText& number : layout.numbers) painter.drawText(number.at, number.text);
    painter.restore();
}

void DbGaugeWatch::drawTitle(QPainter& painter, const TextLayout& layout) const {
    painter.save();
    painter.setPen(static_cast<const QColor&>(foreground_));
    painter.setFont(layout.titleFont);
    painter.drawText(layout.title.at, layout.title.text);
    painter.restore();
}

void DbGaugeWatch::drawValue(QPainter& painter, double u) {
    const QSize dpi = paintcache::deviceDpi(painter);
    Readout* r = readout_.get();
    // NaN never equals itself, so two NaN values are matched explicitly; otherwise the text would
    // be formatted and measured again at each painting.
    const bool sameValue =
        r != nullptr && (r->value == value_ || (std::isnan(r->value) && std::isnan(value_)));
    if (!sameValue || r->u != u || r->precision != precision_ || r->unit != unit_ ||
        r->dpi != dpi) {
        if (!r) {
            readout_ = std::make_unique<Readout>();
            r = readout_.get();
        }
        r->u = u;
        r->value = value_;
        r->precision = precision_;
        r->unit = unit_;
        r->dpi = dpi;
        r->font = pixelFont(18 * u);
        // The two-argument arg() replaces both places in one pass, so a unit that itself contains
        // something like %1 is left as written.
        r->text = QStringLiteral("%1 %2").arg(
            scale::numberText(value_, precision_),
            QString::fromUtf8(unit_.data(), static_cast<int>(unit_.size())));
        // Measured in the font as the painter resolves it for its device.
        painter.save();
        painter.setFont(r->font);
        r->at = centred(painter, r->text, 42 * u).at;
        painter.restore();
    }
    painter.save();
    painter.setPen(static_cast<const QColor&>(foreground_));
    // The text, font and place are the kept ones; the pen is set above each time, so a new
    // foreground colour needs no new measuring.
    r->shaped.draw(painter, r->font, r->text, r->at);
    painter.restore();
}

void DbGaugeWatch::drawIndicator(QPainter& painter, double u) {
    Readout& r = *readout_;
    const QColor& pointer = pointerColor_;
    const QColor& fore = foreground_;
    const QColor& back = background_;
    // A fresh Readout holds brushes of style NoBrush, which makes the first painting build them; a
    // changed pointer, foreground or background colour builds them again.
    if (r.needle.style() == Qt::NoBrush || r.pointer != pointer || r.foreground != fore ||
        r.background != back || r.u != u) {
        r.pointer = pointer;
        r.foreground = fore;
        r.background = back;
        QRadialGradient gradient(QPointF(0, 0), 60 * u, QPointF(0, 0));
        gradient.setColorAt(0, pointer.lighter(100));
        gradient.setColorAt(1, pointer);
        r.needle = QBrush(gradient);
        QConicalGradient hub(QPointF(0, 0), -90 * u);
        hub.setColorAt(0, back);
        hub.setColorAt(0.5, fore);
        hub.setColorAt(1, back);
        r.hub = QBrush(hub);
        // The hub's picture was painted with the former brush and must go with it.
        r.hubPicture.clear();
    }

    // The needle's corners are turned here rather than the painter: its gradient is centred on
    // the turn, so it lands the same, and the painter keeps its plain mapping.
    const double turn = sweep() * scale::rangeFraction(value_, minValue_, maxValue_);
    QTransform turned;
    turned.rotate(static_cast<double>(startAngle_));
    // The two rotations add up. A turn that is not finite would make the corners unusable, so the
    // needle then rests at the start angle.
    turned.rotate(std::isfinite(turn) ? turn : 0.0);
    // Before turning, the needle hangs straight down: a base 4u wide at the origin and a tip at
    // 60u, short of the ticks, which begin at 62u.
    const QPointF triangle[3] = {turned.map(QPointF(-2 * u, 0)), turned.map(QPointF(2 * u, 0)),
                                 turned.map(QPointF(0, 60 * u))};
    painter.save();
    painter.setBrush(r.needle);
    painter.setPen(fore);
    painter.drawConvexPolygon(triangle, 3);
    painter.restore();

    // Saves and restores the state of the painter it is given, which need not be the one onDraw
    // received.
    auto drawHub = [&r, u](QPainter& hub) {
        hub.save();
        hub.setBrush(r.hub);
        hub.setPen(Qt::NoPen);
        hub.drawEllipse(QPointF(0, 0), 5 * u, 5 * u);
        hub.restore();
    };
    // Drawn after the needle, so that the disc of radius 5u hides its flat base. The rectangle is
    // exactly the disc's square.
    r.hubPicture.drawWhereUsable(painter, QRectF(-5 * u, -5 * u, 10 * u, 10 * u), drawHub);
}

}  // namespace kx
