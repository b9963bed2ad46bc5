#include "libpxlent/entities/timer.h"

namespace kx {

DbTimer::DbTimer(ClassDefine* classDefine, IObjectContainer* container)
    : DbDesignEntity(classDefine, container) {}

DbTimer::~DbTimer() = default;

const char* DbTimer::definitionText() {
    return "{}";
}

}  // namespace kx
