#include "kx/object/classdefine_builtin.h"

#include "kx/entity/connector.h"
#include "kx/entity/curve.h"
#include "kx/entity/dbinsert.h"
#include "kx/entity/designentity.h"
#include "kx/entity/ecs.h"
#include "kx/entity/entity.h"
#include "kx/entity/set.h"
#include "kx/object/dbobject.h"

namespace kx {

// The built-in classes are definitions of static storage made here, in their fixed order
// ("object", "entity", "ecs", "design", "set", "insert", "curve", "conn"), so that they are
// registered before any other class can take their names.
void registerBuiltInClassDefines() {
    registerObjectClass();
    registerEntityClass();
    registerEcsClass();
    registerDesignClass();
    registerSetClass();
    registerInsertClass();
    registerCurveClass();
    registerConnectorClass();
}

}  // namespace kx
