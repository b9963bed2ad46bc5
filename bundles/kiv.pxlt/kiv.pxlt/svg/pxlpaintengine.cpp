/*
 * Turns the calls a QPainter makes into entities. updateState() stores the painter's brush, pen,
 * transform and font, and the draw methods build an entity from them, already mapped to drawing
 * coordinates, and pass it to emitEntity(). That method alone decides between the target set and
 * the content tree. addText() takes the same way out but uses none of the stored state, so it
 * works without a painter. The static helpers reduce pens to one colour and turn gradients into
 * ones that fit the finished entity.
 */
#include "kiv.pxlt/svg/pxlpaintengine.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QTextItem>
#include <algorithm>
#include <cmath>
#include <memory>

#include "kx/entity/curve.h"
#include "kx/entity/set.h"
#include "kx/object/classdefine.h"
#include "kx/value/themecolor.h"
#include "kx/value/variable.h"
#include "libpxlent/entities/embedimage.h"
#include "libpxlent/entities/polyline.h"
#include "libpxlent/entities/text.h"

namespace kiv::pxlt {

namespace {

// A new object of the built-in class as the entity type, or null (the object deleted).
template <class Entity>
std::unique_ptr<Entity> makeEntity(const char* className) {
    // The object stays owned here until the cast has succeeded; release() and the new unique_ptr
    // then pass the same object on under its entity type.
    std::unique_ptr<kx::DbObject> object(kx::createObject(className, nullptr));
    auto* entity = dynamic_cast<Entity*>(object.get());
    if (entity == nullptr) return nullptr;
    object.release();
    return std::unique_ptr<Entity>(entity);
}

bool isGradientStyle(Qt::BrushStyle style) {
    return style == Qt::LinearGradientPattern || style == Qt::RadialGradientPattern ||
           style == Qt::ConicalGradientPattern;
}

// The linear gradient's ends fitted to the bounds, as the gradient fill of a shape expects.
void fitLinearEnds(const QRectF& bounds, QPointF& s, QPointF& f) {
    // A vertical gradient is stretched to the full height along the left edge: with bounds 100 by
    // 50 at the origin, (10,10) to (10,40) becomes (0,0) to (0,50). Coincident ends also land here
    // and run from bottom to top.
    if (s.x() == f.x()) {
        const bool down = f.y() > s.y();
        s = down ? bounds.topLeft() : bounds.bottomLeft();
        f = down ? bounds.bottomLeft() : bounds.topLeft();
        return;
    }
    if (s.y() == f.y()) {
        const bool right = f.x() > s.x();
        s = right ? bounds.topLeft() : bounds.topRight();
        f = right ? bounds.topRight() : bounds.topLeft();
        return;
    }
    // An empty side would make the divisions below fail, so the ends stay as they were mapped.
    if (bounds.width() <= 0 || bounds.height() <= 0) return;
    QPainterPath line(s);
    line.lineTo(f);
    if (line.intersects(bounds)) return;
    double dx = std::abs(s.x() - f.x());
    double dy = std::abs(s.y() - f.y());
    // The line is scaled by one factor, which keeps its slope, until it just fits the bounds, and
    // is then centred in them. For a line of 200 by 50 and bounds of 100 by 50, k is max(2, 1) =
    // 2, the line becomes 100 by 25, and the margins are 0 and 12.5.
    const double k = std::max(dx / bounds.width(), dy / bounds.height());
    if (k <= 1e-7) return;
    dx /= k;
    dy /= k;
    const double marginX = (bounds.width() - dx) / 2;
    const double marginY = (bounds.height() - dy) / 2;
    // The margins are applied according to the old direction, so the first colour stays on the
    // side it came from.
    if (f.x() > s.x()) {
        s.setX(bounds.left() + marginX);
        f.setX(bounds.right() - marginX);
    } else {
        s.setX(bounds.right() - marginX);
        f.setX(bounds.left() + marginX);
    }
    if (f.y() > s.y()) {
        s.setY(bounds.top() + marginY);
        f.setY(bounds.bottom() - marginY);
    } else {
        s.setY(bounds.bottom() - marginY);
        f.setY(bounds.top() + marginY);
    }
}

}  // namespace

// QPainter hands over what is claimed here without emulating it. Coordinates therefore arrive
// untransformed, and each draw method has to map them through transform_ itself.
PxlPaintEngine::PxlPaintEngine()
    : QPaintEngine(QPaintEngine::PaintEngineFeatures(QPaintEngine::AllFeatures) &
                   ~(QPaintEngine::PaintEngineFeatures(QPaintEngine::PorterDuff) |
                     QPaintEngine::PerspectiveTransform)),
      size_(-1, -1) {}

PxlPaintEngine::~PxlPaintEngine() = default;

// Starting a painter empties the tree, so texts meant for it must be added after painting has
// begun. Entities already in a target set are not touched.
bool PxlPaintEngine::begin(QPaintDevice*) {
    content_.clear();
    return true;
}

bool PxlPaintEngine::end() {
    return true;
}

// Copies the four values whatever the state's dirty flags say, so the draw methods can read the
// members without asking the painter again.
void PxlPaintEngine::updateState(const QPaintEngineState& state) {
    brush_ = state.brush();
    pen_ = state.pen();
    transform_ = state.transform();
    font_ = state.font();
}

QPaintEngine::Type PxlPaintEngine::type() const {
    return static_cast<Type>(10);
}

// A pen can have a line style and still paint nothing because its brush is empty, so both are
// checked.
bool PxlPaintEngine::pathStrokes() const {
    return pen_.style() != Qt::NoPen && pen_.brush().style() != Qt::NoBrush;
}

bool PxlPaintEngine::fills() const {
    return brush_.style() != Qt::NoBrush;
}

void PxlPaintEngine::applyOpacity(kx::DbEntity& entity) const {
    const qreal opacity = painter() != nullptr ? painter()->opacity() : 1.0;
    // The opacity is stored in one byte: 0.5 gives 127 and 0.8 gives 204, which reads as a
    // negative number where char is signed. At full opacity the entity keeps its own value.
    if (opacity < 1) entity.setOpacity(static_cast<char>(static_cast<int>(opacity * 255)));
}

QPen PxlPaintEngine::entityPen() const {
    if (!pathStrokes()) return QPen(Qt::NoPen);
    // Works on a copy, because toSolidPen() changes its argument and pen_ must stay as the painter
    // set it.
    QPen pen = pen_;
    toSolidPen(pen);
    return pen;
}

void PxlPaintEngine::fillEntity(kx::DbEntity& entity) const {
    if (!fills()) return;
    QBrush fill;
    // Needs the entity's bounds, so this may run only after importFrom() has given it its
    // geometry.
    resolveGradientBrush(transform_, brush_, fill, entity);
    entity.set("brush", kx::Variable(kx::KxBrush(fill)), static_cast<kx::PropertyWriteReason>(0));
}

void PxlPaintEngine::drawPath(const QPainterPath& path) {
    if (!pathStrokes() && !fills()) return;
    std::unique_ptr<kx::DbCurve> curve = makeEntity<kx::DbCurve>("curve");
    if (!curve) return;
    applyOpacity(*curve);
    // The brush goes in here as the painter set it; fillEntity() then sets the brush property
    // again with its gradient in drawing coordinates.
    curve->importFrom(entityPen(), brush_, transform_.map(path));
    fillEntity(*curve);
    emitEntity(curve.release());
}

void PxlPaintEngine::drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode) {
    if (!pathStrokes() && !fills()) return;
    std::unique_ptr<kx::DbPolyline> polyline = makeEntity<kx::DbPolyline>("pline");
    if (!polyline) return;
    applyOpacity(*polyline);
    QPolygonF polygon;
    polygon.reserve(pointCount);
    for (int i = 0; i < pointCount; ++i) polygon.append(transform_.map(points[i]));
    polyline->importFrom(entityPen(), brush_, polygon);
    fillEntity(*polyline);
    emitEntity(polyline.release());
}

