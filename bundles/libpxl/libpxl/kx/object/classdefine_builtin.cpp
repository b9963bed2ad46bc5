#include "kx/object/classdefine_builtin.h"

namespace kx {

// The built-in classes are definitions of static storage made here, in their fixed order
// ("object", "entity", "ecs", "design", "set", "insert", "curve", "conn"), so that they are
// registered before any other class can take their names. None is built yet.
void registerBuiltInClassDefines() {}

}  // namespace kx
