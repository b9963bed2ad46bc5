#pragma once
// A message object.

#include "kx/entity/designentity.h"

namespace kx {

class DbMessage : public DbDesignEntity {
public:
    DbMessage(ClassDefine* classDefine, IObjectContainer* container);
    ~DbMessage() override;

    // The class-definition text.
    static const char* definitionText();
};

}  // namespace kx
