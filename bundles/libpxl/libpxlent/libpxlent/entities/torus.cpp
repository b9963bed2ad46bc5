#include "libpxlent/entities/torus.h"

namespace kx {

DbTorus::DbTorus(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {}

DbTorus::~DbTorus() = default;

const char* DbTorus::definitionText() {
    return "{}";
}

DbTorusArc::DbTorusArc(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {}

DbTorusArc::~DbTorusArc() = default;

const char* DbTorusArc::definitionText() {
    return "{}";
}

}  // namespace kx
