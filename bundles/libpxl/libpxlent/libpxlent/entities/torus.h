#pragma once
// A ring. A ring arc.

#include "kx/entity/ecs.h"

namespace kx {

class DbTorus : public DbECSEntity {
public:
    DbTorus(ClassDefine* classDefine, IObjectContainer* container);
    ~DbTorus() override;

    // The class-definition text.
    static const char* definitionText();
};

class DbTorusArc : public DbECSEntity {
public:
    DbTorusArc(ClassDefine* classDefine, IObjectContainer* container);
    ~DbTorusArc() override;

    // The class-definition text.
    static const char* definitionText();
};

}  // namespace kx
