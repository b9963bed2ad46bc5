#include "libpxlent/entities/polyline.h"

namespace kx {

DbPolyline::DbPolyline(ClassDefine* classDefine, IObjectContainer* container)
    : DbEntity(classDefine, container) {}

DbPolyline::~DbPolyline() = default;

const char* DbPolyline::definitionText() {
    return "{}";
}

}  // namespace kx
