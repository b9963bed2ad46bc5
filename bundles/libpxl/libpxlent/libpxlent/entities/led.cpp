#include "libpxlent/entities/led.h"

namespace kx {

DbLed::DbLed(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {}

DbLed::~DbLed() = default;

const char* DbLed::definitionText() {
    return "{}";
}

}  // namespace kx
