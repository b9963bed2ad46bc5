#pragma once
// Small helpers shared by the shape entities: grip colour and snap, editor feature tests, copies
// of the base parts, property-list writers of numbers and attributes, and angle normalisation.

#include <QColor>
#include <QMatrix>
#include <QPointF>
#include <QRectF>

#include "kx/value/variable.h"

namespace kx {

class DbECSEntity;
class DbEntity;
class View;

namespace shape {

// Colour and snap mode of the shape grips.
const QColor& gripColour();
constexpr unsigned short kGripSnap = 17;

// The view's editor has the grip-edit feature.
bool gripFeature(const View& view);
// The view's editor has the fill feature.
bool fillFeature(const View& view);
// A command is running in the view.
bool commandRunning(const View& view);

// Copies what an entity's base part holds that a copy takes over: visibility, enabling and
// opacity (the id, index and container stay the target's).
void copyEntityPart(DbEntity& target, const DbEntity& source);
// As copyEntityPart, then the frame: base point, angle, scales and the base-grip flag.
void copyEcsPart(DbECSEntity& target, const DbECSEntity& source);

// Property-list writers of a number member: above zero, then the shape is made again
// (storePositive); not below zero (storeNonNegative). False, and the member unchanged, for other
// values.
template <auto Member, class Owner>
bool storePositive(Owner& owner, const Variable& value) {
    double number = 0;
    if (!value.get(number) || !(number > 0)) return false;
    owner.*Member = number;
    owner.regen();
    return true;
}
template <auto Member, class Owner>
bool storeNonNegative(Owner& owner, const Variable& value) {
    double number = 0;
    if (!value.get(number) || !(number >= 0)) return false;
    owner.*Member = number;
    return true;
}

// A property-list writer of an attribute (colour, font) that keeps the attribute when the value
// does not convert.
template <auto Member, class Owner>
bool storeLeniently(Owner& owner, const Variable& value) {
    value.get(&(owner.*Member), false);
    return true;
}

// The anchor slots of a round shape centred on its frame's origin: 0 top, 1 left, 2 bottom,
// 3 right at the radius, mapped through the frame; the side flag for left and right; the bounds
// of the disc in the parent's coordinates when asked. False for other slots.
bool roundAnchorSlot(const QMatrix& matrix, double radius, int slot, QPointF& point,
                     bool& horizontal, QRectF* rect);

// Degrees brought into [0, 360] as repeated adding or subtracting of 360 would: 360 stays 360,
// -360 becomes 0.
double normalisedDegrees(double degrees);

}  // namespace shape
}  // namespace kx
