// Runtime functions of scripts for output, texts and values.

#include <cstdlib>
#include <string>
#include <vector>

#include "kiv/base/codepage.h"
#include "kiv/base/md5.h"
#include "kiv/base/sysutils.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
#include "kiv/runtime/autocomplete.h"
#include "kiv/script/debugger.h"
#include "kiv/script/lua/luaboxes.h"
#include "kiv/script/rtargs.h"
#include "kiv/store/btreestatistics.h"

namespace kiv::lua {

namespace {

const wchar_t* const kOutputChannel = L"Lua输出";

int print(lua_State* L) {
    int count = lua_gettop(L);
    std::string text;
    lua_getglobal(L, "tostring");
    for (int i = 1; i <= count; ++i) {
        lua_pushvalue(L, -1);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        size_t length = 0;
        const char* part = lua_tolstring(L, -1, &length);
        if (!part) return luaL_error(L, "'tostring' must return a string to 'print'");
        if (i > 1) text += '\t';
        text.append(part, length);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    std::wstring wide = toWString(text);
    logWriteRecord(kOutputChannel, wide, 3.0f, false);
    if (IDebugExecuter* executer = debugExecuter()) executer->log(kOutputChannel, wide);
    return 0;
}

int log(lua_State* L) {
    std::string channel;
    std::string text;
    if (!argText(L, 1, channel) || !argText(L, 2, text)) return 0;
    int isNumber = 0;
    lua_Number level = lua_tonumberx(L, 3, &isNumber);
    if (!isNumber) level = 3;
    std::wstring wideChannel;
    std::wstring wideText;
    ansiToUnicode(channel, wideChannel);
    ansiToUnicode(text, wideText);
    logWriteRecord(wideChannel, wideText, static_cast<float>(level), false);
    if (IDebugExecuter* executer = debugExecuter()) executer->log(wideChannel, wideText);
    return 0;
}

int printDebugInfo(lua_State*) {
    logBTreeStatistics();
    return 0;
}

int luaGenerateGuid(lua_State* L) {
    std::string guid = kiv::generateGuid();
    lua_pushlstring(L, guid.data(), guid.size());
    return 1;
}

int md5(lua_State* L) {
    std::string text;
    if (!argText(L, 1, text)) {
        lua_pushnil(L);
        return 1;
    }
    std::string digest = kiv::md5(text);
    lua_pushlstring(L, digest.data(), digest.size());
    return 1;
}

int luaSplitString(lua_State* L) {
    std::string text;
    std::string separator;
    std::vector<std::string> parts;
    if (argText(L, 1, text) && argText(L, 2, separator) && !separator.empty()) {
        kiv::splitString(text, separator[0], parts);
    }
    if (parts.empty()) {
        lua_pushnil(L);
        return 1;
    }
    lua_createtable(L, static_cast<int>(parts.size()), 0);
    for (size_t i = 0; i < parts.size(); ++i) {
        lua_pushlstring(L, parts[i].data(), parts[i].size());
        lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
    return 1;
}

int strtrim(lua_State* L) {
    std::string text;
    argText(L, 1, text);
    for (char& c : text) {
        if (c == '\n') c = ' ';
    }
    size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) {
        lua_pushliteral(L, "");
        return 1;
    }
    size_t end = text.find_last_not_of(' ');
    lua_pushlstring(L, text.data() + begin, end - begin + 1);
    return 1;
}

int toUtf8(lua_State* L) {
    std::string text;
    std::wstring wide;
    std::string out;
    if (!argText(L, 1, text) || !ansiToUnicode(text, wide) || !unicodeToUtf8(wide, out)) {
        lua_pushnil(L);
        return 1;
    }
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

int toAnsi(lua_State* L) {
    std::string text;
    std::wstring wide;
    std::string out;
    if (!argText(L, 1, text) || !utf8ToUnicode(text.data(), static_cast<int>(text.size()), wide) ||
        !unicodeToAnsi(wide, out)) {
        lua_pushnil(L);
        return 1;
    }
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

lua_Integer packColour(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return static_cast<lua_Integer>((r & 0xff) | (g & 0xff) << 8 | (b & 0xff) << 16 |
                                    (a & 0xff) << 24);
}

int rgba(lua_State* L) {
    if (lua_isinteger(L, 1) && lua_isinteger(L, 2) && lua_isinteger(L, 3)) {
        uint32_t a = lua_isinteger(L, 4) ? static_cast<uint32_t>(lua_tointeger(L, 4)) : 255;
        lua_pushinteger(L, packColour(static_cast<uint32_t>(lua_tointeger(L, 1)),
                                      static_cast<uint32_t>(lua_tointeger(L, 2)),
                                      static_cast<uint32_t>(lua_tointeger(L, 3)), a));
        return 1;
    }
    std::string text;
    std::vector<std::string> parts;
    if (argText(L, 1, text)) kiv::splitString(text, ',', parts);
    if (parts.size() < 3) {
        lua_pushinteger(L, 0);
        return 1;
    }
    auto part = [&](size_t i) { return static_cast<uint32_t>(std::atoi(parts[i].c_str())); };
    lua_pushinteger(L, packColour(part(0), part(1), part(2), parts.size() > 3 ? part(3) : 255));
    return 1;
}

int getAutoCompleteInfo(lua_State* L) {
    std::string text;
    std::string kinds;
    data::Record* out = nullptr;
    if (argText(L, 1, text) && argText(L, 2, kinds)) out = toRecord(L, 3);
    bool done = out && out != &data::Record::nil() && kiv::getAutoCompleteInfo(text, kinds, *out);
    lua_pushboolean(L, done);
    return 1;
}

int getTypeBy(lua_State* L) {
    std::string expression;
    std::string type;
    if (!argText(L, 1, expression) || !kiv::getTypeBy(expression, type)) type.clear();
    lua_pushlstring(L, type.data(), type.size());
    return 1;
}

const RuntimeFunctionEntry kValuesFunctions[] = {
    {"print", print},
    {"log", log},
    {"printDebugInfo", printDebugInfo},
    {"generateGuid", luaGenerateGuid},
    {"md5", md5},
    {"splitString", luaSplitString},
    {"strsplit", luaSplitString},
    {"strtrim", strtrim},
    {"to_utf8", toUtf8},
    {"to_ansi", toAnsi},
    {"rgba", rgba},
    {"getAutoCompleteInfo", getAutoCompleteInfo},
    {"getTypeBy", getTypeBy},
};

struct ValuesRegistration {
    ValuesRegistration() {
        registerRuntimeFunctions(kValuesFunctions,
                                 sizeof kValuesFunctions / sizeof *kValuesFunctions);
    }
} valuesRegistration;

}  // namespace

}  // namespace kiv::lua
