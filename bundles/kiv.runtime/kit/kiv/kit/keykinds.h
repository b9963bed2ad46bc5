#pragma once
// Method keys read with the runtime's key grammar and compared with a stub's parameter kinds.

#include <string>
#include <vector>

#include "kiv/kit/nativekind.h"

namespace kiv::kit {

// One code of a key: what its form and letter ask the native argument to be. `kind` is
// Unsupported for a code that parses but has no native form (a structure, "ZB").
struct KeyCode {
    std::string text;
    ParamKind expected;
    std::string structName;  // the structure a "ZB" code names
};

// Splits a key into its codes (single blanks between them). False, with `why` set, for a key
// that does not parse.
bool parseKey(const std::string& key, std::vector<KeyCode>& codes, std::string& why);

// True when the key's codes name, one by one, the parameters of the stub; else `why` says
// which parameter differs. A signature of arity -1 (a raw function) only needs a parsing key.
bool keyMatchesSignature(const std::string& key, const StubSignature& signature, std::string& why);

// The key that names the stub's parameters one by one: inputs by value "!", other inputs "#",
// outputs ")", arrays "*" and "+"; a component is "ZEkiv.IComponent", a variant the structure
// "ZBkiv.data.Variant", another structure "ZB" and its StructName, any other address an
// unsigned 64-bit value. Empty for a raw function
// and for a parameter without native form.
std::string keyOfSignature(const StubSignature& signature);

}  // namespace kiv::kit
