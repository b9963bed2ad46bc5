#include "libpxlent/entities/textrect.h"

namespace kx {

DbTextRect::DbTextRect(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {}

DbTextRect::~DbTextRect() = default;

const char* DbTextRect::definitionText() {
    return "{}";
}

}  // namespace kx
