#pragma once
// A horizontal scale. A vertical scale.

#include "kx/entity/ecs.h"

namespace kx {

class DbHScaleLine : public DbECSEntity {
public:
    DbHScaleLine(ClassDefine* classDefine, IObjectContainer* container);
    ~DbHScaleLine() override;

    // The class-definition text.
    static const char* definitionText();
};

class DbVScaleLine : public DbECSEntity {
public:
    DbVScaleLine(ClassDefine* classDefine, IObjectContainer* container);
    ~DbVScaleLine() override;

    // The class-definition text.
    static const char* definitionText();
};

}  // namespace kx
