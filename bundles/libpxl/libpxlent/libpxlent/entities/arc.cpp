#include "libpxlent/entities/arc.h"

namespace kx {

DbArc::DbArc(ClassDefine* classDefine, IObjectContainer* container)
    : DbEntity(classDefine, container) {}

DbArc::~DbArc() = default;

const char* DbArc::definitionText() {
    return "{}";
}

}  // namespace kx
