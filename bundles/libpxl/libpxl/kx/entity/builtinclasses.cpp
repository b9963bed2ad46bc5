#include "kx/entity/connector.h"
#include "kx/entity/curve.h"
#include "kx/entity/dbinsert.h"
#include "kx/entity/designentity.h"
#include "kx/entity/ecs.h"
#include "kx/entity/entity.h"
#include "kx/entity/set.h"
#include "kx/object/classdefine_builtin.h"

namespace kx {

namespace {

// The entity layer's built-in classes are definitions of static storage made by these calls,
// in their fixed order after "object" ("entity", "ecs", "design", "set", "insert", "curve",
// "conn"), so that they are registered before any other class can take their names.
void registerEntityLayerClasses() {
    registerEntityClass();
    registerEcsClass();
    registerDesignClass();
    registerSetClass();
    registerInsertClass();
    registerCurveClass();
    registerConnectorClass();
}

// Hands the classes to the class registry when the library loads.
struct EntityLayerClassesInstall {
    EntityLayerClassesInstall() { setBuiltInClassInstaller(&registerEntityLayerClasses); }
} entityLayerClassesInstall;

}  // namespace

}  // namespace kx
