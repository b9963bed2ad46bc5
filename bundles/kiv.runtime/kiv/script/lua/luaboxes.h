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

// Shared by the value types: "__index" that answers the method `key` (argument 2) of the type's
// method table as a closure bound to the value (argument 1, its one upvalue); an unknown name
// raises `missing` (a format with one %s for the name) as the error value itself.
int pushBoundMethod(lua_State* L, const char* typeName, const char* missing);
// "__index" of the types whose keys are names only: a string key as pushBoundMethod, a number
// key raises the argument type error (a string expected), any other key gives nil.
int indexByName(lua_State* L, const char* typeName, const char* missing);
// Pushes a new userdata of one null pointer with the type's metatable (opening the type when
// the state lacks it) and answers its pointer slot.
void** newValueSlot(lua_State* L, const char* typeName);
// Registers the type's metatable with the functions (when missing) and pushes a new, empty
// module table; answers 1.
int openValueType(lua_State* L, const char* typeName, const luaL_Reg* functions);

// The openers of the nine value types and the method fills this file provides; null for other
// types.
lua_CFunction ownTypeOpener(const std::string& typeName);
MethodFill ownMethodFill(const std::string& typeName);

}  // namespace kiv::lua
