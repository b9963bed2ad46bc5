#pragma once
// A multi-line text.

#include "kx/entity/ecs.h"

namespace kx {

class DbMText : public DbECSEntity {
public:
    DbMText(ClassDefine* classDefine, IObjectContainer* container);
    ~DbMText() override;

    // The class-definition text.
    static const char* definitionText();
};

}  // namespace kx
