#include "libpxlent/entities/chart.h"

namespace kx {

DbChart::DbChart(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {}

DbChart::~DbChart() = default;

const char* DbChart::definitionText() {
    return "{}";
}

}  // namespace kx
