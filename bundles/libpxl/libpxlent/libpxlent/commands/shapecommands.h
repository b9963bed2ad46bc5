#pragma once
// Pointer callbacks of the ring commands' grip preview.

#include <QPointF>

namespace kx {

class DbObject;

namespace commands {

// Writes "r" = the distance from start to the pointer; true when the write succeeded.
bool setTorusOuterRadius(DbObject* entity, const QPointF& start, const QPointF& current);
// Writes "r_in" = that distance while it does not exceed "r"; false otherwise.
bool setTorusInnerRadius(DbObject* entity, const QPointF& start, const QPointF& current);

}  // namespace commands
}  // namespace kx
