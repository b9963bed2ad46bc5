#include "libpxlent/entities/message.h"

namespace kx {

DbMessage::DbMessage(ClassDefine* classDefine, IObjectContainer* container)
    : DbDesignEntity(classDefine, container) {}

DbMessage::~DbMessage() = default;

const char* DbMessage::definitionText() {
    return "{}";
}

}  // namespace kx
