#include "kiv/script/luarunable.h"

#include <algorithm>
#include <cmath>

#include "kiv/base/codepage.h"
#include "kiv/log/log.h"
#include "kiv/script/lualock.h"

namespace kiv::lua {

namespace {

// A Lua number as a 64-bit integer, truncated toward zero and saturated.
long long truncateNumber(lua_Number n) {
    if (std::isnan(n)) return 0;
    if (n >= 9223372036854775807.0) return LLONG_MAX;
    if (n <= -9223372036854775808.0) return LLONG_MIN;
    return static_cast<long long>(n);
}

}  // namespace

LuaRunable::LuaRunable(lua_State* L, LuaObjectPusher* registry, Mode mode, const std::string& name,
                       int index, int base, int count, int lastArgument)
    : name_(name),
      index_(index),
      state_(L),
      registry_(registry),
      base_(base),
      count_(count),
      mode_(mode),
      lastArgument_(lastArgument) {}

void LuaRunable::readError(const char* kind) {
    ScriptLockGuard hold;
    lua_pushfstring(state_, "ERROR: 方法 %s 读%s参数错误", name_.c_str(), kind);
    lua_error(state_);
    __builtin_unreachable();
}

int LuaRunable::position(int index, const char* kind) {
    if (!state_) return 0;
    if (mode_ == Call || mode_ == Set) {
        if (index < 0 || index > count_) readError(kind);
        return index + base_;
    }
    if (mode_ == Construct) return index < 0 || index > 3 ? 0 : index + base_;
    return 0;
}

int LuaRunable::typeAt(int position) const {
    return position > lastArgument_ ? LUA_TNONE : lua_type(state_, position);
}

bool LuaRunable::read(int index, long long& out) {
    const int at = position(index, "integer");
    if (!at) return false;
    ScriptLockGuard hold;
    const int type = typeAt(at);
    int isNumber = 0;
    lua_Integer value = 0;
    if (type == LUA_TNUMBER || type == LUA_TSTRING) value = lua_tointegerx(state_, at, &isNumber);
    if (mode_ == Construct) {
        if (!isNumber) {
            if (!(type == LUA_TNUMBER || type == LUA_TSTRING) || !lua_isnumber(state_, at)) {
                return false;
            }
            value = truncateNumber(lua_tonumber(state_, at));
        }
    } else if (!isNumber) {
        value = 0;
    }
    out = value;
    return true;
}

bool LuaRunable::read(int index, double& out) {
    const int at = position(index, "double");
    if (!at) return false;
    ScriptLockGuard hold;
    const int type = typeAt(at);
    int isNumber = 0;
    lua_Number value = 0;
    if (type == LUA_TNUMBER || type == LUA_TSTRING) value = lua_tonumberx(state_, at, &isNumber);
    if (!isNumber) {
        if (mode_ == Construct) return false;
        value = 0;
    }
    out = value;
    return true;
}

bool LuaRunable::read(int index, bool& out) {
    const int at = position(index, "bool");
    if (!at) return false;
    ScriptLockGuard hold;
    const int type = typeAt(at);
    if (mode_ == Construct) {
        if (type != LUA_TBOOLEAN) return false;
        out = lua_toboolean(state_, at);
        return true;
    }
    out = type != LUA_TNONE && lua_toboolean(state_, at);
    return true;
}

bool LuaRunable::read(int index, std::string& out) {
    const int at = position(index, "string");
    if (!at) return false;
    ScriptLockGuard hold;
    const int type = typeAt(at);
    if (mode_ == Construct) {
        if (type != LUA_TSTRING && type != LUA_TNUMBER) return false;
        lua_pushvalue(state_, at);  // converts a copy, not the argument
        size_t length = 0;
        const char* text = lua_tolstring(state_, -1, &length);
        out.assign(text, length);
        lua_pop(state_, 1);
        return true;
    }
    if (type == LUA_TNONE) luaL_argerror(state_, at, "string expected, got no value");
    luaL_checktype(state_, at, LUA_TSTRING);
    size_t length = 0;
    const char* text = lua_tolstring(state_, at, &length);
    out.assign(text, length);
    return true;
}

bool LuaRunable::read(int index, IScriptObject*& out) {
    const int at = position(index, "object");
    if (!at) return false;
    ScriptLockGuard hold;
    LuaObjectBox* box = typeAt(at) == LUA_TUSERDATA ? toObjectBox(state_, at) : nullptr;
    if (!box) {
        if (mode_ == Construct) return false;
        readError("object");
    }
    out = box->object;
    return true;
}

bool LuaRunable::read(int index, std::vector<ScriptValue>& out) {
    if (mode_ == Construct) return false;
    const int at = position(index, "array");
    if (!at) return false;
    ScriptLockGuard hold;
    if (typeAt(at) != LUA_TTABLE) readError("array");
    readScriptArray(state_, at, out);
    return true;
}

bool LuaRunable::beginWrite(const char* kind) {
    if (!state_ || (mode_ != Call && mode_ != Get)) return false;
    if (kind && mode_ == Get && written_ > 0) {
        lua_pushfstring(state_, "ERROR: %s 不支持多值属性: %s", kind, name_.c_str());
        lua_error(state_);
    }
    luaL_checkstack(state_, 1, "too many results");
    return true;
}

void LuaRunable::write(const std::vector<ScriptValue>& values) {
    ScriptLockGuard hold;
    if (!beginWrite(nullptr)) return;
    pushScriptArray(state_, registry_, values);
    ++written_;
}

void LuaRunable::write(IScriptObject* object) {
    ScriptLockGuard hold;
    if (!beginWrite(nullptr)) return;
    if (registry_) {
        registry_->pushNative(state_, object);
    } else {
        lua_pushnil(state_);
    }
    ++written_;
}

void LuaRunable::write(const char* text) {
    ScriptLockGuard hold;
    if (!beginWrite("string")) return;
    if (text) {
        lua_pushstring(state_, text);
    } else {
        lua_pushnil(state_);
    }
    ++written_;
}

void LuaRunable::write(const std::string& text) {
    ScriptLockGuard hold;
    if (!beginWrite("string")) return;
    lua_pushstring(state_, text.c_str());
    ++written_;
}

void LuaRunable::write(const double& value) {
    ScriptLockGuard hold;
    if (!beginWrite("double")) return;
    lua_pushnumber(state_, value);
    ++written_;
}

void LuaRunable::write(const bool& value) {
    ScriptLockGuard hold;
    if (!beginWrite("bool")) return;
    lua_pushboolean(state_, value);
    ++written_;
}

void LuaRunable::write(const long long& value) {
    ScriptLockGuard hold;
    if (!beginWrite("integer")) return;
    lua_pushinteger(state_, value);
    ++written_;
}

void LuaRunable::writenil() {
    ScriptLockGuard hold;
    if (!beginWrite("nil")) return;
    lua_pushnil(state_);
    ++written_;
}

void LuaRunable::error(const char* text) {
    if (!state_) return;
    ScriptLockGuard hold;
    lua_pushstring(state_, text ? text : "");
    lua_error(state_);
}

bool toScriptValue(lua_State* L, int index, ScriptValue& out) {
    switch (lua_type(L, index)) {
        case LUA_TBOOLEAN:
            out.reset(static_cast<bool>(lua_toboolean(L, index)));
            return true;
        case LUA_TNUMBER:
            if (lua_isinteger(L, index)) {
                out.reset(static_cast<long long>(lua_tointeger(L, index)));
            } else {
                out.reset(static_cast<double>(lua_tonumber(L, index)));
            }
            return true;
        case LUA_TSTRING:
            out.reset(lua_tostring(L, index));
            return true;
        default:
            return false;
    }
}

bool pushScriptValue(lua_State* L, LuaObjectPusher* registry, const ScriptValue& value) {
    switch (value.type()) {
        case ScriptValue::Integer:
            lua_pushinteger(L, value.toInt());
            return true;
        case ScriptValue::Double:
            lua_pushnumber(L, value.toDouble());
            return true;
        case ScriptValue::Boolean:
            lua_pushboolean(L, value.toBool());
            return true;
        case ScriptValue::String:
            if (!value.toString()) break;
            lua_pushstring(L, value.toString());
            return true;
        case ScriptValue::Object:
            if (registry) return registry->pushNative(L, value.toObject());
            break;
        default:
            break;
    }
    lua_pushnil(L);
    return false;
}

void readScriptArray(lua_State* L, int position, std::vector<ScriptValue>& out) {
    position = lua_absindex(L, position);
    luaL_checkstack(L, 2, nullptr);
    lua_pushnil(L);
    ScriptValue value;
    while (lua_next(L, position) != 0) {
        if (toScriptValue(L, -1, value)) out.push_back(value);
        lua_pop(L, 1);
    }
}

void pushScriptArray(lua_State* L, LuaObjectPusher* registry,
                     const std::vector<ScriptValue>& values) {
    luaL_checkstack(L, 2, nullptr);
    lua_createtable(L, static_cast<int>(std::min<size_t>(values.size(), INT_MAX)), 0);
    lua_Integer key = 0;
    for (const ScriptValue& value : values) {
        ++key;
        if (pushScriptValue(L, registry, value)) {
            lua_rawseti(L, -2, key);
        } else {
            lua_pop(L, 1);
        }
    }
}

void logLuaScript(const std::string& text) {
    std::wstring wide;
    ansiToUnicode(text, wide);
    logWriteRecord(L"LuaScript", wide, 1.0f, false);
}

}  // namespace kiv::lua
