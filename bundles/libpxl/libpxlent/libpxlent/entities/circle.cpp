#include "libpxlent/entities/circle.h"

namespace kx {

DbCircle::DbCircle(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {}

DbCircle::~DbCircle() = default;

const char* DbCircle::definitionText() {
    return "{}";
}

}  // namespace kx
