#pragma once
// The Lua values "kiv.record" and "kiv.bytearray": boxes around a record handle or a byte array,
// their type openers and the native methods of their method tables.

#include <string>

#include "kiv/data/recordref.h"
#include "kiv/script/luamethods.h"
#include "lua.hpp"

namespace kiv {
class ByteArray;
}

namespace kiv::lua {

// The contents of a "kiv.record" userdata: an empty handle stands for the nil record; an owned
// record is destroyed with the value.
struct RecordBox {
    data::RecordRef ref;
    bool owned = false;
};

// The contents of a "kiv.bytearray" userdata: null means no byte array.
struct ByteArrayBox {
    ByteArray* bytes = nullptr;
    bool owned = false;
};

extern const char* const kRecordType;     // "kiv.record"
extern const char* const kByteArrayType;  // "kiv.bytearray"

// Pushes a value referring to the record; with `owned` the value takes the heap record over.
void pushRecord(lua_State* L, data::Record& record, bool owned);
// The record of a "kiv.record" value (the nil record for an empty handle), or null.
data::Record* toRecord(lua_State* L, int index);
RecordBox* toRecordBox(lua_State* L, int index);

// Pushes a value holding the byte array; with `owned` the value takes the heap array over.
void pushByteArray(lua_State* L, ByteArray* bytes, bool owned);
// The byte array of a "kiv.bytearray" value, or null.
ByteArray* toByteArray(lua_State* L, int index);
ByteArrayBox* toByteArrayBox(lua_State* L, int index);

// Runtime functions "createRecord" ([keyword]) and "createByteArray" ().
int createRecord(lua_State* L);
int createByteArray(lua_State* L);

// The openers and method fills this file provides; null for other types.
lua_CFunction ownTypeOpener(const std::string& typeName);
MethodFill ownMethodFill(const std::string& typeName);

}  // namespace kiv::lua
