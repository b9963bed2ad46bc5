#include "kiv/host/typekey.h"

#include <cstring>

namespace kiv {

namespace {

struct TypeCode {
    const char* codes;    // the second characters that select this row
    const char* name;     // plain type name
    const char* kivName;  // the runtime's type name
    bool hasArrayName;    // array forms are named "array(<name>)"
};

constexpr TypeCode kTypeCodes[] = {
    {"0o", "uint64", "kiv_uint64", true},
    {"n", "int64", "kiv_int64", true},
    {"1mt", "uint32", "kiv_uint32", true},
    {"l", "int32", "kiv_int32", true},
    {"ak", "uint16", "kiv_uint16", true},
    {"j", "int16", "kiv_int16", true},
    {"9", "byte", "kiv_byte", true},
    {"i", "byte", "kiv_uint8", true},
    {"8", "char", "kiv_char", true},
    {"h", "char", "kiv_int8", true},
    {"7", "bool", "kiv_bool", true},
    {"s", "float", "kiv_float", true},
    {"r", "double", "kiv_double", true},
    {"L", "date", "kiv_date", true},
    {"K", "time", "kiv_time", true},
    {"I", "datetime", "kiv_datetime", true},
    {"B", "string", "kiv_string", true},
    {"C", "wstring", "kiv_wstring", true},
    {"A", "bytearray", "kiv_bytearray", false},
    {"x", "record", "kiv_record", false},
    {"O", "recordref", "kiv_recordref", false},
    {"P", "kiv_btable", "kiv_btable", false},
    {"y", "kiv_btree", "kiv_btree", false},
};

const TypeCode* findTypeCode(char code) {
    if (code == '\0') return nullptr;
    for (const TypeCode& row : kTypeCodes) {
        if (std::strchr(row.codes, code) != nullptr) return &row;
    }
    return nullptr;
}

bool convertKey(const std::string& key, std::string& name, bool& isOutput, bool kivNames) {
    if (key.size() < 2) return false;
    isOutput = false;
    bool isArray = false;
    switch (key[0]) {
        case '!':
        case '#':
        case '$':
        case '%':
        case '@':
        case '~':
            break;
        case ')':
        case '-':
            isOutput = true;
            break;
        case '*':
        case '^':
            isArray = true;
            break;
        case '+':
            isArray = true;
            isOutput = true;
            break;
        default:
            return false;
    }
    if (const TypeCode* row = findTypeCode(key[1])) {
        const std::string plain = kivNames ? row->kivName : row->name;
        name = isArray && row->hasArrayName ? "array(" + plain + ")" : plain;
        return true;
    }
    const char* qualifiers = kivNames ? "ABCDE" : "ACDE";
    if (key[1] == 'Z' && key.size() >= 3 && key[2] != '\0' &&
        std::strchr(qualifiers, key[2]) != nullptr) {
        // The type id runs to the end of the key or its first zero character.
        name = std::string(key.c_str() + 3);
        return true;
    }
    return false;
}

}  // namespace

bool convertKeyToType(const std::string& key, std::string& name, bool& isOutput) {
    return convertKey(key, name, isOutput, false);
}

bool convertKeyToKIVType(const std::string& key, std::string& name, bool& isOutput) {
    return convertKey(key, name, isOutput, true);
}

}  // namespace kiv
