#pragma once
// A rectangle with rounded corners.

#include "kx/entity/ecs.h"

namespace kx {

class DbRectangle : public DbECSEntity {
public:
    DbRectangle(ClassDefine* classDefine, IObjectContainer* container);
    ~DbRectangle() override;

    // The class-definition text.
    static const char* definitionText();
};

}  // namespace kx
