#include "kiv/support/typekey.h"

#include <cstring>

namespace kiv {

namespace {

using namespace kiv::type;

struct TypeCode {
    const char* codes;    // the second characters that select this row
    DATA_TYPE kind;       // the value kind they name
    const char* name;     // plain type name
    const char* kivName;  // the runtime's type name
    bool hasArrayName;    // array forms are named "array(<name>)"
};

constexpr TypeCode kTypeCodes[] = {
    {"0o", TYPE_UINT64, "uint64", "kiv_uint64", true},
    {"n", TYPE_INT64, "int64", "kiv_int64", true},
    {"1mt", TYPE_UINT32, "uint32", "kiv_uint32", true},
    {"l", TYPE_INT32, "int32", "kiv_int32", true},
    {"ak", TYPE_UINT16, "uint16", "kiv_uint16", true},
    {"j", TYPE_INT16, "int16", "kiv_int16", true},
    {"9", TYPE_BYTE, "byte", "kiv_byte", true},
    {"i", TYPE_BYTE, "byte", "kiv_uint8", true},
    {"8", TYPE_CHAR, "char", "kiv_char", true},
    {"h", TYPE_CHAR, "char", "kiv_int8", true},
    {"7", TYPE_BOOL, "bool", "kiv_bool", true},
    {"s", TYPE_FLOAT, "float", "kiv_float", true},
    {"r", TYPE_DOUBLE, "double", "kiv_double", true},
    {"L", TYPE_DATE, "date", "kiv_date", true},
    {"K", TYPE_TIME, "time", "kiv_time", true},
    {"I", TYPE_DATETIME, "datetime", "kiv_datetime", true},
    {"B", TYPE_STR, "string", "kiv_string", true},
    {"Cw", TYPE_WSTR, "wstring", "kiv_wstring", true},  // 'w': the wide text of signals
    {"A", TYPE_BYTEARRAY, "bytearray", "kiv_bytearray", false},
    {"x", TYPE_RECORD, "record", "kiv_record", false},
    {"O", TYPE_RECORDREF, "recordref", "kiv_recordref", false},
    {"P", TYPE_TABLE, "kiv_btable", "kiv_btable", false},
    {"y", TYPE_TREE, "kiv_btree", "kiv_btree", false},
};

// The row of every code character, found once: keys are decoded on every call by name.
struct TypeCodeIndex {
    const TypeCode* rows[256] = {};
    TypeCodeIndex() {
        for (const TypeCode& row : kTypeCodes) {
            for (const char* c = row.codes; *c != '\0'; ++c) {
                const TypeCode*& entry = rows[static_cast<unsigned char>(*c)];
                if (entry == nullptr) entry = &row;  // the first row naming a code holds it
            }
        }
    }
};

const TypeCode* findTypeCode(char code) {
    static const TypeCodeIndex index;
    return index.rows[static_cast<unsigned char>(code)];
}

bool convertKey(const std::string& key, std::string& name, bool& isOutput, bool kivNames) {
    if (key.size() < 2) return false;
    isOutput = false;
    bool isArray = false;
    if (!decodeKeyForm(key[0], isArray, isOutput)) return false;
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

bool decodeKeyForm(char form, bool& array, bool& output) {
    array = false;
    output = false;
    switch (form) {
        case '!':
        case '#':
        case '$':
        case '%':
        case '@':
        case '~':
            return true;
        case ')':
        case '-':
            output = true;
            return true;
        case '*':
        case '^':
            array = true;
            return true;
        case '+':
            array = true;
            output = true;
            return true;
        default:
            return false;
    }
}

DATA_TYPE kindOfKeyLetter(char letter) {
    if (letter == 'Z') return TYPE_COMPONENT;
    const TypeCode* row = findTypeCode(letter);
    return row ? row->kind : TYPE_UNKNOW;
}

bool convertKeyToType(const std::string& key, std::string& name, bool& isOutput) {
    return convertKey(key, name, isOutput, false);
}

bool convertKeyToKIVType(const std::string& key, std::string& name, bool& isOutput) {
    return convertKey(key, name, isOutput, true);
}

}  // namespace kiv
