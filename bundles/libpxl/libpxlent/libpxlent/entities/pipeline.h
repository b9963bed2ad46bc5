#pragma once
// A pipe with animated flow.

#include "kx/entity/entity.h"

namespace kx {

class DbPipeLine : public DbEntity {
public:
    DbPipeLine(ClassDefine* classDefine, IObjectContainer* container);
    ~DbPipeLine() override;

    // The class-definition text.
    static const char* definitionText();
};

}  // namespace kx
