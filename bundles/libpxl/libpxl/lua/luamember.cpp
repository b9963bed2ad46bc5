#include "lua/luamember.h"

#include <string>

#include "kx/model/blockref.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "lua/luamethodcall.h"
#include "lua/luaobject.h"
#include "lua/luathis.h"
#include "lua/luavm.h"
#include "lua/scriptlibrary.h"

namespace lua {

namespace {

ScriptMethodTable memberMethods(kMemberType);

struct MemberUserdata {
    PxlVM* vm = nullptr;
};

PxlVM* memberMachine(lua_State* state, int index) {
    return static_cast<MemberUserdata*>(luaL_checkudata(state, index, kMemberType))->vm;
}

// create(className), bound to the member table.
int memberCreate(lua_State* state) {
    int first = 1;
    PxlVM* vm = nullptr;
    if (lua_type(state, lua_upvalueindex(1)) == LUA_TUSERDATA) {
        vm = memberMachine(state, lua_upvalueindex(1));
    } else {
        vm = memberMachine(state, 1);
        first = 2;
    }
    std::string className;
    if (!textArgument(state, first, className))
        return raiseError(state, "member.create(objectName) needs object name");
    kx::DbObject* object = kx::createObject(className, nullptr);
    if (!object) {
        lua_pushnil(state);
        return 1;
    }
    kx::BlockRef& drawing = boundDrawing(vm);
    if (!drawing.isValid() || !drawing.append(object, true)) {
        delete object;
        return raiseError(state, "append object " + className + " failed");
    }
    pushObject(state, kx::DbObjectReader(object));
    return 1;
}

int memberToString(lua_State* state) {
    memberMachine(state, 1);
    lua_pushliteral(state, "PXL Member");
    return 1;
}

int memberIndex(lua_State* state) {
    PxlVM* vm = memberMachine(state, 1);
    kx::BlockRef& drawing = boundDrawing(vm);
    const std::string className = drawing.className();
    switch (lua_type(state, 2)) {
        case LUA_TSTRING: {
            const std::string key = lua_tostring(state, 2);
            if (kx::DbObject* object = drawing.find(key)) {
                pushObject(state, kx::DbObjectReader(object));
                return 1;
            }
            if (key == "count") {
                lua_pushinteger(state, static_cast<lua_Integer>(drawing.objects().size()));
                return 1;
            }
            if (const ScriptMethod* method = memberMethods.find(key)) {
                lua_pushvalue(state, 1);
                lua_pushcclosure(state, method->function, 1);
                return 1;
            }
            return raiseError(state, "invalid member " + className + " <" + key + ">");
        }
        case LUA_TNUMBER: {
            int exact = 0;
            lua_Integer position = lua_tointegerx(state, 2, &exact);
            if (!exact) position = 0;
            const auto& objects = drawing.objects();
            if (position >= 0 && position < static_cast<lua_Integer>(objects.size())) {
                pushObject(state, kx::DbObjectReader(objects[static_cast<size_t>(position)]));
                return 1;
            }
            return raiseError(
                state, "invalid member index " + className + " [" + std::to_string(position) + "]");
        }
        default:
            return raiseError(state, "invalid member " + className);
    }
}

int openMember(lua_State* state) {
    static const luaL_Reg metamethods[] = {{"__tostring", memberToString},
                                           {"__index", memberIndex},
                                           {"__gc", [](lua_State*) { return 0; }},
                                           {nullptr, nullptr}};
    return openValueType(state, kMemberType, metamethods, nullptr);
}

const bool memberRegistered = [] {
    registerScriptLibrary(kMemberType, openMember);
    memberMethods.add("create", memberCreate, false);
    return true;
}();

}  // namespace

void pushMemberTable(lua_State* state, PxlVM* vm) {
    auto* block = static_cast<MemberUserdata*>(lua_newuserdata(state, sizeof(MemberUserdata)));
    block->vm = vm;
    luaL_setmetatable(state, kMemberType);
}

}  // namespace lua
