#include "libpxlent/entities/circlescaleline.h"

namespace kx {

DbCircleScaleLine::DbCircleScaleLine(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {}

DbCircleScaleLine::~DbCircleScaleLine() = default;

const char* DbCircleScaleLine::definitionText() {
    return "{}";
}

}  // namespace kx
