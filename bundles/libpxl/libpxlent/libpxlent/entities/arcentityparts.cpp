/*
 * Handles the grips of an ArcGeometry on behalf of the entity that owns it. The grips are
 * refreshed before they are offered or moved, while deriving the circle from a moved grip is left
 * to the caller.
 */
#include "libpxlent/entities/arcentityparts.h"

#include "kx/base/language.h"
#include "kx/entity/gripset.h"
#include "kx/value/attributes.h"
#include "kx/value/variable.h"
#include "libpxlent/entities/shapesupport.h"

namespace kx {
namespace arcpart {

bool onEvent(ArcGeometry& geometry, EntityEvent event) {
    if (event == EntityEventGripDrop) {
        geometry.centreMiddleGrip();
        return true;
    }
    if (event == EntityEventChanged) {
        geometry.updateGrips();
        return true;
    }
    return false;
}

int appendGrips(ArcGeometry& geometry, IGripSet& grip) {
    geometry.updateGrips();
    const QColor& colour = shape::gripColour();
    // The order of the appends sets the indexes 0, 1 and 2 that moveGrip() switches on.
    grip.append(GripPoint::Node, geometry.startGrip, tr("entity", L"圆弧起点"), colour,
                shape::kGripSnap);
    grip.append(GripPoint::Node, geometry.middleGrip, tr("entity", L"圆弧夹点"), colour,
                shape::kGripSnap);
    grip.append(GripPoint::Node, geometry.endGrip, tr("entity", L"圆弧终点"), colour,
                shape::kGripSnap);
    return 3;
}

bool moveGrip(ArcGeometry& geometry, int index, const QPointF& point) {
    // The caller derives the circle from all three grips, so the two that are not moved must be
    // current as well.
    geometry.updateGrips();
    switch (index) {
        case 0:
            geometry.startGrip = point;
            return true;
        case 1:
            geometry.middleGrip = point;
            return true;
        case 2:
            geometry.endGrip = point;
            return true;
        default:
            return false;
    }
}

}  // namespace arcpart
}  // namespace kx
