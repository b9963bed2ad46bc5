/*
 * Gives the shape entities common answers about editor features, copies of base state, anchor
 * points and angles. The functions work on what they are passed and keep nothing but constants.
 */
#include "libpxlent/entities/shapesupport.h"

#include <QPolygonF>
#include <cmath>

#include "kx/edit/command.h"
#include "kx/edit/ieditor.h"
#include "kx/entity/ecs.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"

namespace kx {
namespace shape {

const QColor& gripColour() {
    static const QColor colour(50, 50, 255);
    return colour;
}

bool gripFeature(const View& view) {
    return (view.editorFeatures() & IEditor::FeatureGrip) != 0;
}

bool fillFeature(const View& view) {
    return (view.editorFeatures() & IEditor::FeatureFill) != 0;
}

bool commandRunning(const View& view) {
    return view.command().isVaild();
}

void copyEntityPart(DbEntity& target, const DbEntity& source) {
    if (&target == &source) return;
    target.setStatus(DbObject::StatusVisible, source.status(DbObject::StatusVisible));
    target.setStatus(DbObject::StatusEnabled, source.status(DbObject::StatusEnabled));
    target.setOpacity(source.opacity());
}

void copyEcsPart(DbECSEntity& target, const DbECSEntity& source) {
    if (&target == &source) return;
    // Visibility, enabling and opacity are copied there, so just the frame's own values follow.
    copyEntityPart(target, source);
    target.setBase(source.base());
    target.setAngle(source.angle());
    target.setScaleX(source.scaleX());
    target.setScaleY(source.scaleY());
    target.setShowBaseGripPoint(source.showBaseGripPoint());
}

bool roundAnchorSlot(const QMatrix& matrix, double radius, int slot, QPointF& point,
                     bool& horizontal, QRectF* rect) {
    static const QPointF kDirections[4] = {QPointF(0, -1), QPointF(-1, 0), QPointF(0, 1),
                                           QPointF(1, 0)};
    if (slot < 0 || slot > 3) return false;
    // The direction is scaled first and mapped second, so the point follows the frame's turning
    // and scaling.
    point = matrix.map(kDirections[slot] * radius);
    horizontal = slot == 1 || slot == 3;
    if (rect) {
        // The bounds are those of the mapped square around the disc. Turned by 45 degrees, a
        // radius of 10 gives a side of about 28.3, not 20.
        const QRectF disc(-radius, -radius, 2 * radius, 2 * radius);
        *rect = matrix.map(QPolygonF(disc)).boundingRect();
    }
    return true;
}

double normalisedDegrees(double degrees) {
    // fmod gives what the repeated steps give, without looping over huge values.
    if (degrees > 360.0) {
        const double r = std::fmod(degrees, 360.0);
        // Whole turns above 360 end at 360, so 720 gives 360 while 370 gives 10.
        return r == 0 ? 360.0 : r;
    }
    if (degrees < 0) {
        double r = std::fmod(degrees, 360.0);
        // fmod keeps the sign of its first argument: -30 stays -30 and becomes 330.
        if (r < 0) r += 360.0;
        // For -360 fmod gives negative zero, which is replaced by plain 0.
        return r == 0 ? 0.0 : r;
    }
    return degrees;
}

}  // namespace shape
}  // namespace kx
