#include "libpxlent/entities/line.h"

namespace kx {

DbLine::DbLine(ClassDefine* classDefine, IObjectContainer* container)
    : DbEntity(classDefine, container) {}

DbLine::~DbLine() = default;

const char* DbLine::definitionText() {
    return "{}";
}

}  // namespace kx
