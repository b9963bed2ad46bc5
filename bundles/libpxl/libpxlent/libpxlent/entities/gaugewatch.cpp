#include "libpxlent/entities/gaugewatch.h"

namespace kx {

DbGaugeWatch::DbGaugeWatch(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {}

DbGaugeWatch::~DbGaugeWatch() = default;

const char* DbGaugeWatch::definitionText() {
    return "{}";
}

}  // namespace kx
