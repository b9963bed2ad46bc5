#pragma once
// An image linked by URL.

#include "kx/entity/ecs.h"

namespace kx {

class DbImage : public DbECSEntity {
public:
    DbImage(ClassDefine* classDefine, IObjectContainer* container);
    ~DbImage() override;

    // The class-definition text.
    static const char* definitionText();
};

}  // namespace kx
