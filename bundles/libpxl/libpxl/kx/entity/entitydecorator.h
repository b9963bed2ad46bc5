#pragma once
// What an entity's design painting asks of the active editor: drawing over the entity.

#include "kivcommon/api.h"

class QPainter;

namespace kx {

class DbEntity;

class KIV_API IEntityDecorator {
public:
    // Draws over an entity after it painted itself, in the entity's coordinates.
    virtual void drawEntityDecoration(QPainter& painter, DbEntity* entity) = 0;

protected:
    ~IEntityDecorator() = default;
};

}  // namespace kx
