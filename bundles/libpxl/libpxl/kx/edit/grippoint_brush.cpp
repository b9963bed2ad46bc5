// The brush side of a grip: helper points of a gradient and the edits made through them.

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "kx/base/geometry.h"
#include "kx/edit/entitygrip.h"
#include "kx/entity/entity.h"
#include "kx/entity/grippoint.h"
#include "kx/value/values.h"
#include "kx/value/variable.h"
#include "kx/view/viewdrawable.h"

namespace kx {

namespace {

constexpr double kSnapStep = 45.0;
constexpr double kSnapRange = 0.05 * 45.0;

// The multiple of 45 degrees the angle snaps to, or false when it lies too far from all.
bool snappedAngle(double angle, double& snapped) {
    const double nearest = std::round(angle / kSnapStep) * kSnapStep;
    if (std::fabs(angle - nearest) > kSnapRange) return false;
    snapped = nearest;
    return true;
}

QPointF along(const QPointF& from, double length, double angle) {
    return from + fromPolar(length, angle).p2();
}

double distance(const QPointF& a, const QPointF& b) {
    return QLineF(a, b).length();
}

QPen cosmeticPen(const QColor& color, double width, Qt::PenStyle style = Qt::SolidLine) {
    QPen pen(QBrush(color), width, style);
    pen.setCosmetic(true);
    return pen;
}

// The text added to a brush grip's tooltip for a part; last is the last helper point's part.
const wchar_t* partText(Qt::BrushStyle style, int part, int last) {
    const bool conical = style == Qt::ConicalGradientPattern;
    const bool radial = style == Qt::RadialGradientPattern;
    if (part == 0) {
        return conical ? L" : 控制线，添加颜色控制点"
                       : L" : 控制线，可平移渐变位置，添加颜色控制点";
    }
    if (part == 1) {
        if (radial) return L" : 焦点，可改变焦点位置和颜色";
        return conical ? L" : 起始点，可平移渐变位置" : L" : 起始点，可改变位置";
    }
    if (part == last) {
        if (radial) return L" : 终止点，可调整填充作用半径";
        return conical ? L" : 终止点，可调整角度" : L" : 终止点，可改变位置";
    }
    return L" : 颜色控制点";
}

}  // namespace

// ---- gradient access

namespace {

QBrush& brushOf(ValueBrush* value) {
    return value->payload().brush();
}

// Puts an edited copy of the gradient back into the shared brush value, keeping its transform.
void storeGradient(ValueBrush* value, const QGradient& gradient) {
    QBrush& brush = brushOf(value);
    QBrush edited(gradient);
    edited.setTransform(brush.transform());
    brush = edited;
}

template <class G>
G gripGradientOf(ValueBrush* value) {
    return G(*static_cast<const G*>(brushOf(value).gradient()));
}

// Applies the stops to a copy of the brush's gradient and stores it; false for non-gradients.
bool storeStops(ValueBrush* value, const QGradientStops& stops) {
    const QBrush& brush = brushOf(value);
    switch (brush.style()) {
        case Qt::LinearGradientPattern: {
            QLinearGradient gradient = gripGradientOf<QLinearGradient>(value);
            gradient.setStops(stops);
            storeGradient(value, gradient);
            return true;
        }
        case Qt::RadialGradientPattern: {
            QRadialGradient gradient = gripGradientOf<QRadialGradient>(value);
            gradient.setStops(stops);
            storeGradient(value, gradient);
            return true;
        }
        case Qt::ConicalGradientPattern: {
            QConicalGradient gradient = gripGradientOf<QConicalGradient>(value);
            gradient.setStops(stops);
            storeGradient(value, gradient);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

bool GripPoint::writeBackBrush(DbEntity* entity) {
    if (!writeBack_) return true;
    if (!entity || !brush_) return false;
    return entity->set(fieldName_, Variable(brush_), PWR_NORMAL) != RES_ERROR;
}

// ---- helper points

bool GripPoint::makeBrushHelper(DbEntity* entity, bool writeBack) {
    if (!entity || !brush_) return false;
    switch (brushOf(brush_).style()) {
        case Qt::LinearGradientPattern:
            return makeLinearGradient(entity, writeBack);
        case Qt::RadialGradientPattern:
            return makeRadialGradient(entity, writeBack);
        case Qt::ConicalGradientPattern:
            return makeConicalGradient(entity, writeBack);
        default:
            return false;
    }
}

bool GripPoint::makeLinearGradient(DbEntity* entity, bool writeBack) {
    helpers_.clear();
    if (!brush_ || !brushOf(brush_).gradient()) return false;
    QLinearGradient gradient = gripGradientOf<QLinearGradient>(brush_);
    if (gradient.start() == QPointF(0, 0) && gradient.finalStop() == QPointF(1, 1)) {
        gradient.setStart(objectRect_.topLeft());
        gradient.setFinalStop(objectRect_.bottomRight());
        storeGradient(brush_, gradient);
        writeBack = true;
    }
    const QLineF line(gradient.start(), gradient.finalStop());
    for (const QGradientStop& stop : gradient.stops()) {
        const QPointF at = along(line.p1(), line.length() * stop.first, line.angle());
        helpers_.push_back(HelperPoint{objectMatrix_.map(at), stop.second});
    }
    if (writeBack_ && writeBack) writeBackBrush(entity);
    return true;
}

bool GripPoint::makeRadialGradient(DbEntity* entity, bool writeBack) {
    helpers_.clear();
    if (!brush_ || !brushOf(brush_).gradient()) return false;
    QRadialGradient gradient = gripGradientOf<QRadialGradient>(brush_);
    const double diagonal = QLineF(objectRect_.topLeft(), objectRect_.bottomRight()).length();
    if (gradient.radius() == 1.0 && diagonal > 5) {
        gradient.setCenter(objectRect_.center());
        gradient.setFocalPoint(objectRect_.center());
        gradient.setRadius(diagonal / 2);
        storeGradient(brush_, gradient);
        writeBack = true;
    }
    QPointF first = gradient.center();
    double angle = 0;
    double length = gradient.radius();
    if (!(gradient.focalPoint() == gradient.center())) {
        const QLineF towardCentre(gradient.focalPoint(), gradient.center());
        first = gradient.focalPoint();
        angle = towardCentre.angle();
        length = towardCentre.length() + gradient.radius();
    }
    for (const QGradientStop& stop : gradient.stops()) {
        const QPointF at = along(first, length * stop.first, angle);
        helpers_.push_back(HelperPoint{objectMatrix_.map(at), stop.second});
    }
    if (writeBack_ && writeBack) writeBackBrush(entity);
    return true;
}

bool GripPoint::makeConicalGradient(DbEntity* entity, bool writeBack) {
    helpers_.clear();
    if (!brush_ || !brushOf(brush_).gradient()) return false;
    QConicalGradient gradient = gripGradientOf<QConicalGradient>(brush_);
    if (gradient.center().x() == 0 && gradient.center().y() == 0) {
        gradient.setCenter(objectRect_.center());
        storeGradient(brush_, gradient);
    }
    const double reach = std::max(objectRect_.width(), objectRect_.height()) / 2;
    const QGradientStops stops = gradient.stops();
    for (int i = 0; i < stops.size(); ++i) {
        const QPointF at =
            i == 0 ? gradient.center()
                   : along(gradient.center(), reach, stops[i].first * 360 + gradient.angle());
        helpers_.push_back(HelperPoint{objectMatrix_.map(at), stops[i].second});
    }
    if (writeBack_ && writeBack) writeBackBrush(entity);
    return true;
}

// ---- hit test, tooltip, drawing

int GripPoint::hintTestBrush(const QPointF& p, double tolerance) const {
    if (!brush_ || helpers_.size() < 2) return -1;
    const Qt::BrushStyle style = brushOf(brush_).style();
    if (style != Qt::LinearGradientPattern && style != Qt::RadialGradientPattern &&
        style != Qt::ConicalGradientPattern) {
        return -1;
    }
    for (size_t i = 0; i < helpers_.size(); ++i) {
        const QPointF& at = helpers_[i].point;
        if (std::fabs(p.x() - at.x()) <= tolerance && std::fabs(p.y() - at.y()) <= tolerance) {
            return static_cast<int>(i) + 1;
        }
    }
    const QPointF& first = helpers_.front().point;
    if (style == Qt::ConicalGradientPattern) {
        const double ring = distance(first, helpers_[1].point);
        return std::fabs(distance(p, first) - ring) <= tolerance ? 0 : -1;
    }
    return distancePtoSegment(p, first, helpers_.back().point) <= tolerance ? 0 : -1;
}

bool GripPoint::getTooltip(int part, QPointF& at, std::wstring& text) const {
    if (!brush_ || helpers_.size() < 2 || part < 0 || part > static_cast<int>(helpers_.size())) {
        return false;
    }
    const Qt::BrushStyle style = brushOf(brush_).style();
    if (style != Qt::LinearGradientPattern && style != Qt::RadialGradientPattern &&
        style != Qt::ConicalGradientPattern) {
        return false;
    }
    text = tooltip_ + partText(style, part, static_cast<int>(helpers_.size()));
    const int shownFrom = style == Qt::LinearGradientPattern ? 1 : 2;
    if (part >= shownFrom) at = helpers_[static_cast<size_t>(part - 1)].point;
    return true;
}

void GripPoint::drawBrush(View&, QPainter& painter, double scale) {
    if (!brush_ || helpers_.size() < 2) return;
    const QBrush& brush = brushOf(brush_);
    if (scale == 0) scale = 1;
    if (brush.style() == Qt::RadialGradientPattern || brush.style() == Qt::ConicalGradientPattern) {
        QPointF centre;
        double radius = 0;
        if (brush.style() == Qt::RadialGradientPattern) {
            const auto* radial = static_cast<const QRadialGradient*>(brush.gradient());
            centre = radial->center();
            radius = radial->radius();
        } else {
            centre = static_cast<const QConicalGradient*>(brush.gradient())->center();
            radius = std::max(objectRect_.width(), objectRect_.height()) / 2;
        }
        painter.save();
        painter.setTransform(QTransform(objectMatrix_), true);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(cosmeticPen(QColor(255, 255, 255, 80), 3));
        painter.drawEllipse(centre, radius, radius);
        painter.setPen(cosmeticPen(QColor(0, 0, 0, 128), 1, Qt::DashLine));
        painter.drawEllipse(centre, radius, radius);
        painter.restore();
    }

    const QLineF control(helpers_.front().point, helpers_.back().point);
    double snapped = 0;
    const bool onSnap = snappedAngle(control.angle(), snapped);
    painter.setPen(cosmeticPen(QColor(255, 255, 255, 80), 3));
    painter.drawLine(control);
    painter.setPen(
        cosmeticPen(onSnap ? QColor(255, 0, 0, 180) : QColor(0, 0, 0, 100), 1, Qt::DashLine));
    painter.drawLine(control);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(cosmeticPen(Qt::white, 2));
    for (auto it = helpers_.rbegin(); it != helpers_.rend(); ++it) {
        painter.drawEllipse(it->point, 9 / scale, 9 / scale);
    }
    painter.setPen(cosmeticPen(QColor(100, 100, 100, 255), 1));
    for (auto it = helpers_.rbegin(); it != helpers_.rend(); ++it) {
        painter.setBrush(it->color);
        painter.drawEllipse(it->point, 8 / scale, 8 / scale);
    }
}

// ---- edits

bool GripPoint::stopFraction(const QPointF& to, double& f) const {
    const QBrush& brush = brushOf(brush_);
    if (brush.style() == Qt::ConicalGradientPattern) {
        const auto* conical = static_cast<const QConicalGradient*>(brush.gradient());
        const QPointF local = objectMatrix_.inverted().map(to);
        double angle = QLineF(conical->center(), local).angle() - conical->angle();
        while (angle < 0) angle += 360;
        while (angle >= 360) angle -= 360;
        f = angle / 360;
        return true;
    }
    const QLineF control(helpers_.front().point, helpers_.back().point);
    if (control.length() == 0) return false;
    const QLineF across(to, along(to, 100, control.angle() + 90));
    QPointF crossing;
    if (control.intersects(across, &crossing) == QLineF::NoIntersection) return false;
    f = distance(control.p1(), crossing) / control.length();
    return true;
}

bool GripPoint::requestMoveBrushGripPoint(EntityGrip&, DbEntity* entity, int part,
                                          const QPointF& from, const QPointF& to) {
    if (!entity || !brush_ || part < 0 || helpers_.size() < 2) return false;
    const int count = static_cast<int>(helpers_.size());
    if (part > count) return false;
    const Qt::BrushStyle style = brushOf(brush_).style();
    const QMatrix inverse = objectMatrix_.inverted();
    const QPointF local = inverse.map(to);
    const QPointF localStep = local - inverse.map(from);

    const bool translation =
        (part == 0 && (style == Qt::LinearGradientPattern || style == Qt::RadialGradientPattern)) ||
        (part == 1 && style == Qt::ConicalGradientPattern);
    if (translation) {
        if (style == Qt::LinearGradientPattern) {
            QLinearGradient gradient = gripGradientOf<QLinearGradient>(brush_);
            gradient.setStart(gradient.start() + localStep);
            gradient.setFinalStop(gradient.finalStop() + localStep);
            storeGradient(brush_, gradient);
        } else if (style == Qt::RadialGradientPattern) {
            QRadialGradient gradient = gripGradientOf<QRadialGradient>(brush_);
            gradient.setCenter(gradient.center() + localStep);
            gradient.setFocalPoint(gradient.focalPoint() + localStep);
            storeGradient(brush_, gradient);
        } else {
            QConicalGradient gradient = gripGradientOf<QConicalGradient>(brush_);
            gradient.setCenter(gradient.center() + localStep);
            storeGradient(brush_, gradient);
        }
        for (HelperPoint& helper : helpers_) helper.point += to - from;
        return writeBackBrush(entity);
    }

    if (style == Qt::LinearGradientPattern && (part == 1 || part == count)) {
        QLinearGradient gradient = gripGradientOf<QLinearGradient>(brush_);
        const QPointF other = part == 1 ? gradient.finalStop() : gradient.start();
        QPointF point = local;
        const QLineF line(other, point);
        double snapped = 0;
        if (snappedAngle(line.angle(), snapped)) point = along(other, line.length(), snapped);
        if (part == 1) {
            gradient.setStart(point);
        } else {
            gradient.setFinalStop(point);
        }
        storeGradient(brush_, gradient);
        return makeBrushHelper(entity, true);
    }
    if (style == Qt::RadialGradientPattern && part == 1) {
        QRadialGradient gradient = gripGradientOf<QRadialGradient>(brush_);
        QPointF point = local;
        const double limit = gradient.radius() - 0.01;
        const QLineF line(gradient.center(), point);
        if (line.length() >= limit) point = along(gradient.center(), limit, line.angle());
        gradient.setFocalPoint(point);
        storeGradient(brush_, gradient);
        return makeBrushHelper(entity, true);
    }
    if (style == Qt::RadialGradientPattern && part == count) {
        QRadialGradient gradient = gripGradientOf<QRadialGradient>(brush_);
        const double reach = distance(gradient.center(), local);
        if (reach < distance(gradient.center(), gradient.focalPoint())) return false;
        gradient.setRadius(reach);
        storeGradient(brush_, gradient);
        return makeBrushHelper(entity, true);
    }
    if (style == Qt::ConicalGradientPattern && part == count) {
        QConicalGradient gradient = gripGradientOf<QConicalGradient>(brush_);
        gradient.setAngle(QLineF(gradient.center(), local).angle());
        storeGradient(brush_, gradient);
        return makeBrushHelper(entity, true);
    }
    if (part == 0) return false;
    if (style != Qt::LinearGradientPattern && style != Qt::RadialGradientPattern &&
        style != Qt::ConicalGradientPattern) {
        return false;
    }

    // An inner colour stop slides between its neighbours.
    QGradientStops stops = brushOf(brush_).gradient()->stops();
    if (part < 2 || part >= stops.size()) return false;
    double f = 0;
    if (!stopFraction(to, f)) return false;
    if (!(f > stops[part - 2].first && f < stops[part].first)) return false;
    stops[part - 1].first = f;
    storeStops(brush_, stops);
    return makeBrushHelper(entity, true);
}

bool GripPoint::getBrushColorStopByIndex(int part, double& pos, QColor& color) const {
    if (!brush_ || helpers_.size() < 2) return false;
    const QGradient* gradient = brushOf(brush_).gradient();
    if (!gradient) return false;
    const QGradientStops stops = gradient->stops();
    if (part < 1 || part > stops.size()) return false;
    pos = stops[part - 1].first;
    color = stops[part - 1].second;
    return true;
}

bool GripPoint::requestAddBrushColorStop(EntityGrip&, DbEntity* entity, int part,
                                         const QPointF& point, const QColor& color) {
    if (part != 0 || !entity || !brush_ || helpers_.size() < 2) return false;
    const QGradient* gradient = brushOf(brush_).gradient();
    if (!gradient) return false;
    double f = 0;
    if (!stopFraction(point, f) || !(f > 0 && f < 1)) return false;
    QGradientStops stops = gradient->stops();
    auto after = std::find_if(stops.begin(), stops.end(),
                              [f](const QGradientStop& stop) { return stop.first > f; });
    if (after == stops.end()) return false;
    stops.insert(after, QGradientStop(f, color));
    if (!storeStops(brush_, stops)) return false;
    return makeBrushHelper(entity, true);
}

bool GripPoint::requestRemoveBrushColorStop(EntityGrip&, DbEntity* entity, int part) {
    if (!entity || !brush_ || helpers_.size() < 2) return false;
    const QGradient* gradient = brushOf(brush_).gradient();
    if (!gradient) return false;
    QGradientStops stops = gradient->stops();
    if (part < 2 || part > stops.size() - 1) return false;
    stops.removeAt(part - 1);
    if (!storeStops(brush_, stops)) return false;
    // Rebuilding writes the brush back.
    return makeBrushHelper(entity, true);
}

bool GripPoint::requestSetBrushColorStop(EntityGrip&, DbEntity* entity, int part,
                                         const QColor& color) {
    if (!entity || !brush_ || helpers_.size() < 2) return false;
    const QGradient* gradient = brushOf(brush_).gradient();
    if (!gradient) return false;
    QGradientStops stops = gradient->stops();
    if (part < 1 || part > stops.size()) return false;
    stops[part - 1].second = color;
    if (!storeStops(brush_, stops)) return false;
    if (helpers_.size() != static_cast<size_t>(stops.size())) return makeBrushHelper(entity, true);
    helpers_[static_cast<size_t>(part - 1)].color = color;
    return writeBackBrush(entity);
}

bool GripPoint::moveBrushToCenter(DbEntity* entity) {
    if (!entity || !brush_) return false;
    const QPointF centre = objectRect_.center();
    switch (brushOf(brush_).style()) {
        case Qt::LinearGradientPattern: {
            QLinearGradient gradient = gripGradientOf<QLinearGradient>(brush_);
            const QPointF step = centre - (gradient.start() + gradient.finalStop()) / 2;
            gradient.setStart(gradient.start() + step);
            gradient.setFinalStop(gradient.finalStop() + step);
            storeGradient(brush_, gradient);
            break;
        }
        case Qt::RadialGradientPattern: {
            QRadialGradient gradient = gripGradientOf<QRadialGradient>(brush_);
            const QPointF step = centre - gradient.center();
            gradient.setCenter(gradient.center() + step);
            gradient.setFocalPoint(gradient.focalPoint() + step);
            storeGradient(brush_, gradient);
            break;
        }
        case Qt::ConicalGradientPattern: {
            QConicalGradient gradient = gripGradientOf<QConicalGradient>(brush_);
            gradient.setCenter(centre);
            storeGradient(brush_, gradient);
            break;
        }
        default:
            return false;
    }
    return makeBrushHelper(entity, true);
}

bool GripPoint::setBrushColorPointToSameSpace(DbEntity* entity) {
    if (!entity || !brush_) return false;
    const QBrush& brush = brushOf(brush_);
    if (brush.style() == Qt::LinearGradientPattern || brush.style() == Qt::RadialGradientPattern) {
        QGradientStops stops = brush.gradient()->stops();
        const int n = stops.size();
        if (n < 3) return false;
        for (int i = 1; i < n - 1; ++i) stops[i].first = static_cast<double>(i) / (n - 1);
        stops[n - 1].first = 1.0;
        storeStops(brush_, stops);
    } else if (brush.style() != Qt::ConicalGradientPattern) {
        return false;
    }
    return makeBrushHelper(entity, true);
}

}  // namespace kx
