#pragma once
// A circle.

#include "kx/entity/ecs.h"

namespace kx {

class DbCircle : public DbECSEntity {
public:
    DbCircle(ClassDefine* classDefine, IObjectContainer* container);
    ~DbCircle() override;

    // The class-definition text.
    static const char* definitionText();
};

}  // namespace kx
