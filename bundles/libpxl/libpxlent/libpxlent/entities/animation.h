#pragma once
// Moves objects along a path in run mode.

#include "kx/entity/designentity.h"

namespace kx {

class DbAnimation : public DbDesignEntity {
public:
    DbAnimation(ClassDefine* classDefine, IObjectContainer* container);
    ~DbAnimation() override;

    // The class-definition text.
    static const char* definitionText();
};

}  // namespace kx
