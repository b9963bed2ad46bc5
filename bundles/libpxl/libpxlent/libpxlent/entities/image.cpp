#include "libpxlent/entities/image.h"

namespace kx {

DbImage::DbImage(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {}

DbImage::~DbImage() = default;

const char* DbImage::definitionText() {
    return "{}";
}

}  // namespace kx
