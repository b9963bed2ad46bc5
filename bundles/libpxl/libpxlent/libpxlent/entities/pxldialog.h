#pragma once
// Opens a drawing as a dialog.

#include "kx/entity/designentity.h"

namespace kx {

class DbPXLDialog : public DbDesignEntity {
public:
    DbPXLDialog(ClassDefine* classDefine, IObjectContainer* container);
    ~DbPXLDialog() override;

    // The class-definition text.
    static const char* definitionText();
};

}  // namespace kx
