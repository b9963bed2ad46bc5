#include "libpxlent/entities/pipeline.h"

namespace kx {

DbPipeLine::DbPipeLine(ClassDefine* classDefine, IObjectContainer* container)
    : DbEntity(classDefine, container) {}

DbPipeLine::~DbPipeLine() = default;

const char* DbPipeLine::definitionText() {
    return "{}";
}

}  // namespace kx
