#pragma once
// A line segment.

#include "kx/entity/entity.h"

namespace kx {

class DbLine : public DbEntity {
public:
    DbLine(ClassDefine* classDefine, IObjectContainer* container);
    ~DbLine() override;

    // The class-definition text.
    static const char* definitionText();
};

}  // namespace kx
