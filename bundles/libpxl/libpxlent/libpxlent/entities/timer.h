#pragma once
// A timer object.

#include "kx/entity/designentity.h"

namespace kx {

class DbTimer : public DbDesignEntity {
public:
    DbTimer(ClassDefine* classDefine, IObjectContainer* container);
    ~DbTimer() override;

    // The class-definition text.
    static const char* definitionText();
};

}  // namespace kx
