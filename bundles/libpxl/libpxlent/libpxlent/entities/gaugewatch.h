#pragma once
// A dial gauge.

#include "kx/entity/ecs.h"

namespace kx {

class DbGaugeWatch : public DbECSEntity {
public:
    DbGaugeWatch(ClassDefine* classDefine, IObjectContainer* container);
    ~DbGaugeWatch() override;

    // The class-definition text.
    static const char* definitionText();
};

}  // namespace kx
