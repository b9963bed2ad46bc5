#pragma once
// One mouse event addressed to one entity.

#include <QPointF>
#include <cstdint>

namespace kx {

class DbEntity;

// The entity hit, the point in its coordinates, the event kinds it takes and its depth.
struct EntityMouseEvent {
    // Event kinds; also the entity status bits of the kinds an entity takes.
    static constexpr uint16_t Press = 256;
    static constexpr uint16_t Release = 512;
    static constexpr uint16_t Move = 1024;
    static constexpr uint16_t Wheel = 2048;

    EntityMouseEvent(DbEntity* entity, const QPointF& point, uint16_t kinds, int level)
        : entity(entity), point(point), kinds(kinds), level(level) {}

    DbEntity* entity;
    QPointF point;
    uint16_t kinds;
    int level;
};

}  // namespace kx
