#include "libpxlent/entities/rtext.h"

namespace kx {

DbRText::DbRText(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {}

DbRText::~DbRText() = default;

const char* DbRText::definitionText() {
    return "{}";
}

}  // namespace kx
