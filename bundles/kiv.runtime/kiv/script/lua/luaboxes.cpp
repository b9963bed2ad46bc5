#include "kiv/script/lua/luaboxes.h"

#include <cmath>
#include <new>

#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/script/lua/bytearraymethods.h"
#include "kiv/script/lua/dateboxes.h"
#include "kiv/script/lua/datemethods.h"
#include "kiv/script/lua/recordmethods.h"
#include "kiv/script/lua/storeboxes.h"

namespace kiv::lua {

const char* const kRecordType = "kiv.record";
const char* const kByteArrayType = "kiv.bytearray";

namespace {

// luaL_newmetatable, the new metatable also kept in the registry under the address of
// `typeName` for testValue: a look-up by a light key needs no interning of the name, and, unlike
// a mark inside the metatable, scripts cannot copy it to another type's.
bool newTypeMetatable(lua_State* L, const char* typeName) {
    if (!luaL_newmetatable(L, typeName)) return false;
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, typeName);
    return true;
}

int recordGc(lua_State* L) {
    auto* box = static_cast<RecordBox*>(luaL_checkudata(L, 1, kRecordType));
    if (box->owned && !box->ref.isEmpty()) {
        data::Record* record = &box->ref.record();
        box->ref.reset();
        // A record hung into another tree belongs to its new parent.
        if (record->isValid() && !record->parent().isValid()) delete record;
    }
    box->~RecordBox();
    return 0;
}

int byteArrayGc(lua_State* L) {
    auto* box = static_cast<ByteArrayBox*>(luaL_checkudata(L, 1, kByteArrayType));
    if (box->owned && box->bytes && box->bytes->isValid()) delete box->bytes;
    box->~ByteArrayBox();
    return 0;
}

int recordIndex(lua_State* L) {
    RecordBox* box = static_cast<RecordBox*>(checkValue(L, 1, kRecordType));
    switch (lua_type(L, 2)) {
        case LUA_TSTRING:
            return pushBoundMethod(L, kRecordType, "无效的function %s");
        case LUA_TNUMBER: {
            lua_Integer position = 0;
            if (lua_isinteger(L, 2)) {
                position = lua_tointeger(L, 2);
            } else {
                lua_Number n = lua_tonumber(L, 2);
                lua_numbertointeger(std::floor(n) == n ? n : 0, &position);
            }
            data::Record& record = box->ref.isEmpty() ? data::Record::nil() : box->ref.record();
            bool inside = position >= 0 && position < static_cast<lua_Integer>(record.count());
            pushRecord(L, inside ? record.at(static_cast<unsigned>(position)) : data::Record::nil(),
                       false);
            return 1;
        }
        default:
            return 0;
    }
}

int byteArrayIndex(lua_State* L) {
    return indexByName(L, kByteArrayType, "无效的function");
}

const luaL_Reg kRecordMeta[] = {{"__index", recordIndex},
                                {"__gc", recordGc},
                                {"__len", recordLength},
                                {"__tostring", recordToString},
                                {nullptr, nullptr}};
const luaL_Reg kRecordModule[] = {
    {"new", recordNew}, {"nil", recordNil}, {"createByString", recordByString}, {nullptr, nullptr}};
const luaL_Reg kByteArrayMeta[] = {{"__index", byteArrayIndex},
                                   {"__gc", byteArrayGc},
                                   {"__len", byteArrayLength},
                                   {"__tostring", byteArrayToString},
                                   {nullptr, nullptr}};
const luaL_Reg kByteArrayModule[] = {{"new", byteArrayNew}, {nullptr, nullptr}};

void openMeta(lua_State* L, const char* typeName, const luaL_Reg* functions) {
    if (newTypeMetatable(L, typeName)) luaL_setfuncs(L, functions, 0);
    lua_pop(L, 1);
}

int openRecord(lua_State* L) {
    return openValueType(L, kRecordType, kRecordMeta, kRecordModule);
}

int openByteArray(lua_State* L) {
    return openValueType(L, kByteArrayType, kByteArrayMeta, kByteArrayModule);
}

}  // namespace

