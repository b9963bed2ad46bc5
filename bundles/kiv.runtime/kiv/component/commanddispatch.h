#pragma once
// Calls by name: argument type codes, the conversion of typed arguments to a procedure's
// parameter kinds, and the dispatch into a component's kpc.

#include <memory>
#include <string>
#include <vector>

#include "kiv/base/result.h"
#include "kiv/data/variant.h"
#include "kivcommon/api.h"

namespace kiv {

class IComponent;
class VariantIO;

// One parameter's type code: a mode character, a kind letter and, for "Z" codes, a qualifier
// character and a type id ("!l", ")B", "*r", "!ZEkiv.IComponent").
struct ArgumentCode {
    char mode = 0;
    char letter = 0;
    char qualifier = 0;                        // character 3 of a "Z" code
    std::string typeId;                        // from character 4 of a "Z" code
    bool output = false;                       // ")", "-", "+"
    bool array = false;                        // "*", "^", "+"
    bool validMode = false;                    // one of the known mode characters
    type::DATA_TYPE kind = type::TYPE_UNKNOW;  // the letter's kind; -1 for an unknown letter

    // A single "ZC" or "ZD" code: the parameter is a feature handle of `typeId`.
    bool isFeature() const {
        return !array && letter == 'Z' && (qualifier == 'C' || qualifier == 'D');
    }
    // Splits a code; the fields stay at their defaults for a code shorter than two characters.
    static ArgumentCode parse(const std::string& code);
    static ArgumentCode parse(char mode, char letter);
};

// A method key split into its codes: the codes in order, blanks between them skipped.
// `wellFormed` is false when a code is shorter than two characters (a call with it does
// nothing).
struct DecodedKey {
    std::vector<ArgumentCode> codes;
    bool wellFormed = true;

    static DecodedKey decode(const std::string& key);
};

// The decoded form of a method key, decoded once per distinct key for the process (a lock
// guards the table; the procedure lookup keeps what it found per thread). Never freed.
const DecodedKey& decodedKey(const std::string& key);

// A value built from a native argument (for storing a signal's or notification's arguments):
// a copy of a single input value, or a reference to the native vector of an input array.
// Null for output codes and codes that name no native form.
KIV_API std::unique_ptr<VariantIO> argumentFromNative(const std::string& code, void* native);

// The argument converted to the code's parameter kind in reference form, so that the
// procedure can write into it. `featureType` is set for "ZC" and "ZD" codes. Null on failure.
std::unique_ptr<VariantIO> convertCommandArgument(const std::string& code,
                                                  const VariantIO& argument, bool& output,
                                                  std::string& featureType);
// The argument converted to the parameter kind in plain form. Null on failure.
std::unique_ptr<VariantIO> convertCallArgument(char mode, char letter, const VariantIO& argument,
                                               bool& output);
// True when the value reaches a parameter of the code without a conversion: a single number
// or shared object (byte array, record, table, tree) of the code's kind.
bool takesAsItIs(const ArgumentCode& code, VariantIO& value);
// The default value of a parameter kind (for a missing output argument); null for "Z" codes
// and unknown letters.
KIV_API std::unique_ptr<VariantIO> defaultCallArgument(char mode, char letter, bool& output);

// Converts args[0..count) by the method key, calls the component's kpc with the procedure
// argument array, then brings array results up to date. 0 when the list is shorter than the
// key, an argument is missing or cannot be converted, or the component is null.
RESULT invokeCommand(IComponent* component, const std::string& name, const std::string& key,
                     VariantIO** args, int count);

// invokeCommand with the key already decoded: the call path of IComponent::command.
RESULT invokeDecodedCommand(IComponent* component, const std::string& name, const DecodedKey& key,
                            VariantIO** args, int count);

// Installs invokeCommand as the command dispatch of the component services (done once when
// the library loads; again after the services table was replaced).
KIV_API void installCommandDispatch();

}  // namespace kiv
