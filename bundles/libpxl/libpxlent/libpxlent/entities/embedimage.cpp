#include "libpxlent/entities/embedimage.h"

namespace kx {

DbEmbedImage::DbEmbedImage(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {}

DbEmbedImage::~DbEmbedImage() = default;

const char* DbEmbedImage::definitionText() {
    return "{}";
}

}  // namespace kx
