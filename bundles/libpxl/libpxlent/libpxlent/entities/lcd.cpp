#include "libpxlent/entities/lcd.h"

namespace kx {

DbLcd::DbLcd(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {}

DbLcd::~DbLcd() = default;

const char* DbLcd::definitionText() {
    return "{}";
}

}  // namespace kx
