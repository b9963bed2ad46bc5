#pragma once
// Names of the value types that two-character argument type keys encode.

#include <string>

namespace kiv {

// Reads the form (first character) and type (second character, or "Z" + qualifier + type id)
// of `key`. On success `name` receives the type name ("int32", "array(int32)", or the named
// type's id) and true is returned. `isOutput` is set when the form is an output one; it is left
// untouched for a key shorter than two characters.
bool convertKeyToType(const std::string& key, std::string& name, bool& isOutput);

// The same with the runtime's own type names ("kiv_int32", "kiv_wstring", ...).
bool convertKeyToKIVType(const std::string& key, std::string& name, bool& isOutput);

}  // namespace kiv
