#pragma once
// The chart placeholder.

#include "kx/entity/ecs.h"

namespace kx {

class DbChart : public DbECSEntity {
public:
    DbChart(ClassDefine* classDefine, IObjectContainer* container);
    ~DbChart() override;

    // The class-definition text.
    static const char* definitionText();
};

}  // namespace kx
