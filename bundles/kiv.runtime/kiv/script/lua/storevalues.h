#pragma once
// How script values cross into and out of the table store's fields, and the argument rules the
// table, object and field methods share.

#include <string>

#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/data/record.h"
#include "kiv/script/lua/dateboxes.h"
#include "kiv/script/lua/luaboxes.h"
#include "kiv/script/lua/storeboxes.h"
#include "kiv/store/btable.h"
#include "lua.hpp"

namespace kiv {
class BField;
}

namespace kiv::lua {

// Pushes a field's value converted by its value type: integers, booleans, floats, texts (wide
// ones in the local code page), a copy of a byte array, a record reference, an attached table,
// dates and times; nil for the other types. A field without a bound definition, or whose edit
// status is 0, gives the nil byte array and the nil record.
void pushFieldValue(lua_State* L, const BField& field);
// The two answers of a getValue: with `found` the field's value (nil when unset) and true,
// else nil and false.
int pushGetValueAnswers(lua_State* L, bool found, const BField& field);

// A string or a number in its Lua text form; false for any other value (the stack is kept).
bool textArgument(lua_State* L, int index, std::string& out);
// textArgument as a wide text in the local code page.
bool wideArgument(lua_State* L, int index, std::wstring& out);
// A number as an exact integer: an integral float gives its integer, any other float 0. False
// for a non-number.
bool numberArgument(lua_State* L, int index, lua_Integer& out);
std::wstring toWide(const std::string& text);
void pushNarrow(lua_State* L, const std::string& text);
void pushWide(lua_State* L, const std::wstring& text);

// Stores the script value at `index` through `write`, called with the value as a bool, a double,
// a std::string, a Date, Time, DateTime, BTable, ByteArray or Record. Absent values, nil and
// Lua tables, functions and threads answer false without a write. A userdata of another kind
// answers false, or with `otherIsRecord` raises the argument error naming "kiv.record".
template <class Write>
bool storeScriptValue(lua_State* L, int index, bool otherIsRecord, Write&& write) {
    switch (lua_type(L, index)) {
        case LUA_TBOOLEAN:
            return write(lua_toboolean(L, index) != 0);
        case LUA_TNUMBER:
            return write(static_cast<double>(lua_tonumber(L, index)));
        case LUA_TSTRING: {
            size_t length = 0;
            const char* text = lua_tolstring(L, index, &length);
            return write(std::string(text, length));
        }
        case LUA_TUSERDATA:
            break;
        default:
            return false;
    }
    if (const Date* date = checkDate(L, index)) return write(*date);
    if (const Time* time = checkTime(L, index)) return write(*time);
    if (const DateTime* dateTime = checkDateTime(L, index)) return write(*dateTime);
    if (luaL_testudata(L, index, kTableType) != nullptr) {
        const BTable* table = checkTable(L, index);
        return write(table != nullptr ? *table : BTable::nil());
    }
    if (const ByteArray* bytes = toByteArray(L, index)) return write(*bytes);
    if (luaL_testudata(L, index, kRecordType) != nullptr) {
        const data::Record* record = toRecord(L, index);
        return write(record != nullptr ? *record : data::Record::nil());
    }
    if (otherIsRecord) luaL_checkudata(L, index, kRecordType);
    return false;
}

}  // namespace kiv::lua
