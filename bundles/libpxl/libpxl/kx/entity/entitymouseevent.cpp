/*
 * Fills the mouse event record that a hit test hands on; the four-argument constructor delegates
 * with a delta of 0, and the level is narrowed to short.
 */
#include "kx/entity/entitymouseevent.h"

#include "kx/entity/entity.h"

namespace kx {

EntityMouseEvent::EntityMouseEvent() = default;

EntityMouseEvent::EntityMouseEvent(DbEntity* entity, const QPointF& position, unsigned short kind,
                                   int level)
    : EntityMouseEvent(entity, position, kind, level, 0) {}

EntityMouseEvent::EntityMouseEvent(DbEntity* entity, const QPointF& position, unsigned short kind,
                                   int level, int delta)
    : entity_(entity),
      kind_(kind),
      position_(position),
      level_(static_cast<short>(level)),
      delta_(delta) {}

void EntityMouseEvent::setStatus(short bits, bool on) {
    // Touches just the given bits: with a status of 3, clearing 1 leaves 2.
    status_ = static_cast<short>(on ? (status_ | bits) : (status_ & ~bits));
}

}  // namespace kx
