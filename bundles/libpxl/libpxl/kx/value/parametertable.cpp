#include "kx/value/parametertable.h"

#include <strings.h>

namespace kx {

namespace {

const char* const kTypeNames[] = {
    "none", "int",   "real", "bool", "string", "data", "dataref", "color",    "pen",    "brush",
    "font", "point", "size", "rect", "curve",  "time", "date",    "datetime", "object",
};
constexpr int kTypeCount = sizeof(kTypeNames) / sizeof(kTypeNames[0]);

bool isNumberLike(ParameterTable::Type t) {
    return t == ParameterTable::TypeInt || t == ParameterTable::TypeReal ||
           t == ParameterTable::TypeBool;
}

}  // namespace

ParameterTable::Type ParameterTable::getValueType(const std::string& name) {
    for (int i = 1; i < kTypeCount; ++i) {
        if (strcasecmp(name.c_str(), kTypeNames[i]) == 0) return static_cast<Type>(i);
    }
    return TypeNone;
}

const char* ParameterTable::getValueTypeName(Type type) {
    if (type < 0 || type >= kTypeCount) return "";
    return kTypeNames[type];
}

bool ParameterTable::isTypeCompatible(Type a, Type b) {
    return a == b || (isNumberLike(a) && isNumberLike(b));
}

}  // namespace kx
