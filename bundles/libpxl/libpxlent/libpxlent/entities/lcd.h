#pragma once
// A seven-segment display.

#include "kx/entity/ecs.h"

namespace kx {

class DbLcd : public DbECSEntity {
public:
    DbLcd(ClassDefine* classDefine, IObjectContainer* container);
    ~DbLcd() override;

    // The class-definition text.
    static const char* definitionText();
};

}  // namespace kx
