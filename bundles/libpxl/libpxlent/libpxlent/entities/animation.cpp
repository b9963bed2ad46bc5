#include "libpxlent/entities/animation.h"

namespace kx {

DbAnimation::DbAnimation(ClassDefine* classDefine, IObjectContainer* container)
    : DbDesignEntity(classDefine, container) {}

DbAnimation::~DbAnimation() = default;

const char* DbAnimation::definitionText() {
    return "{}";
}

}  // namespace kx