void PxlPaintEngine::drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF&) {
    std::unique_ptr<kx::DbEmbedImage> image = makeEntity<kx::DbEmbedImage>("eimage");
    if (!image) return;
    image->importFrom(transform_.mapRect(target), pixmap.toImage());
    emitEntity(image.release());
}

void PxlPaintEngine::drawTextItem(const QPointF& point, const QTextItem& textItem) {
    // Text takes its colour from the pen and not from the brush, so without a pen there is nothing
    // to paint.
    if (pen_.style() == Qt::NoPen) return;
    std::unique_ptr<kx::DbText> text = makeEntity<kx::DbText>("text");
    if (!text) return;
    applyOpacity(*text);
    QPen pen = pen_;
    toSolidPen(pen);
    text->importFrom(pen, font_, transform_.map(point), textItem.text());
    emitEntity(text.release());
}

void PxlPaintEngine::addText(const QString& text, const QFont& font, const QColor& color,
                             int anchor, const QPointF& point, double opacity) {
    std::unique_ptr<kx::DbText> entity = makeEntity<kx::DbText>("text");
    if (!entity) return;
    if (opacity < 1) entity->setOpacity(static_cast<char>(static_cast<int>(opacity * 255)));
    // The entity is placed by its left end, so the text width is taken off the x. For a text 80
    // wide at x 100, the start anchor gives 100, the middle 60 and the end 20.
    const double advance = QFontMetricsF(font).horizontalAdvance(text);
    const double shift = anchor == 1 ? advance / 2 : (anchor == 2 ? advance : 0);
    entity->importFrom(QPen(color.toRgb()), font, QPointF(point.x() - shift, point.y()), text);
    // The box keeps following the text: a middle or end stays in place as the text changes.
    if (anchor == 1 || anchor == 2) {
        entity->set("align_h", kx::Variable(static_cast<long long>(anchor)));
    }
    emitEntity(entity.release());
}

