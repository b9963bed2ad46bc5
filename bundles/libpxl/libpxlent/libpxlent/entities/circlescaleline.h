#pragma once
// A circular scale.

#include "kx/entity/ecs.h"

namespace kx {

class DbCircleScaleLine : public DbECSEntity {
public:
    DbCircleScaleLine(ClassDefine* classDefine, IObjectContainer* container);
    ~DbCircleScaleLine() override;

    // The class-definition text.
    static const char* definitionText();
};

}  // namespace kx
