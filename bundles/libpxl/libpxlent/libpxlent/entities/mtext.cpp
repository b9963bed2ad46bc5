#include "libpxlent/entities/mtext.h"

namespace kx {

DbMText::DbMText(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {}

DbMText::~DbMText() = default;

const char* DbMText::definitionText() {
    return "{}";
}

}  // namespace kx
