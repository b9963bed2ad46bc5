#include "kiv/script/lua/bytearraymethods.h"

#include <cstdint>
#include <exception>
#include <string>

#include "kiv/base/bytearray.h"
#include "kiv/base/codepage.h"
#include "kiv/script/lua/luaboxes.h"
#include "kiv/support/format.h"

namespace kiv::lua {

namespace {

// The byte array of a bound-or-plain call (null when the value holds none) and the index of
// the method's own argument.
ByteArray* self(lua_State* L, int& first) {
    auto* box = static_cast<ByteArrayBox*>(boundOrPlain(L, kByteArrayType, first));
    return box->array();
}

// A path argument (a string or a number) as a wide path; false for any other value.
bool pathArgument(lua_State* L, int index, std::wstring& path) {
    int kind = lua_type(L, index);
    if (kind != LUA_TSTRING && kind != LUA_TNUMBER) return false;
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return ansiToUnicode(std::string_view(text, length), path) || length == 0;
}

int position(lua_State* L) {
    int first = 0;
    ByteArray* bytes = self(L, first);
    lua_pushinteger(L, bytes ? static_cast<lua_Integer>(bytes->getPosition()) : -1);
    return 1;
}

int setPosition(lua_State* L) {
    int first = 0;
    ByteArray* bytes = self(L, first);
    bool moved = false;
    if (bytes && lua_isinteger(L, first)) {
        moved = bytes->setPosition(static_cast<uint32_t>(lua_tointeger(L, first)));
    }
    lua_pushboolean(L, moved);
    return 1;
}

int clear(lua_State* L) {
    int first = 0;
    if (ByteArray* bytes = self(L, first)) bytes->clear();
    return 0;
}

int copyFrom(lua_State* L) {
    int first = 0;
    ByteArray* bytes = self(L, first);
    ByteArray* other = toByteArray(L, first);
    bool copied = false;
    if (bytes && other && other->isEmpty() && other != bytes) {
        bytes->clear();  // nothing to copy: this one ends empty too
    } else if (bytes && other) {
        try {
            copied = bytes->copyFrom(*other);
        } catch (const std::exception&) {
            copied = false;
        }
    }
    lua_pushboolean(L, copied);
    return 1;
}

int bytesLoad(lua_State* L) {
    int first = 0;
    ByteArray* bytes = self(L, first);
    if (!bytes) return 0;
    std::wstring path;
    bool loaded = false;
    if (pathArgument(L, first, path)) {
        try {
            loaded = bytes->loadFromFile(path);
        } catch (const std::exception&) {
            loaded = false;
        }
    }
    lua_pushboolean(L, loaded);
    return 1;
}

int save(lua_State* L) {
    int first = 0;
    ByteArray* bytes = self(L, first);
    if (!bytes) return 0;
    std::wstring path;
    bool saved = false;
    if (pathArgument(L, first, path)) {
        try {
            saved = bytes->writeToFile(path);
        } catch (const std::exception&) {
            saved = false;
        }
    }
    lua_pushboolean(L, saved);
    return 1;
}

}  // namespace

int byteArrayNew(lua_State* L) {
    auto* bytes = new ByteArray;
    int last = lua_gettop(L);
    if (last > 0 && lua_isinteger(L, last)) {
        if (!bytes->create(static_cast<uint32_t>(lua_tointeger(L, last)))) bytes->clear();
    }
    pushByteArray(L, bytes, true);
    return 1;
}

int byteArrayLength(lua_State* L) {
    int first = 0;
    ByteArray* bytes = self(L, first);
    lua_pushinteger(L, bytes ? static_cast<lua_Integer>(bytes->getLength()) : 0);
    return 1;
}

int byteArrayToString(lua_State* L) {
    auto* box = static_cast<ByteArrayBox*>(luaL_checkudata(L, 1, kByteArrayType));
    const ByteArray* bytes = box->array();
    const std::string text =
        formatString("ByteArray尺寸: %d\n", bytes ? static_cast<int>(bytes->getLength()) : 0);
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

void fillByteArrayMethods(MethodTable& table) {
    table["length"] = byteArrayLength;
    table["position"] = position;
    table["setPosition"] = setPosition;
    table["clear"] = clear;
    table["copyFrom"] = copyFrom;
    table["load"] = bytesLoad;
    table["loadFromFile"] = bytesLoad;
    table["save"] = save;
    table["writeToFile"] = save;
}

}  // namespace kiv::lua
