#pragma once
// Names of the value types that two-character argument type keys encode.

#include <cstdint>
#include <string>

#include "kiv/base/datatype.h"
#include "kivcommon/api.h"

namespace kiv {

// Decodes the form (first character) of a type key: false for an unknown form, else `array`
// and `output` tell whether the key names an array and an output.
KIV_API bool decodeKeyForm(char form, bool& array, bool& output);

// The value kind that the type character (second character) of a key names; TYPE_COMPONENT
// for 'Z' (a named type follows), TYPE_UNKNOW for a character that names none.
KIV_API type::DATA_TYPE kindOfKeyLetter(char letter);

// Reads the form (first character) and type (second character, or "Z" + qualifier + type id)
// of `key`. On success `name` receives the type name ("int32", "array(int32)", or the named
// type's id) and true is returned. `isOutput` is set when the form is an output one; it is left
// untouched for a key shorter than two characters.
KIV_API bool convertKeyToType(const std::string& key, std::string& name, bool& isOutput);

// The same with the runtime's own type names ("kiv_int32", "kiv_wstring", ...).
KIV_API bool convertKeyToKIVType(const std::string& key, std::string& name, bool& isOutput);

}  // namespace kiv
