#pragma once
// A circular arc.

#include "kx/entity/entity.h"

namespace kx {

class DbArc : public DbEntity {
public:
    DbArc(ClassDefine* classDefine, IObjectContainer* container);
    ~DbArc() override;

    // The class-definition text.
    static const char* definitionText();
};

}  // namespace kx
