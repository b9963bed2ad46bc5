#pragma once
// A single-line text.

#include "kx/entity/ecs.h"

namespace kx {

class DbText : public DbECSEntity {
public:
    DbText(ClassDefine* classDefine, IObjectContainer* container);
    ~DbText() override;

    // The class-definition text.
    static const char* definitionText();
};

}  // namespace kx
