#include "kiv/kit/keykinds.h"

#include "kiv/data/variant.h"
#include "kiv/support/typekey.h"

namespace kiv::kit {

namespace {

using namespace kiv::type;

constexpr const char* kVariantType = "kiv.data.Variant";

NativeKind kindOfDataType(DATA_TYPE type) {
    switch (type) {
        case TYPE_CHAR:
            return NativeKind::Char;
        case TYPE_BYTE:
            return NativeKind::Byte;
        case TYPE_INT16:
            return NativeKind::Int16;
        case TYPE_UINT16:
            return NativeKind::UInt16;
        case TYPE_INT32:
            return NativeKind::Int32;
        case TYPE_UINT32:
            return NativeKind::UInt32;
        case TYPE_INT64:
            return NativeKind::Int64;
        case TYPE_UINT64:
            return NativeKind::UInt64;
        case TYPE_BOOL:
            return NativeKind::Bool;
        case TYPE_DOUBLE:
            return NativeKind::Double;
        case TYPE_FLOAT:
            return NativeKind::Float;
        case TYPE_STR:
            return NativeKind::String;
        case TYPE_WSTR:
            return NativeKind::WString;
        case TYPE_BYTEARRAY:
            return NativeKind::ByteArray;
        case TYPE_RECORD:
            return NativeKind::Record;
        case TYPE_RECORDREF:
            return NativeKind::RecordRef;
        case TYPE_TABLE:
            return NativeKind::Table;
        case TYPE_TREE:
            return NativeKind::Tree;
        case TYPE_DATE:
            return NativeKind::Date;
        case TYPE_TIME:
            return NativeKind::Time;
        case TYPE_DATETIME:
            return NativeKind::DateTime;
        default:
            return NativeKind::Unsupported;
    }
}

// Reads one code; false with `why` for a code the runtime's grammar does not accept.
bool parseCode(const std::string& code, KeyCode& out, std::string& why) {
    out.text = code;
    if (code.size() < 2) {
        why = "code \"" + code + "\" is shorter than two characters";
        return false;
    }
    bool array = false;
    bool output = false;
    if (!decodeKeyForm(code[0], array, output)) {
        why = "code \"" + code + "\" has no known form character";
        return false;
    }
    out.expected.array = array;
    out.expected.output = output;
    const char letter = code[1];
    if (letter == 'Z') {
        const char qualifier = code.size() > 2 ? code[2] : '\0';
        const bool named = code.size() > 3;
        switch (qualifier) {
            case 'A':
                out.expected.kind = NativeKind::Enum;
                break;
            case 'B':  // a structure: the variant, or one a bundle names (StructName)
                out.structName = code.size() > 3 ? code.substr(3) : std::string();
                out.expected.kind =
                    out.structName == kVariantType ? NativeKind::Variant : NativeKind::Struct;
                break;
            case 'C':
            case 'D':
                out.expected.kind = NativeKind::Feature;
                break;
            case 'E':
                out.expected.kind = NativeKind::Component;
                break;
            default:
                why = "code \"" + code + "\" has no known type qualifier";
                return false;
        }
        if (!named) {
            why = "code \"" + code + "\" names no type";
            return false;
        }
        if (array) {
            why = "code \"" + code + "\" is an array of named types";
            return false;
        }
        return true;
    }
    if (code.size() != 2) {
        why = "code \"" + code + "\" is longer than two characters";
        return false;
    }
    if (letter == 'M') {  // an action handle
        out.expected.kind = NativeKind::Action;
    } else {
        const DATA_TYPE type = kindOfKeyLetter(letter);
        out.expected.kind = kindOfDataType(type);
        if (out.expected.kind == NativeKind::Unsupported) {
            why = "code \"" + code + "\" has no known type letter";
            return false;
        }
        if (array && !isArrayElementKind(type)) {
            why = "code \"" + code + "\" is an array of a kind arrays cannot hold";
            return false;
        }
    }
    if (array && out.expected.kind == NativeKind::Action) {
        why = "code \"" + code + "\" is an array of actions";
        return false;
    }
    return true;
}

bool isInt32(NativeKind kind) {
    return kind == NativeKind::Int32 || kind == NativeKind::UInt32 || kind == NativeKind::Enum;
}

// Whether a parameter of kind `have` reads the native value a code of kind `want` hands over.
bool kindsFit(NativeKind want, NativeKind have) {
    if (want == NativeKind::Unsupported) return false;
    if (want == have) return true;
    if (want == NativeKind::Enum || have == NativeKind::Enum) return isInt32(want) && isInt32(have);
    if (have == NativeKind::Pointer) {
        return want == NativeKind::UInt64 || want == NativeKind::Int64;
    }
    return false;
}

// The type part of a derived code; empty for a kind no key names.
std::string typeCodeOf(NativeKind kind) {
    switch (kind) {
        case NativeKind::Char:
            return "8";
        case NativeKind::Byte:
            return "9";
        case NativeKind::Int16:
            return "j";
        case NativeKind::UInt16:
            return "a";
        case NativeKind::Int32:
        case NativeKind::Enum:
            return "l";
        case NativeKind::UInt32:
            return "1";
        case NativeKind::Int64:
            return "n";
        case NativeKind::UInt64:
        case NativeKind::Pointer:
            return "0";
        case NativeKind::Bool:
            return "7";
        case NativeKind::Double:
            return "r";
        case NativeKind::Float:
            return "s";
        case NativeKind::String:
            return "B";
        case NativeKind::WString:
            return "C";
        case NativeKind::ByteArray:
            return "A";
        case NativeKind::Record:
            return "x";
        case NativeKind::RecordRef:
            return "O";
        case NativeKind::Table:
            return "P";
        case NativeKind::Tree:
            return "y";
        case NativeKind::Date:
            return "L";
        case NativeKind::Time:
            return "K";
        case NativeKind::DateTime:
            return "I";
        case NativeKind::Component:
            return "ZEkiv.IComponent";
        case NativeKind::Action:
            return "M";
        case NativeKind::Variant:
            return std::string("ZB") + kVariantType;
        default:
            return std::string();
    }
}

std::string typeCodeOf(const ParamKind& param) {
    if (param.kind == NativeKind::Struct) {
        return param.structName != nullptr ? std::string("ZB") + param.structName : std::string();
    }
    return typeCodeOf(param.kind);
}

bool passedByValue(NativeKind kind) {
    return kind != NativeKind::String && kind != NativeKind::WString &&
           kind != NativeKind::ByteArray && kind != NativeKind::Record &&
           kind != NativeKind::RecordRef && kind != NativeKind::Table && kind != NativeKind::Tree &&
           kind != NativeKind::Variant && kind != NativeKind::Struct;
}

}  // namespace

std::string keyOfSignature(const StubSignature& signature) {
    std::string key;
    for (int i = 0; i < signature.arity; ++i) {
        const ParamKind& param = signature.params[i];
        const std::string type = typeCodeOf(param);
        if (type.empty()) return std::string();
        char form = '#';
        if (param.array) {
            form = param.output ? '+' : '*';
        } else if (param.output) {
            form = ')';
        } else if (passedByValue(param.kind)) {
            form = '!';
        }
        if (!key.empty()) key += ' ';
        key += form;
        key += type;
    }
    return key;
}

bool parseKey(const std::string& key, std::vector<KeyCode>& codes, std::string& why) {
    codes.clear();
    if (key.empty()) return true;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = key.find(' ', start);
        const std::string code = key.substr(start, end == std::string::npos ? end : end - start);
        KeyCode parsed;
        if (code.empty()) {
            why = "key \"" + key + "\" has an empty code (blanks must separate codes singly)";
            return false;
        }
        if (!parseCode(code, parsed, why)) {
            why = "key \"" + key + "\": " + why;
            return false;
        }
        codes.push_back(parsed);
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

bool keyMatchesSignature(const std::string& key, const StubSignature& signature, std::string& why) {
    std::vector<KeyCode> codes;
    if (!parseKey(key, codes, why)) return false;
    if (signature.arity < 0) return true;
    if (static_cast<int>(codes.size()) != signature.arity) {
        why = "key \"" + key + "\" has " + std::to_string(codes.size()) +
              " codes, the function takes " + std::to_string(signature.arity) + " parameters";
        return false;
    }
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const ParamKind& want = codes[i].expected;
        const ParamKind& have = signature.params[i];
        const bool sameStruct =
            want.kind != NativeKind::Struct ||
            (have.structName != nullptr && codes[i].structName == have.structName);
        if (want.output != have.output || want.array != have.array ||
            !kindsFit(want.kind, have.kind) || !sameStruct) {
            why = "key \"" + key + "\": code " + std::to_string(i + 1) + " \"" + codes[i].text +
                  "\" hands over " + describeParamKind(want) + ", parameter " +
                  std::to_string(i + 1) + " is " + describeParamKind(have);
            return false;
        }
    }
    return true;
}

}  // namespace kiv::kit
