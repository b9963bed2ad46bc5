#pragma once
// An image embedded in the drawing.

#include "kx/entity/ecs.h"

namespace kx {

class DbEmbedImage : public DbECSEntity {
public:
    DbEmbedImage(ClassDefine* classDefine, IObjectContainer* container);
    ~DbEmbedImage() override;

    // The class-definition text.
    static const char* definitionText();
};

}  // namespace kx
