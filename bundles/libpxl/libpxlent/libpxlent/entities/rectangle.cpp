#include "libpxlent/entities/rectangle.h"

namespace kx {

DbRectangle::DbRectangle(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {}

DbRectangle::~DbRectangle() = default;

const char* DbRectangle::definitionText() {
    return "{}";
}

}  // namespace kx
