/*
 * Pairs Qt colours, brushes and pens with a colour that may name a theme item, and moves gradient
 * geometry. Naming a colour looks it up in the current theme at that moment and stores the result,
 * so later theme changes do not reach it. Brushes and pens hold that colour beside the Qt object,
 * and their setters update both. Qt gradients are edited as copies: the typed gradient is copied
 * out, changed, and put into a new brush that keeps the old brush transform.
 */
#include "kx/value/themecolor.h"

#include <QLineF>

#include "kx/value/objectref.h"
#include "kx/value/theme.h"

namespace kx {

namespace {

// A brush built from a copy of the gradient that shares nothing with the source, keeping the
// source's transform.
QBrush detachedGradientBrush(const QGradient& gradient, const QTransform& transform) {
    QBrush brush(gradient);
    brush.setTransform(transform);
    return brush;
}

}  // namespace

bool isGradientStyle(Qt::BrushStyle style) {
    return style == Qt::LinearGradientPattern || style == Qt::RadialGradientPattern ||
           style == Qt::ConicalGradientPattern;
}

// ---- KxColor

KxColor::KxColor(const QColor& color) : color_(color) {}

KxColor::KxColor(const std::string& name, const QColor& color) {
    resolve(name, color);
}

void KxColor::setColor(const QColor& color) {
    color_ = color;
    name_.clear();
}

void KxColor::setColor(const std::string& name, const QColor& color) {
    if (name.empty()) {
        setColor(color);
    } else if (name == name_) {
        // The RGB stays as first resolved, even if the theme item has changed since. The alpha is
        // taken as given, 255 included, unlike in resolve().
        color_.setAlpha(color.alpha());
    } else {
        resolve(name, color);
    }
}

void KxColor::resolve(const std::string& name, const QColor& color) {
    name_ = name;
    color_ = color;
    const ThemeItem& item = currentTheme().at(name);
    // An unknown name is still stored with the given colour, and themeItem() looks it up afresh on
    // each call.
    if (!item.isValid()) return;
    color_ = item.color();
    // Alpha 255 counts as not specified: with a theme item of alpha 128, a given alpha of 255
    // yields 128, while a given 64 yields 64.
    if (color.alpha() != 255) color_.setAlpha(color.alpha());
}

const ThemeItem& KxColor::themeItem() const {
    return currentTheme().at(name_);
}

bool KxColor::operator==(const KxColor& other) const {
    return name_ == other.name_ && color_ == other.color_;
}

// ---- KxBrush

KxBrush::KxBrush(const QBrush& brush) : brush_(brush) {}

KxBrush::KxBrush(const KxBrush& other) : color_(other.color_), brush_(other.brush_) {
    // Each brush owns its reader, so a valid binding is duplicated, not shared. An unbound or
    // invalid source leaves the pointer null, and object() then returns the shared empty
    // reference.
    if (other.object_ && other.object_->isValid()) object_ = new DbObjectReader(*other.object_);
}

KxBrush::~KxBrush() {
    delete object_;
}

// Takes over colour and brush only; this brush keeps its own object binding, whereas the copy
// constructor duplicates the source's.
KxBrush& KxBrush::operator=(const KxBrush& other) {
    if (&other == this) return *this;
    color_ = other.color_;
    const QGradient* gradient = other.brush_.gradient();
    if (isGradientStyle(other.brush_.style()) && gradient) {
        brush_ = detachedGradientBrush(*gradient, other.brush_.transform());
    } else {
        brush_ = other.brush_;
    }
    return *this;
}

const DbObjectReader& KxBrush::object() const {
    return object_ ? *object_ : DbObjectReader::none();
}

void KxBrush::setBrush(const QBrush& brush) {
    brush_ = brush;
    // Setting a plain colour also drops any theme name left from the previous brush.
    color_.setColor(brush.color());
}

void KxBrush::setBrush(const QBrush& brush, const KxColor& color) {
    brush_ = brush;
    color_ = color;
    brush_.setColor(color.color());
}

void KxBrush::setColor(const KxColor& color) {
    color_ = color;
    // The new colour is recorded for kxcolor() even for a gradient, so there it can differ from
    // the colour inside the Qt brush.
    if (!isGradientStyle(brush_.style())) brush_.setColor(color.color());
}

void KxBrush::setObject(const DbObject* object) {
    if (object_) {
        *object_ = object;
    } else {
        object_ = new DbObjectReader(object);
    }
}

bool KxBrush::fitGradient(const QRectF& bounds) {
    const QGradient* gradient = brush_.gradient();
    if (!gradient) return false;
    if (brush_.style() == Qt::LinearGradientPattern) {
        QLinearGradient linear(*static_cast<const QLinearGradient*>(gradient));
        // Only a gradient from (0,0) to (1,1) counts as unit. Bounds at (10,20) sized 100 by 50
        // turn it into (10,20) to (110,70), after which a second call finds no unit gradient and
        // returns false.
        if (!(linear.start() == QPointF(0, 0)) || !(linear.finalStop() == QPointF(1, 1))) {
            return false;
        }
        linear.setStart(bounds.topLeft());
        linear.setFinalStop(bounds.bottomRight());
        brush_ = detachedGradientBrush(linear, brush_.transform());
        return true;
    }
    if (brush_.style() == Qt::RadialGradientPattern) {
        QRadialGradient radial(*static_cast<const QRadialGradient*>(gradient));
        const double diagonal = QLineF(bounds.topLeft(), bounds.bottomRight()).length();
        // Radius 1 marks a unit radial gradient, and the diagonal must exceed 5; the negated
        // comparison also rejects NaN. Bounds of 30 by 40 have a diagonal of 50 and give a radius
        // of 25.
        if (radial.radius() != 1.0 || !(diagonal > 5)) return false;
        const QPointF centre((bounds.left() + bounds.right()) / 2,
                             (bounds.top() + bounds.bottom()) / 2);
        radial.setCenter(centre);
        // The focal point is stored apart from the centre, so it has to be moved along with it.
        radial.setFocalPoint(centre);
        radial.setRadius(diagonal / 2);
        brush_ = detachedGradientBrush(radial, brush_.transform());
        return true;
    }
    return false;
}

bool KxBrush::operator==(const KxBrush& other) const {
    return color_ == other.color_ && brush_ == other.brush_;
}

// ---- KxPen

KxPen::KxPen(const QPen& pen) : pen_(pen) {}

void KxPen::setPen(const QPen& pen) {
    pen_ = pen;
    color_.setColor(pen.color());
}

void KxPen::setPen(const QPen& pen, const KxColor& color) {
    color_ = color;
    pen_ = pen;
    pen_.setColor(color.color());
}

void KxPen::setColor(const KxColor& color) {
    color_ = color;
    pen_.setColor(color.color());
}

bool KxPen::operator==(const KxPen& other) const {
    return color_ == other.color_ && pen_ == other.pen_;
}

// ---- transformBrush

void transformBrush(const QTransform& transform, QBrush& brush) {
    const QGradient* gradient = brush.gradient();
    if (!gradient) return;
    switch (brush.style()) {
        case Qt::LinearGradientPattern: {
            QLinearGradient linear(*static_cast<const QLinearGradient*>(gradient));
            linear.setStart(transform.map(linear.start()));
            linear.setFinalStop(transform.map(linear.finalStop()));
            brush = detachedGradientBrush(linear, brush.transform());
            break;
        }
        case Qt::RadialGradientPattern: {
            QRadialGradient radial(*static_cast<const QRadialGradient*>(gradient));
            const QPointF centre = radial.center();
            // The new radius is the mapped length of a horizontal radius, because a radial
            // gradient stays a circle. Scaling by 2 in x and 3 in y turns radius 10 into 20.
            const QLineF line = transform.map(QLineF(centre, centre + QPointF(radial.radius(), 0)));
            radial.setCenter(line.p1());
            radial.setFocalPoint(transform.map(radial.focalPoint()));
            radial.setRadius(line.length());
            brush = detachedGradientBrush(radial, brush.transform());
            break;
        }
        case Qt::ConicalGradientPattern: {
            QConicalGradient conical(*static_cast<const QConicalGradient*>(gradient));
            // An angle cannot be mapped directly, so a ray of length 100 from the centre is mapped
            // and its direction read back. QLineF angles run counter-clockwise while y points
            // down, so rotate(90) turns angle 0 into 270.
            const QLineF line =
                transform.map(QLineF::fromPolar(100, conical.angle()).translated(conical.center()));
            conical.setCenter(line.p1());
            conical.setAngle(line.angle());
            brush = detachedGradientBrush(conical, brush.transform());
            break;
        }
        default:
            break;
    }
}

}  // namespace kx
