#pragma once
// Property reads, events and grips common to the entities built on an ArcGeometry.

#include <QPointF>
#include <string>

#include "kx/base/result.h"
#include "kx/entity/entity.h"
#include "libpxlent/entities/arcgeometry.h"

namespace kx {

class AttrPen;
class EntityGrip;
class Variable;

namespace arcpart {

// Reads centre, radius, the angles or the pen; RES_UNDEFINE_PROPERTY for any other name.
RESULT getProperty(const ArcGeometry& geometry, const AttrPen& pen, const std::string& name,
                   Variable& value);
// Recentres the middle grip on a grip drop and refreshes the grips on a change.
bool onEvent(ArcGeometry& geometry, EntityEvent event);
// Offers the start, middle and end grips; returns their count.
int appendGrips(ArcGeometry& geometry, EntityGrip& grip);
// Puts grip index (0 start, 1 middle, 2 end) at the point; false for any other index.
bool moveGrip(ArcGeometry& geometry, int index, const QPointF& point);

}  // namespace arcpart
}  // namespace kx
