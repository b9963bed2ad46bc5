#pragma once
// A text in a rectangle.

#include "kx/entity/ecs.h"

namespace kx {

class DbTextRect : public DbECSEntity {
public:
    DbTextRect(ClassDefine* classDefine, IObjectContainer* container);
    ~DbTextRect() override;

    // The class-definition text.
    static const char* definitionText();
};

}  // namespace kx
