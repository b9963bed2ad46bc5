#include "kx/object/classdefine_builtin.h"

#include "kx/entity/curve.h"
#include "kx/entity/dbinsert.h"
#include "kx/entity/set.h"

namespace kx {

// The built-in classes are definitions of static storage made here, in their fixed order
// ("object", "entity", "ecs", "design", "set", "insert", "curve", "conn"), so that they are
// registered before any other class can take their names.
void registerBuiltInClassDefines() {
    registerSetClass();
    registerInsertClass();
    registerCurveClass();
}

}  // namespace kx
