#include "libpxlent/entities/scaleline.h"

namespace kx {

DbHScaleLine::DbHScaleLine(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {}

DbHScaleLine::~DbHScaleLine() = default;

const char* DbHScaleLine::definitionText() {
    return "{}";
}

DbVScaleLine::DbVScaleLine(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {}

DbVScaleLine::~DbVScaleLine() = default;

const char* DbVScaleLine::definitionText() {
    return "{}";
}

}  // namespace kx
