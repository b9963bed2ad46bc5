#include "libpxlent/entities/pxldialog.h"

namespace kx {

DbPXLDialog::DbPXLDialog(ClassDefine* classDefine, IObjectContainer* container)
    : DbDesignEntity(classDefine, container) {}

DbPXLDialog::~DbPXLDialog() = default;

const char* DbPXLDialog::definitionText() {
    return "{}";
}

}  // namespace kx
