// KxBrush::apply reads the bounds of the entity a brush is bound to, so it is defined here.

#include "kx/entity/entity.h"
#include "kx/value/objectref.h"
#include "kx/value/themecolor.h"

namespace kx {

bool KxBrush::apply() {
    DbEntity* entity = object_ ? object_->entity() : nullptr;
    if (!entity || !brush_.gradient()) return false;
    return fitGradient(entity->boundRect());
}

}  // namespace kx
