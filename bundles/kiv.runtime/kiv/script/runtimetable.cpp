#include "kiv/script/runtimetable.h"

#include "kiv/script/lua/componentvalue.h"
#include "kiv/script/lua/luaboxes.h"
#include "kiv/script/luamethods.h"
#include "kiv/script/rtargs.h"

namespace kiv::lua {

const char* const kRuntimeTableKey = "kiv.rt.table";

void RuntimeTable::fill() {
    functions = runtimeFunctions();
    functions["createComponent"] = componentNew;
    functions["createRecord"] = createRecord;
    functions["createByteArray"] = createByteArray;
    auto split = functions.find("splitString");
    if (split != functions.end()) functions["strsplit"] = split->second;
    prefix = "kiv";
    constants = {{"RES_ERROR", 0},       {"RES_SUCCESS", 3},       {"RES_UNDEFINED_SERVICE", 18},
                 {"TYPE_CHAR", 0},       {"TYPE_BYTE", 1},         {"TYPE_UINT16", 2},
                 {"TYPE_INT16", 3},      {"TYPE_UINT32", 4},       {"TYPE_INT32", 5},
                 {"TYPE_UINT64", 6},     {"TYPE_INT64", 7},        {"TYPE_BOOL", 8},
                 {"TYPE_DOUBLE", 9},     {"TYPE_FLOAT", 10},       {"TYPE_STR", 11},
                 {"TYPE_WSTR", 12},      {"TYPE_BYTEARRAY", 13},   {"TYPE_RECORD", 14},
                 {"TYPE_COMPONENT", 15}, {"TYPE_OBJECT", 16},      {"TYPE_ENUM", 17},
                 {"TYPE_TABLE", 18},     {"TYPE_TREE", 19},        {"TYPE_DATE", 20},
                 {"TYPE_TIME", 21},      {"TYPE_DATETIME", 22},    {"TYPE_RECORDREF", 24},
                 {"TYPE_UNKNOW", -1},    {"BMODEL_SELECT", 1},     {"BMODEL_ACTION", 2},
                 {"BMODEL_MODIFY", 4},   {"BMODEL_EDIT_BEGIN", 8}, {"BMODEL_EDIT_MODIFY", 16},
                 {"BMODEL_EDIT_END", 32}};
}

bool RuntimeTable::pushMember(lua_State* L, const std::string& name) const {
    auto function = functions.find(name);
    if (function != functions.end()) {
        lua_pushcfunction(L, function->second);
        return true;
    }
    auto constant = constants.find(name);
    if (constant != constants.end()) {
        lua_pushinteger(L, constant->second);
        return true;
    }
    return false;
}

void RuntimeTable::ensureMetatable(lua_State* L) {
    openRuntimeType(L);
    lua_pop(L, 1);
}

}  // namespace kiv::lua