void pushRecord(lua_State* L, data::Record& record, bool owned) {
    void* memory = lua_newuserdata(L, sizeof(RecordBox));
    auto* box = new (memory) RecordBox;
    if (record.isValid()) box->ref = record;
    box->owned = owned && record.isValid();
    luaL_getmetatable(L, kRecordType);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        openMeta(L, kRecordType, kRecordMeta);
        luaL_getmetatable(L, kRecordType);
    }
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

namespace {

ByteArrayBox* newByteArrayBox(lua_State* L) {
    void* memory = lua_newuserdata(L, sizeof(ByteArrayBox));
    auto* box = new (memory) ByteArrayBox;
    luaL_getmetatable(L, kByteArrayType);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        openMeta(L, kByteArrayType, kByteArrayMeta);
        luaL_getmetatable(L, kByteArrayType);
    }
    lua_setmetatable(L, -2);
    return box;
}

}  // namespace

ByteArray* ByteArrayBox::array() const {
    if (source.isEmpty()) return bytes;
    const data::WeakRef* block = source.weakRef();
    if (!block->alive()) return nullptr;
    const data::Variant& value = source.record().getValueByName(property);
    return value.type() == type::TYPE_BYTEARRAY ? value.toByteArray() : nullptr;
}

void pushByteArray(lua_State* L, ByteArray* bytes, bool owned) {
    ByteArrayBox* box = newByteArrayBox(L);
    if (bytes && bytes->isValid() && !owned) {
        box->bytes = new ByteArray(*bytes);  // a temporary's bytes: the value keeps a copy
        box->owned = true;
        return;
    }
    box->bytes = bytes;
    box->owned = owned && bytes && bytes->isValid();
}

void pushByteArrayOfProperty(lua_State* L, data::Record& record, const std::string& name) {
    ByteArrayBox* box = newByteArrayBox(L);
    if (!record.isValid()) return;
    box->source = record;
    box->property = name;
}

ByteArrayBox* toByteArrayBox(lua_State* L, int index) {
    return static_cast<ByteArrayBox*>(luaL_testudata(L, index, kByteArrayType));
}