// Takes over the entity: callers release() their pointer in the call and must not use it
// afterwards.
void PxlPaintEngine::emitEntity(kx::DbEntity* entity) {
    if (targetSet_ != nullptr) {
        targetSet_->append(entity, true);
        return;
    }
    // Without a set the entity is only a means of filling the tree; it is deleted on return, after
    // its properties have been written to the child.
    std::unique_ptr<kx::DbEntity> owned(entity);
    const std::string className = entity->className();
    kx::Data& child = content_.get("content").push(className);
    if (const kx::ClassDefine* define = entity->classDefine()) {
        define->writeObject(entity, child, false);
    }
}

bool PxlPaintEngine::toSolidPen(QPen& pen) {
    // Setting a colour replaces the pen's brush: only a plain colour brush is converted here.
    if (pen.brush().gradient() == nullptr && pen.brush().style() != Qt::TexturePattern &&
        pen.color().spec() != QColor::Rgb) {
        pen.setColor(pen.color().toRgb());
    }
    const QBrush brush = pen.brush();
    if (brush.style() == Qt::NoBrush) return false;
    QColor solid = brush.color().toRgb();
    if (isGradientStyle(brush.style()) && brush.gradient() != nullptr) {
        const QGradientStops stops = brush.gradient()->stops();
        int red = 0;
        int green = 0;
        int blue = 0;
        int alpha = 0;
        int counted = 0;
        auto add = [&](const QColor& colour) {
            const QColor rgb = colour.toRgb();
            red += rgb.red();
            green += rgb.green();
            blue += rgb.blue();
            alpha += rgb.alpha();
            ++counted;
        };
        for (const QGradientStop& stop : stops) add(stop.second);
        // A first stop beyond 0.1 counts twice, as its colour also fills the stretch before it.
        // Red at 0.5 and blue at 1 average to (170, 0, 85) and not to an even mix.
        if (!stops.isEmpty() && stops.first().first > 0.1) add(stops.first().second);
        if (counted > 0)
            solid = QColor(red / counted, green / counted, blue / counted, alpha / counted);
    }
    // setColor() gives the pen a plain brush of that colour, which takes the place of a gradient
    // or texture.
    pen.setBrush(Qt::NoBrush);
    pen.setColor(solid);
    // Rests on the order of Qt's enum values: miter and bevel lie below round and are kept, while
    // the SVG miter lies above it.
    if (pen.joinStyle() >= Qt::RoundJoin) pen.setJoinStyle(Qt::RoundJoin);
    return true;
}

