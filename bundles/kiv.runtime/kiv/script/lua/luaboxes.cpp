#include "kiv/script/lua/luaboxes.h"

#include <new>

#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"
#include "kiv/script/lua/dateboxes.h"
#include "kiv/script/lua/storeboxes.h"

namespace kiv::lua {

const char* const kRecordType = "kiv.record";
const char* const kByteArrayType = "kiv.bytearray";

namespace {

int recordGc(lua_State* L) {
    auto* box = static_cast<RecordBox*>(luaL_checkudata(L, 1, kRecordType));
    if (box->owned && !box->ref.isEmpty()) {
        data::Record* record = &box->ref.record();
        box->ref.reset();
        if (record->isValid()) delete record;
    }
    box->~RecordBox();
    return 0;
}

int byteArrayGc(lua_State* L) {
    auto* box = static_cast<ByteArrayBox*>(luaL_checkudata(L, 1, kByteArrayType));
    if (box->owned && box->bytes && box->bytes->isValid()) delete box->bytes;
    box->bytes = nullptr;
    return 0;
}

// Looks a method up in the type's method table; used as __index.
template <const char* const* Type>
int indexMethods(lua_State* L) {
    const char* key = lua_tostring(L, 2);
    if (!key) return 0;
    MethodTable& table = methodTable(*Type);
    auto it = table.find(key);
    if (it == table.end()) return 0;
    lua_pushcfunction(L, it->second);
    return 1;
}

void openBoxType(lua_State* L, const char* type, lua_CFunction gc, lua_CFunction index) {
    if (luaL_newmetatable(L, type)) {
        lua_pushcfunction(L, gc);
        lua_setfield(L, -2, "__gc");
        lua_pushcfunction(L, index);
        lua_setfield(L, -2, "__index");
    }
}

int openRecord(lua_State* L) {
    openBoxType(L, kRecordType, recordGc, indexMethods<&kRecordType>);
    return 1;
}

int openByteArray(lua_State* L) {
    openBoxType(L, kByteArrayType, byteArrayGc, indexMethods<&kByteArrayType>);
    return 1;
}

}  // namespace

void pushRecord(lua_State* L, data::Record& record, bool owned) {
    void* memory = lua_newuserdata(L, sizeof(RecordBox));
    auto* box = new (memory) RecordBox;
    if (record.isValid()) box->ref = record;
    box->owned = owned && record.isValid();
    openRecord(L);
    lua_setmetatable(L, -2);
}

RecordBox* toRecordBox(lua_State* L, int index) {
    return static_cast<RecordBox*>(luaL_testudata(L, index, kRecordType));
}

data::Record* toRecord(lua_State* L, int index) {
    RecordBox* box = toRecordBox(L, index);
    if (!box) return nullptr;
    if (box->ref.isEmpty()) return &data::Record::nil();
    return &box->ref.record();
}

void pushByteArray(lua_State* L, ByteArray* bytes, bool owned) {
    void* memory = lua_newuserdata(L, sizeof(ByteArrayBox));
    auto* box = new (memory) ByteArrayBox;
    box->bytes = bytes;
    box->owned = owned && bytes && bytes->isValid();
    openByteArray(L);
    lua_setmetatable(L, -2);
}

ByteArrayBox* toByteArrayBox(lua_State* L, int index) {
    return static_cast<ByteArrayBox*>(luaL_testudata(L, index, kByteArrayType));
}

ByteArray* toByteArray(lua_State* L, int index) {
    ByteArrayBox* box = toByteArrayBox(L, index);
    return box ? box->bytes : nullptr;
}

int createRecord(lua_State* L) {
    const char* keyword = luaL_optstring(L, 1, "");
    pushRecord(L, *new data::Record(keyword), true);
    return 1;
}

int createByteArray(lua_State* L) {
    pushByteArray(L, new ByteArray, true);
    return 1;
}

int pushBoundMethod(lua_State* L, const char* typeName, const char* missing) {
    luaL_checkudata(L, 1, typeName);
    const char* key = lua_tostring(L, 2);
    const MethodTable& table = methodTable(typeName);
    auto it = key ? table.find(key) : table.end();
    if (it == table.end()) {
        lua_pushfstring(L, missing, key ? key : "");
        return lua_error(L);
    }
    lua_pushvalue(L, 1);  // the closure keeps its value alive
    lua_pushcclosure(L, it->second, 1);
    return 1;
}

int indexByName(lua_State* L, const char* typeName, const char* missing) {
    luaL_checkudata(L, 1, typeName);
    int kind = lua_type(L, 2);
    if (kind == LUA_TNUMBER) luaL_checktype(L, 2, LUA_TSTRING);
    if (kind != LUA_TSTRING) return 0;
    return pushBoundMethod(L, typeName, missing);
}

void** newValueSlot(lua_State* L, const char* typeName) {
    auto** slot = static_cast<void**>(lua_newuserdata(L, sizeof(void*)));
    *slot = nullptr;
    luaL_getmetatable(L, typeName);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        if (lua_CFunction open = ownTypeOpener(typeName)) {
            open(L);
            lua_pop(L, 1);
        }
        luaL_getmetatable(L, typeName);
    }
    lua_setmetatable(L, -2);
    return slot;
}

int openValueType(lua_State* L, const char* typeName, const luaL_Reg* functions) {
    if (luaL_newmetatable(L, typeName)) {
        lua_pushvalue(L, -1);
        lua_setfield(L, -2, "__index");
        luaL_setfuncs(L, functions, 0);
    }
    lua_pop(L, 1);
    lua_newtable(L);
    return 1;
}

lua_CFunction ownTypeOpener(const std::string& typeName) {
    static const struct {
        const char* type;
        lua_CFunction open;
    } kOpeners[] = {
        {kRecordType, openRecord}, {kByteArrayType, openByteArray}, {kDateType, openDate},
        {kTimeType, openTime},     {kDateTimeType, openDateTime},   {kTableType, openTable},
        {kTreeType, openTree},     {kObjectType, openObject},       {kFieldType, openField}};
    for (const auto& entry : kOpeners) {
        if (typeName == entry.type) return entry.open;
    }
    return nullptr;
}

MethodFill ownMethodFill(const std::string&) {
    return nullptr;
}

}  // namespace kiv::lua