ByteArray* toByteArray(lua_State* L, int index) {
    ByteArrayBox* box = toByteArrayBox(L, index);
    return box ? box->array() : nullptr;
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

void* testValue(lua_State* L, int index, const char* typeName) {
    void* value = lua_touserdata(L, index);
    if (value == nullptr || !lua_getmetatable(L, index)) return nullptr;
    lua_rawgetp(L, LUA_REGISTRYINDEX, typeName);
    const bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same ? value : luaL_testudata(L, index, typeName);
}

void* checkValue(lua_State* L, int index, const char* typeName) {
    void* value = testValue(L, index, typeName);
    return value != nullptr ? value : luaL_checkudata(L, index, typeName);
}

void* boundOrPlain(lua_State* L, const char* typeName, int& first) {
    const int bound = lua_upvalueindex(1);
    const int kind = lua_type(L, bound);
    if (kind == LUA_TUSERDATA || kind == LUA_TLIGHTUSERDATA) {
        first = 1;
        void* value = testValue(L, bound, typeName);
        if (!value) luaL_error(L, "%s expected", typeName);
        return value;
    }
    first = 2;
    return checkValue(L, 1, typeName);
}

void* boundOnly(lua_State* L, const char* typeName) {
    void* value = testValue(L, lua_upvalueindex(1), typeName);
    if (!value) luaL_argerror(L, 1, lua_pushfstring(L, "%s expected", typeName));
    return value;
}

namespace {

// The method `key` of the value's type: first from the state's own copy in the metatable (a
// raw look-up of an interned string), else from the process-wide map, then kept in the copy.
// Names of metamethods ("__gc", ...) are never handed out.
lua_CFunction findMethod(lua_State* L, const char* typeName, const char* key) {
    if (!key || (key[0] == '_' && key[1] == '_')) return nullptr;
    lua_getmetatable(L, 1);
    lua_pushvalue(L, 2);
    lua_CFunction found = lua_rawget(L, -2) == LUA_TFUNCTION ? lua_tocfunction(L, -1) : nullptr;
    lua_pop(L, 1);
    if (!found) {
        const MethodTable& table = methodTable(typeName);
        auto it = table.find(key);
        if (it != table.end()) {
            found = it->second;
            lua_pushvalue(L, 2);
            lua_pushcfunction(L, found);
            lua_rawset(L, -3);
        }
    }
    lua_pop(L, 1);
    return found;
}

}  // namespace

// The value keeps the methods bound to it in its user value: the first closure itself, from the
// second name on a table by name. A closure holds its value (upvalue 1) and its name (2).
bool cachedMethod(lua_State* L) {
    const int kind = lua_getuservalue(L, 1);
    if (kind == LUA_TFUNCTION) {
        lua_getupvalue(L, -1, 2);
        const bool same = lua_rawequal(L, -1, 2) != 0;
        lua_pop(L, 1);
        if (same) return true;
    } else if (kind == LUA_TTABLE) {
        lua_pushvalue(L, 2);
        if (lua_rawget(L, -2) == LUA_TFUNCTION) return true;
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return false;
}

void keepMethod(lua_State* L, int closure) {
    const int kind = lua_getuservalue(L, 1);
    if (kind == LUA_TNIL) {
        lua_pushvalue(L, closure);
        lua_setuservalue(L, 1);
    } else if (kind == LUA_TFUNCTION) {
        lua_newtable(L);
        lua_getupvalue(L, -2, 2);
        lua_pushvalue(L, -3);
        lua_rawset(L, -3);
        lua_pushvalue(L, 2);
        lua_pushvalue(L, closure);
        lua_rawset(L, -3);
        lua_setuservalue(L, 1);
    } else if (kind == LUA_TTABLE) {
        lua_pushvalue(L, 2);
        lua_pushvalue(L, closure);
        lua_rawset(L, -3);
    }
    lua_pop(L, 1);
}

int pushBoundMethod(lua_State* L, const char* typeName, const char* missing) {
    if (lua_type(L, 2) == LUA_TSTRING && cachedMethod(L)) return 1;
    const char* key = lua_tostring(L, 2);
    lua_CFunction method = findMethod(L, typeName, key);
    if (!method) {
        lua_pushfstring(L, missing, key ? key : "");
        return lua_error(L);
    }
    lua_pushvalue(L, 1);  // the closure keeps its value alive
    lua_pushvalue(L, 2);
    lua_pushcclosure(L, method, 2);
    keepMethod(L, lua_gettop(L));
    return 1;
}

int indexByName(lua_State* L, const char* typeName, const char* missing) {
    checkValue(L, 1, typeName);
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

int openValueType(lua_State* L, const char* typeName, const luaL_Reg* functions,
                  const luaL_Reg* module) {
    if (newTypeMetatable(L, typeName)) {
        lua_pushvalue(L, -1);
        lua_setfield(L, -2, "__index");
        luaL_setfuncs(L, functions, 0);
    }
    lua_pop(L, 1);
    luaL_checkversion(L);
    lua_newtable(L);
    if (module) luaL_setfuncs(L, module, 0);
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

MethodFill ownMethodFill(const std::string& typeName) {
    static const struct {
        const char* type;
        MethodFill fill;
    } kFills[] = {{kRecordType, fillRecordMethods},
                  {kByteArrayType, fillByteArrayMethods},
                  {kDateType, fillDateMethods},
                  {kTimeType, fillTimeMethods},
                  {kDateTimeType, fillDateTimeMethods}};
    for (const auto& entry : kFills) {
        if (typeName == entry.type) return entry.fill;
    }
    return nullptr;
}

}  // namespace kiv::lua
