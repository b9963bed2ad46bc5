#pragma once
// A rich text.

#include "kx/entity/ecs.h"

namespace kx {

class DbRText : public DbECSEntity {
public:
    DbRText(ClassDefine* classDefine, IObjectContainer* container);
    ~DbRText() override;

    // The class-definition text.
    static const char* definitionText();
};

}  // namespace kx
