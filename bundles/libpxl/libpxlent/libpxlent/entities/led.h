#pragma once
// An LED matrix display.

#include "kx/entity/ecs.h"

namespace kx {

class DbLed : public DbECSEntity {
public:
    DbLed(ClassDefine* classDefine, IObjectContainer* container);
    ~DbLed() override;

    // The class-definition text.
    static const char* definitionText();
};

}  // namespace kx
