#include "libpxlent/entities/chordpie.h"

namespace kx {

DbChord::DbChord(ClassDefine* classDefine, IObjectContainer* container)
    : DbEntity(classDefine, container) {}

DbChord::~DbChord() = default;

const char* DbChord::definitionText() {
    return "{}";
}

DbPie::DbPie(ClassDefine* classDefine, IObjectContainer* container)
    : DbEntity(classDefine, container) {}

DbPie::~DbPie() = default;

const char* DbPie::definitionText() {
    return "{}";
}

}  // namespace kx
