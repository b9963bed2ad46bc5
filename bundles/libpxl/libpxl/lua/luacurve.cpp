#include "lua/luacurve.h"

#include <QString>
#include <cstdint>

#include "kx/value/values.h"
#include "lua/scriptlibrary.h"

namespace lua {

namespace {

ScriptMethodTable& curveMethods() {
    static ScriptMethodTable methods(kCurveType);
    return methods;
}

std::vector<kx::Curve::Node>* nodesOf(kx::IValue* value) {
    return value ? &static_cast<kx::ValueCurve*>(value)->payload().nodes : nullptr;
}

std::vector<kx::Curve::Node>* selfNodes(lua_State* state, int* first) {
    return nodesOf(checkSelf(state, kCurveType, first)->value);
}

// The node kind, index or coordinate arguments; what is missing or no number reads as 0.
lua_Integer integerAt(lua_State* state, int index) {
    return lua_tointegerx(state, index, nullptr);
}

kx::Curve::Node nodeAt(lua_State* state, int first) {
    kx::Curve::Node node;
    node.kind = static_cast<int32_t>(static_cast<uint32_t>(integerAt(state, first)));
    node.x = lua_tonumberx(state, first + 1, nullptr);
    node.y = lua_tonumberx(state, first + 2, nullptr);
    return node;
}

bool curveInRange(const std::vector<kx::Curve::Node>& nodes, lua_Integer i) {
    return i >= 0 && static_cast<unsigned long long>(i) < nodes.size();
}

int curveSize(lua_State* state) {
    int first = 1;
    auto* nodes = selfNodes(state, &first);
    if (nodes) {
        lua_pushnumber(state, static_cast<lua_Number>(nodes->size()));
    } else {
        lua_pushnil(state);
    }
    return 1;
}

int curveAt(lua_State* state) {
    int first = 1;
    auto* nodes = selfNodes(state, &first);
    if (!nodes || lua_type(state, first) != LUA_TNUMBER ||
        !curveInRange(*nodes, integerAt(state, first))) {
        lua_pushnil(state);
        return 1;
    }
    const lua_Integer i = integerAt(state, first);
    const kx::Curve::Node& node = (*nodes)[static_cast<size_t>(i)];
    lua_pushinteger(state, node.kind);
    lua_pushnumber(state, node.x);
    lua_pushnumber(state, node.y);
    return 3;
}

int curvePushBack(lua_State* state) {
    int first = 1;
    auto* nodes = selfNodes(state, &first);
    if (nodes) nodes->push_back(nodeAt(state, first));
    return 0;
}

int curvePopBack(lua_State* state) {
    int first = 1;
    auto* nodes = selfNodes(state, &first);
    if (nodes && !nodes->empty()) nodes->pop_back();
    return 0;
}

int curveInsert(lua_State* state) {
    int first = 1;
    auto* nodes = selfNodes(state, &first);
    if (!nodes) return 0;
    const lua_Integer i = integerAt(state, first);
    if (curveInRange(*nodes, i)) nodes->insert(nodes->begin() + i, nodeAt(state, first + 1));
    return 0;
}

int curveRemove(lua_State* state) {
    int first = 1;
    auto* nodes = selfNodes(state, &first);
    if (!nodes || lua_type(state, first) != LUA_TNUMBER) return 0;
    const lua_Integer i = integerAt(state, first);
    if (curveInRange(*nodes, i)) nodes->erase(nodes->begin() + i);
    return 0;
}

int curveIndex(lua_State* state) {
    if (!luaL_testudata(state, 1, kCurveType)) return 0;
    luaL_checktype(state, 2, LUA_TSTRING);
    return dispatchIndex(state, curveMethods(), lua_tostring(state, 2));
}

int curveToString(lua_State* state) {
    auto* nodes = nodesOf(testValue(state, 1, kCurveType));
    if (!nodes) return 0;
    const QByteArray text =
        QString("kx::Curve size:%1").arg(static_cast<qulonglong>(nodes->size())).toUtf8();
    lua_pushlstring(state, text.constData(), static_cast<size_t>(text.size()));
    return 1;
}

int curveCollect(lua_State* state) {
    if (!luaL_testudata(state, 1, kCurveType)) return 0;
    return collectValue(state);
}

int curveNew(lua_State* state) {
    pushValueUserdata(state, new kx::ValueCurve(static_cast<kx::Curve*>(nullptr)), kCurveType,
                      false);
    return 1;
}

int openCurve(lua_State* state) {
    luaL_newmetatable(state, kCurveType);
    lua_pushvalue(state, -1);
    lua_setfield(state, -2, "__index");
    static const luaL_Reg metamethods[] = {{"__tostring", curveToString},
                                           {"__index", curveIndex},
                                           {"__gc", curveCollect},
                                           {nullptr, nullptr}};
    luaL_setfuncs(state, metamethods, 0);
    static const luaL_Reg module[] = {{"new", curveNew}, {nullptr, nullptr}};
    luaL_newlib(state, module);
    static const std::pair<const char*, int> kinds[] = {{"MoveTo", kx::Curve::MoveTo},
                                                        {"LineTo", kx::Curve::LineTo},
                                                        {"CurveTo1", kx::Curve::CurveTo1},
                                                        {"CurveTo2", kx::Curve::CurveTo2}};
    for (const auto& kind : kinds) {
        lua_pushinteger(state, kind.second);
        lua_setfield(state, -2, kind.first);
    }
    return 1;
}

[[maybe_unused]] const bool curveRegistered = [] {
    registerScriptLibrary(kCurveType, openCurve);
    ScriptMethodTable& methods = curveMethods();
    methods.add("size", curveSize, false);
    methods.add("at", curveAt, false);
    methods.add("push_back", curvePushBack, false);
    methods.add("pop_back", curvePopBack, false);
    methods.add("insert", curveInsert, false);
    methods.add("remove", curveRemove, false);
    return true;
}();

}  // namespace

void pushCurveValue(lua_State* state, kx::IValue* value, bool addRef) {
    if (!dynamic_cast<kx::ValueCurve*>(value)) {
        lua_pushnil(state);
        return;
    }
    pushValueUserdata(state, value, kCurveType, addRef);
}

}  // namespace lua
