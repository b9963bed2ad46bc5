/*
 * Lets a script reach the drawing its machine is bound to through one userdata that holds just a
 * pointer to the machine. Reading a key tries the built-in methods, then the properties of the
 * machine's class, then its services; writing reaches properties alone. The drawing is looked up
 * from the machine at each use, so a method kept by a script follows a later rebinding. Without a
 * bound drawing, class methods return an error code instead of raising.
 */
#include "lua/luathis.h"

#include <string>

#include "kx/base/encoding.h"
#include "kx/model/blockref.h"
#include "kx/object/classdefine.h"
#include "kx/source/datasourcemanager.h"
#include "kx/value/values.h"
#include "kx/value/variable.h"
#include "lua/luageometry.h"
#include "lua/luaio.h"
#include "lua/luamethodcall.h"
#include "lua/luaobject.h"
#include "lua/luatooltip.h"
#include "lua/luavm.h"
#include "lua/scriptlibrary.h"

namespace lua {

namespace {

ScriptMethodTable thisMethods(kThisType);

constexpr const char kThisSource[] = "bundles/libpxl/libpxl/lua_this";

// Does not own the machine, which has to outlive the use of this userdata; __gc therefore frees
// nothing.
struct ThisUserdata {
    PxlVM* vm = nullptr;
};

// The receiver of a built-in method: the bound `this` (upvalue 1), else argument 1.
PxlVM* thisSelf(lua_State* state, int* first) {
    // Methods fetched by thisIndex carry `this` as upvalue 1, so script arguments start at 1: in
    // this.sendSignal("s", 5) the signal is argument 1 and the value argument 2. Without that
    // upvalue the receiver takes argument 1 and the others start at 2.
    int index = 1;
    if (lua_type(state, lua_upvalueindex(1)) == LUA_TUSERDATA) {
        index = lua_upvalueindex(1);
        if (first) *first = 1;
    } else if (first) {
        *first = 2;
    }
    return static_cast<ThisUserdata*>(luaL_checkudata(state, index, kThisType))->vm;
}

// The bound drawing of the receiver, or null when none is bound.
kx::BlockRef* selfDrawing(lua_State* state, int* first) {
    PxlVM* vm = thisSelf(state, first);
    return vm ? vm->object() : nullptr;
}

int thisSubscribeData(lua_State* state) {
    int first = 0;
    // Resolved before the strings are made, since luaL_checkudata leaves by a Lua error, which can
    // skip C++ destructors.
    kx::BlockRef* drawing = selfDrawing(state, &first);
    std::string source, variable, property;
    bool ok =
        drawing && textArgument(state, first, source) && textArgument(state, first + 1, variable);
    if (ok) {
        // The property is optional: the outcome of reading it is not tested, while a missing
        // source or variable has already made the result false.
        textArgument(state, first + 2, property);
        ok = kx::subscribeData(source, variable, drawing, property, std::string());
    }
    lua_pushboolean(state, ok);
    return 1;
}

int thisShowTooltip(lua_State* state) {
    int first = 0;
    kx::BlockRef* drawing = selfDrawing(state, &first);
    const QPointF point = *checkPoint(state, first);
    std::string text;
    const bool ok = drawing && textArgument(state, first + 1, text) &&
                    showViewTooltip(point, kx::toWString(text));
    lua_pushboolean(state, ok);
    return 1;
}

int thisHideTooltip(lua_State* state) {
    kx::BlockRef* drawing = selfDrawing(state, nullptr);
    // The empty text is what asks for hiding; the point is a filler. Without a bound drawing the
    // view is not touched and the result is false.
    lua_pushboolean(state, drawing && showViewTooltip(QPointF(0, 0), std::wstring()));
    return 1;
}

int thisSendSignal(lua_State* state) {
    int first = 0;
    kx::BlockRef* drawing = selfDrawing(state, &first);
    std::string signal;
    const bool sent = drawing && textArgument(state, first, signal) &&
                      sendSignalWith(state, drawing, signal, first + 1);
    lua_pushboolean(state, sent);
    return 1;
}

int thisConnectSignal(lua_State* state) {
    int first = 0;
    kx::BlockRef* drawing = selfDrawing(state, &first);
    std::string signal, slot;
    // Also accepts `this`, so a drawing can be connected to itself. The null and isValid tests
    // below must stay ahead of target->object().
    kx::DbObjectReader* target = toObjectReader(state, first + 1);
    const bool ok = drawing && textArgument(state, first, signal) && target && target->isValid() &&
                    textArgument(state, first + 2, slot) &&
                    drawing->connect(signal, target->object(), slot);
    lua_pushboolean(state, ok);
    return 1;
}

int thisRedraw(lua_State* state) {
    if (kx::BlockRef* drawing = selfDrawing(state, nullptr)) drawing->requestModel(kx::RMA_UPDATE);
    return 0;
}

int thisSubmit(lua_State* state) {
    int first = 0;
    kx::BlockRef* drawing = selfDrawing(state, &first);
    lua_pushboolean(state, submitValue(state, drawing, first));
    return 1;
}

// A class method called through `this`: on the drawing bound at the time of the call.
int callThisMethod(lua_State* state) {
    PxlVM* vm = testThisTable(state, lua_upvalueindex(1));
    kx::BlockRef* drawing = vm ? vm->object() : nullptr;
    // Not null, because thisIndex stores this upvalue only after checking that the key is a
    // string.
    const std::string name = lua_tostring(state, lua_upvalueindex(2));
    if (!drawing) {
        lua_pushinteger(state, kx::RES_ERROR);
        return 1;
    }
    // Stays null when the drawing has no class definition of its own. The agent's definition is
    // then used, as it is when the own class lacks the service; a missing name shows as an invalid
    // entry, not as null.
    const kx::ParameterTable* definition = nullptr;
    if (const kx::ClassDefine* own = drawing->classDefine())
        definition = &own->findServiceDefine(name);
    if (!definition || !definition->isValid())
        definition = &drawing->agentClassDefine().findServiceDefine(name);
    // Possible even though thisIndex found the name: it searched the machine's class, while this
    // searches the definitions of the drawing bound now.
    if (!definition->isValid()) {
        lua_pushinteger(state, kx::RES_UNDEFINE_COMMAND);
        return 1;
    }
    // A negative count means failure and becomes one error code; otherwise it is the number of
    // results handed to Lua.
    const int results = runClassMethod(state, drawing, *definition, name, kThisSource);
    if (results >= 0) return results;
    lua_pushinteger(state, kx::RES_ERROR);
    return 1;
}

std::string boundClassName(PxlVM* vm) {
    return boundDrawing(vm).className();
}

int thisToString(lua_State* state) {
    PxlVM* vm = static_cast<ThisUserdata*>(luaL_checkudata(state, 1, kThisType))->vm;
    lua_pushfstring(state, "PXL : [%s]", boundClassName(vm).c_str());
    return 1;
}

int thisIndex(lua_State* state) {
    PxlVM* vm = static_cast<ThisUserdata*>(luaL_checkudata(state, 1, kThisType))->vm;
    const int keyType = lua_type(state, 2);
    // A boolean or table key reads as nil. A number passes this test but is stopped by
    // luaL_checktype below, so this[true] gives nil while this[1] raises an error.
    if (keyType != LUA_TSTRING && keyType != LUA_TNUMBER) {
        lua_pushnil(state);
        return 1;
    }
    luaL_checktype(state, 2, LUA_TSTRING);
    const std::string key = lua_tostring(state, 2);
    // Built-ins come first, so they hide class members of the same name and can be fetched before
    // the machine has a class.
    if (const ScriptMethod* method = thisMethods.find(key)) {
        lua_pushvalue(state, 1);
        lua_pushcclosure(state, method->function, 1);
        return 1;
    }
    const kx::ClassDefine* classDefine = machineClass(vm);
    if (!classDefine) return raiseError(state, "lua_this: invalid function " + key);
    const kx::ParameterTable::Property& property = classDefine->findPropertyDefine(key);
    if (property.isValid()) {
        kx::Variable value;
        if (boundDrawing(vm).onGetThis(key, value) != kx::RES_SUCCESS)
            return raiseError(
                state, std::string("lua_this: get property ") + kThisType + "." + key + " failed");
        if (!pushVariable(state, property.type(),
                          property.hasAccess(kx::ParameterTable::Property::AccessArray), value))
            lua_pushnil(state);
        return 1;
    }
    if (classDefine->findServiceDefine(key).isValid()) {
        lua_pushvalue(state, 1);
        lua_pushvalue(state, 2);
        lua_pushcclosure(state, callThisMethod, 2);
        return 1;
    }
    return raiseError(state, "lua_this: invalid function " + key);
}

// Writing is more lenient than reading: with no class, or for an unknown property, the assignment
// is dropped silently where thisIndex raises. For a known property, a value that does not convert
// or that onSetThis does not accept raises an error.
int thisNewIndex(lua_State* state) {
    PxlVM* vm = static_cast<ThisUserdata*>(luaL_checkudata(state, 1, kThisType))->vm;
    const kx::ClassDefine* classDefine = machineClass(vm);
    if (!classDefine) return 0;
    luaL_checktype(state, 2, LUA_TSTRING);
    const std::string key = lua_tostring(state, 2);
    const kx::ParameterTable::Property& property = classDefine->findPropertyDefine(key);
    if (!property.isValid()) return 0;
    kx::Variable value;
    if (!toVariable(state, 3, false, property.type(),
                    property.hasAccess(kx::ParameterTable::Property::AccessArray), value) ||
        boundDrawing(vm).onSetThis(key, value) != kx::RES_SUCCESS)
        return raiseError(
            state, std::string("lua_this: set property ") + kThisType + "." + key + " failed");
    return 0;
}

int openThis(lua_State* state) {
    static const luaL_Reg metamethods[] = {{"__tostring", thisToString},
                                           {"__index", thisIndex},
                                           {"__newindex", thisNewIndex},
                                           {"__gc", [](lua_State*) { return 0; }},
                                           {nullptr, nullptr}};
    return openValueType(state, kThisType, metamethods, nullptr);
}

const bool thisRegistered = [] {
    registerScriptLibrary(kThisType, openThis);
    thisMethods.add("subscribeData", thisSubscribeData, false);
    thisMethods.add("showTooltip", thisShowTooltip, false);
    thisMethods.add("hideTooltip", thisHideTooltip, false);
    thisMethods.add("sendSignal", thisSendSignal, false);
    thisMethods.add("connectSignal", thisConnectSignal, false);
    thisMethods.add("redraw", thisRedraw, false);
    thisMethods.add("submit", thisSubmit, false);
    return true;
}();

}  // namespace

void pushThisTable(lua_State* state, PxlVM* vm) {
    auto* block = static_cast<ThisUserdata*>(lua_newuserdata(state, sizeof(ThisUserdata)));
    // lua_newuserdata returns raw memory and no constructor runs, so the member's default does not
    // apply and vm has to be set here.
    block->vm = vm;
    luaL_setmetatable(state, kThisType);
}

PxlVM* testThisTable(lua_State* state, int index) {
    auto* block = static_cast<ThisUserdata*>(luaL_testudata(state, index, kThisType));
    return block ? block->vm : nullptr;
}

// The result needs no null test; selfDrawing is the variant that lets a caller detect an unbound
// machine.
kx::BlockRef& boundDrawing(PxlVM* vm) {
    kx::BlockRef* drawing = vm ? vm->object() : nullptr;
    return drawing ? *drawing : kx::BlockRef::none();
}

kx::ClassDefine* machineClass(PxlVM* vm) {
    return vm ? vm->classDefine() : nullptr;
}

// Points into the machine's ValueObject, so it is good only while that object lives.
kx::DbObjectReader* boundReference(PxlVM* vm) {
    kx::ValueObject* value = vm ? vm->objectValue() : nullptr;
    return value ? &value->payload() : nullptr;
}

}  // namespace lua
