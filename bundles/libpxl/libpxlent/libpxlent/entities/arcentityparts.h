#pragma once
// Property-list readers and writers, events and grips common to the entities built on an
// ArcGeometry.

#include <QPointF>

#include "kx/base/result.h"
#include "kx/entity/entity.h"
#include "kx/value/variable.h"
#include "libpxlent/entities/arcgeometry.h"
#include "libpxlent/entities/propertytable.h"

namespace kx {

class IGripSet;

namespace arcpart {

// Property-list reader of a field of the geometry kept in Geometry.
template <auto Geometry, auto Field, class Owner>
bool readGeometry(const Owner& owner, Variable& value, PropertyReadReason) {
    value.set((owner.*Geometry).*Field);
    return true;
}
// Property-list writer of the centre or an angle: the grips go stale and the shape is made again
// whatever the value; false, and the field unchanged, when it does not convert.
template <auto Geometry, auto Field, class Owner>
bool storeGeometry(Owner& owner, const Variable& value) {
    ArcGeometry& geometry = owner.*Geometry;
    geometry.gripsStale = true;
    owner.regen();
    return value.get(geometry.*Field);
}
// Property-list writer of the radius: above zero, then the grips go stale and the shape is made
// again; false, and nothing changed, for other values.
template <auto Geometry, class Owner>
bool storeRadius(Owner& owner, const Variable& value) {
    double radius = 0;
    if (!value.get(radius) || !(radius > 0)) return false;
    ArcGeometry& geometry = owner.*Geometry;
    geometry.radius = radius;
    geometry.gripsStale = true;
    owner.regen();
    return true;
}

// The property entries of an arc-shaped class: the centre (its entry copies the whole geometry),
// the radius and the two angles, with the definition texts of a point and of a real, followed
// by the class's other entries.
template <auto Geometry, class Owner>
std::vector<typename PropertyTable<Owner>::Entry> geometryEntries(
    const char* point, const char* real,
    std::initializer_list<typename PropertyTable<Owner>::Entry> others) {
    using Table = PropertyTable<Owner>;
    std::vector<typename Table::Entry> entries{
        Table::template field<Geometry>("center", point,
                                        &readGeometry<Geometry, &ArcGeometry::centre, Owner>,
                                        &storeGeometry<Geometry, &ArcGeometry::centre, Owner>),
        Table::computed("radius", real, &readGeometry<Geometry, &ArcGeometry::radius, Owner>,
                        &storeRadius<Geometry, Owner>),
        Table::computed("startAngle", real,
                        &readGeometry<Geometry, &ArcGeometry::startAngle, Owner>,
                        &storeGeometry<Geometry, &ArcGeometry::startAngle, Owner>),
        Table::computed("spanAngle", real, &readGeometry<Geometry, &ArcGeometry::spanAngle, Owner>,
                        &storeGeometry<Geometry, &ArcGeometry::spanAngle, Owner>),
    };
    entries.insert(entries.end(), others.begin(), others.end());
    return entries;
}

// Recentres the middle grip on a grip drop and refreshes the grips on a change.
bool onEvent(ArcGeometry& geometry, EntityEvent event);
// Offers the start, middle and end grips; returns their count.
int appendGrips(ArcGeometry& geometry, IGripSet& grip);
// Puts grip index (0 start, 1 middle, 2 end) at the point; false for any other index.
bool moveGrip(ArcGeometry& geometry, int index, const QPointF& point);

}  // namespace arcpart
}  // namespace kx
