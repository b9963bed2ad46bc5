#pragma once
// A class's procedure found by name on the call path (defined in metaobject.cpp, beside the
// table it reads).

#include <string>

#include "kiv/component/metaobject.h"

namespace kiv {

struct DecodedKey;

// A procedure of a class and its method key decoded.
struct ProcedureLookup {
    const MetaObject::Procedure* procedure = nullptr;
    const DecodedKey* key = nullptr;
};

// The class's procedure `name`, both null when it has none. Each thread keeps the procedures
// it called in a small cache keyed by the class and the name; any change of a procedure table
// and any class going away empties every thread's cache.
ProcedureLookup findProcedure(const MetaObject& meta, const std::string& name);

}  // namespace kiv
