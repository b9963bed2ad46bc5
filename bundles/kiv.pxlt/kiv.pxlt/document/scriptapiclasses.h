#pragma once
// ScriptApiClass: one class of the script API as the script configuration declares it (each
// top-level section a class, each member with "method" true a method with its "in" and "out"
// parameters, the others properties; "datatype" and "array" give the types), read once by the
// component document into its class table.

#include <map>
#include <string>
#include <vector>

#include "kiv.pxlt/script/scriptdefineitems.h"

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::pxlt {

struct ScriptApiClass {
    struct Value {
        std::string name;
        ValueType type = ValueType::TypeNone;
        bool array = false;
        bool output = false;
    };
    struct Method {
        std::string name;
        // The "in" parameters, then the "out" ones (output).
        std::vector<Value> parameters;
    };
    // 8 for every class read from the configuration.
    static constexpr int kConfiguredKind = 8;

    std::string name;
    int kind = kConfiguredKind;
    std::vector<Value> properties;
    std::vector<Method> methods;
};

// The classes of the configuration by name; a later class of a name replaces the earlier one.
std::map<std::string, ScriptApiClass> readScriptApiClasses(const data::Record& config);

}  // namespace kiv::pxlt
