#include "libpxlent/entities/text.h"

namespace kx {

DbText::DbText(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {}

DbText::~DbText() = default;

const char* DbText::definitionText() {
    return "{}";
}

}  // namespace kx
