#pragma once
// The script face of "kiv.record": the module functions, the metamethods and the methods.

#include "kiv/script/luamethods.h"
#include "lua.hpp"

namespace kiv::data {
class Record;
}

namespace kiv::lua {

// record.new(keyword), record.nil(), record.createByString(text).
int recordNew(lua_State* L);
int recordNil(lua_State* L);
int recordByString(lua_State* L);
// "__len" (the child count) and "__tostring" (the dump).
int recordLength(lua_State* L);
int recordToString(lua_State* L);

// The record of a bound-only method; raises "无效record" unless it is valid.
data::Record& validRecord(lua_State* L);

void fillRecordMethods(MethodTable& table);
// The value and persistence methods (and "values"), in their own file.
void fillRecordValueMethods(MethodTable& table);

}  // namespace kiv::lua
