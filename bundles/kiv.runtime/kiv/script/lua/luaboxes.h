#pragma once
// The Lua values "kiv.record" and "kiv.bytearray": boxes around a record handle or a byte array,
// their type openers and the native methods of their method tables.

#include <string>

#include "kiv/data/recordref.h"
#include "kiv/script/luamethods.h"
#include "kivcommon/api.h"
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

// The contents of a "kiv.bytearray" userdata. A value over a record property keeps the record's
// weak link and the property name and finds the byte array at each use, so it never dangles.
struct ByteArrayBox {
    ByteArray* bytes = nullptr;  // used when `source` is empty; null means no byte array
    bool owned = false;
    data::RecordRef source;
    std::string property;

    // The byte array the value stands for now, or null.
    ByteArray* array() const;
};

extern const char* const kRecordType;     // "kiv.record"
extern const char* const kByteArrayType;  // "kiv.bytearray"

// Pushes a value referring to the record; with `owned` the value takes the heap record over.
KIV_API void pushRecord(lua_State* L, data::Record& record, bool owned);
// The record of a "kiv.record" value (the nil record for an empty handle), or null.
KIV_API data::Record* toRecord(lua_State* L, int index);
RecordBox* toRecordBox(lua_State* L, int index);

// Pushes a value holding the byte array; with `owned` the value takes the heap array over.
// Without it the value holds a copy of its own (the nil byte array stays itself).
KIV_API void pushByteArray(lua_State* L, ByteArray* bytes, bool owned);
// Pushes a value over the byte array of the record's property `name`.
KIV_API void pushByteArrayOfProperty(lua_State* L, data::Record& record, const std::string& name);
// The byte array of a "kiv.bytearray" value, or null.
KIV_API ByteArray* toByteArray(lua_State* L, int index);
ByteArrayBox* toByteArrayBox(lua_State* L, int index);

// Runtime functions "createRecord" ([keyword]) and "createByteArray" ().
int createRecord(lua_State* L);
int createByteArray(lua_State* L);

// The userdata at `index` when its metatable is the type's, else null, as luaL_testudata; a
// metatable made here (openValueType, pushRecord, pushByteArray) is found in the registry by the
// address of `typeName`, without a look-up of the name.
void* testValue(lua_State* L, int index, const char* typeName);
// As testValue, raising the argument type error naming `typeName` for any other value.
void* checkValue(lua_State* L, int index, const char* typeName);

// The value of a bound-or-plain method: from upvalue 1 when that is a userdata, else from
// argument 1; `first` is set to the stack index of the method's own first argument. A value of
// another type raises the argument type error naming `typeName`.
void* boundOrPlain(lua_State* L, const char* typeName, int& first);
// The value of a bound-only method (upvalue 1 only).
void* boundOnly(lua_State* L, const char* typeName);

// Shared by the value types: "__index" that answers the method `key` (argument 2) of the type's
// method table as a closure bound to the value (argument 1, its one upvalue); an unknown name
// raises `missing` (a format with one %s for the name) as the error value itself. The caller
// has checked that argument 1 is a value of the type.
int pushBoundMethod(lua_State* L, const char* typeName, const char* missing);
// "__index" of the types whose keys are names only: a string key as pushBoundMethod, a number
// key raises the argument type error (a string expected), any other key gives nil.
int indexByName(lua_State* L, const char* typeName, const char* missing);
// Pushes a new userdata of one null pointer with the type's metatable (opening the type when
// the state lacks it) and answers its pointer slot.
KIV_API void** newValueSlot(lua_State* L, const char* typeName);
// Registers the type's metatable with the functions (when missing) and pushes a new module
// table holding `module` (empty without); answers 1.
int openValueType(lua_State* L, const char* typeName, const luaL_Reg* functions,
                  const luaL_Reg* module = nullptr);

// The openers of the nine value types and the method fills this file provides; null for other
// types.
lua_CFunction ownTypeOpener(const std::string& typeName);
MethodFill ownMethodFill(const std::string& typeName);

}  // namespace kiv::lua