void PxlPaintEngine::completeGradientStops(QGradient& gradient) {
    QGradientStops stops = gradient.stops();
    if (stops.isEmpty()) {
        stops = {{0.0, QColor(Qt::black)}, {1.0, QColor(Qt::white)}};
    } else {
        // Stops at 0.2 and 0.8 get copies of their colours at 0 and 1. A first stop at 0.005 is
        // close enough to the start and gets none.
        if (stops.first().first >= 0.01) stops.prepend({0.0, stops.first().second});
        if (stops.last().first <= 0.99) stops.append({1.0, stops.last().second});
    }
    for (QGradientStop& stop : stops) stop.second = stop.second.toRgb();
    gradient.setStops(stops);
}

// Starts from a copy of the brush and replaces it for linear and radial gradients only; a conical
// gradient leaves as that copy. The result is true on every path.
bool PxlPaintEngine::resolveGradientBrush(const QTransform& painterTransform, const QBrush& brush,
                                          QBrush& out, const kx::DbEntity& entity) {
    out = brush;
    const QGradient* gradient = brush.gradient();
    if (gradient == nullptr) return true;
    // Qt applies the left factor first: the brush's own transform, then the painter's.
    const QTransform mapping = brush.transform() * painterTransform;
    const QRectF bounds = entity.boundRect();
    if (brush.style() == Qt::LinearGradientPattern) {
        const auto* linear = static_cast<const QLinearGradient*>(gradient);
        QLinearGradient fitted(*linear);
        completeGradientStops(fitted);
        QPointF s = mapping.map(linear->start());
        QPointF f = mapping.map(linear->finalStop());
        fitLinearEnds(bounds, s, f);
        fitted.setCoordinateMode(QGradient::LogicalMode);
        fitted.setStart(s);
        fitted.setFinalStop(f);
        out = QBrush(fitted);
        // The ends already contain both transforms, so the brush must carry none.
        out.setTransform(QTransform());
        return true;
    }
    if (brush.style() == Qt::RadialGradientPattern) {
        const auto* radial = static_cast<const QRadialGradient*>(gradient);
        QRadialGradient fitted(*radial);
        completeGradientStops(fitted);
        QPointF centre;
        QPointF focal;
        qreal radius = radial->radius();
        if (radial->coordinateMode() == QGradient::ObjectBoundingMode) {
            // In this mode the gradient's own centre and focus are not read. It sits in the middle
            // of the bounds with half the longer side as radius: 100 for bounds of 200 by 80.
            centre = focal = bounds.center();
            radius = std::max(bounds.width(), bounds.height()) / 2;
        } else {
            centre = mapping.map(radial->center());
            focal = mapping.map(radial->focalPoint());
            if (centre == focal) {
                // With centre and focus together, the growth is measured on the diagonal of the
                // unit square: a scale of 2 maps its length from 1.414 to 2.828, so the radius
                // doubles.
                radius *= QLineF(mapping.map(QPointF(0, 0)), mapping.map(QPointF(1, 1))).length() /
                          std::sqrt(2.0);
            } else {
                // Otherwise the radius grows as the distance from centre to focus does. The
                // divisor is not zero, since equal points would also have been equal after
                // mapping.
                radius *= QLineF(centre, focal).length() /
                          QLineF(radial->center(), radial->focalPoint()).length();
            }
        }
        fitted.setCoordinateMode(QGradient::LogicalMode);
        fitted.setCenter(centre);
        fitted.setFocalPoint(focal);
        fitted.setRadius(radius);
        out = QBrush(fitted);
        out.setTransform(QTransform());
    }
    return true;
}

}  // namespace kiv::pxlt
