#pragma once
// One mouse event addressed to one entity.

#include <QPointF>
#include <cstdint>

#include "kivcommon/api.h"
#include "kx/value/objectref.h"

namespace kx {

class DbEntity;

// The entity that receives the event, the kind, the cursor in the entity's own coordinates, the
// entity's nesting level in the hit test and its hover state: what a hit test hands to the view,
// whose routing (kx/view/mouseevent.h) turns it into the entity's signals.
class KIV_API EntityMouseEvent {
public:
    // Event kinds; also the entity status bits of the kinds an entity takes.
    static constexpr uint16_t Press = 256;
    static constexpr uint16_t Release = 512;
    static constexpr uint16_t Move = 1024;
    static constexpr uint16_t Wheel = 2048;

    // Hover states of the status word.
    static constexpr short StatusOutside = 0;
    static constexpr short StatusEntered = 1;
    static constexpr short StatusMoved = 2;

    EntityMouseEvent();
    EntityMouseEvent(DbEntity* entity, const QPointF& position, unsigned short kind, int level);
    EntityMouseEvent(DbEntity* entity, const QPointF& position, unsigned short kind, int level,
                     int delta);
    EntityMouseEvent(const EntityMouseEvent& other) = default;
    EntityMouseEvent& operator=(const EntityMouseEvent& other) = default;
    ~EntityMouseEvent() = default;

    const DbObjectReader& entity() const { return entity_; }
    unsigned short eventType() const { return kind_; }
    long long key() const { return key_; }
    const QPointF& position() const { return position_; }
    short level() const { return level_; }
    int delta() const { return delta_; }
    bool isDbClick() const { return dbClick_; }
    void setDbClick(bool on) { dbClick_ = on; }
    // True when any of the bits is set in the status word.
    bool status(short bits) const { return (status_ & bits) != 0; }
    void setStatus(short bits, bool on);
    short statusWord() const { return status_; }
    void setStatusWord(short status) { status_ = status; }
    void setKey(long long key) { key_ = key; }
    void setPosition(const QPointF& position) { position_ = position; }
    void setDelta(int delta) { delta_ = delta; }

private:
    DbObjectReader entity_;
    unsigned short kind_ = 0;
    long long key_ = 0;
    QPointF position_;
    bool dbClick_ = false;
    short level_ = -1;
    int delta_ = 0;
    short status_ = StatusOutside;
};

}  // namespace kx
