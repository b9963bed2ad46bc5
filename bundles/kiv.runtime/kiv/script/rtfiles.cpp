// Runtime functions of scripts for resources, folders, XML record files, the application
// configuration and translation.

#include <memory>
#include <string>

#include "kiv/base/textutils.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/config.h"
#include "kiv/runtime/language.h"
#include "kiv/script/lua/luaboxes.h"
#include "kiv/script/lualock.h"
#include "kiv/script/rtargs.h"
#include "kiv/support/folderutils.h"

namespace kiv::lua {

namespace {

// A path argument in the local code page, as a wide text.
bool argPath(lua_State* L, int index, std::wstring& out) {
    std::string text;
    if (!argText(L, index, text)) return false;
    out = toWString(text);
    return true;
}

void filesPushWide(lua_State* L, const std::wstring& text) {
    const std::string narrow = toString(text);
    lua_pushlstring(L, narrow.data(), narrow.size());
}

// A "kiv.record" value that holds a record (not the nil one), or null.
data::Record* argRecord(lua_State* L, int index) {
    data::Record* record = toRecord(L, index);
    return record == &data::Record::nil() ? nullptr : record;
}

// Pushes the heap record as a new owning value, or nil when it was not filled.
void pushFilled(lua_State* L, std::unique_ptr<data::Record> record, bool filled) {
    if (filled) {
        pushRecord(L, *record.release(), true);
    } else {
        lua_pushnil(L);
    }
}

int resolveWith(lua_State* L, bool (*resolve)(const std::wstring&, std::wstring&, bool),
                bool check) {
    std::wstring url;
    std::wstring path;
    if (!argPath(L, 1, url) || !resolve(url, path, check)) {
        lua_pushnil(L);
        return 1;
    }
    filesPushWide(L, path);
    return 1;
}

bool jaskResource(const std::wstring& url, std::wstring& out, bool) {
    return kiv::getJaskResourceUrl(url, out);
}

int getResourceUrl(lua_State* L) {
    return resolveWith(L, kiv::getResourceUrl, argFlag(L, 2, false));
}

int getJaskResourceUrl(lua_State* L) {
    return resolveWith(L, jaskResource, false);
}

int appendResourceAlias(lua_State* L) {
    std::wstring alias;
    std::wstring folder;
    bool done =
        argPath(L, 1, alias) && argPath(L, 2, folder) && kiv::appendResourceAlias(alias, folder);
    lua_pushboolean(L, done);
    return 1;
}

int getSystemUserDataFolder(lua_State* L) {
    filesPushWide(L, kiv::getSystemUserDataFolder());
    return 1;
}

int getAppDataRoot(lua_State* L) {
    const std::string root =
        toString(kiv::getSystemUserDataFolder()) + "/" + kiv::applicationName();
    lua_pushlstring(L, root.data(), root.size());
    return 1;
}

int createFolder(lua_State* L) {
    std::wstring path;
    bool done = false;
    if (argPath(L, 1, path)) {
        ScriptUnlock outside;
        done = kiv::createFolder(path);
    }
    lua_pushboolean(L, done);
    return 1;
}

int deleteFolder(lua_State* L) {
    std::wstring path;
    bool done = false;
    if (argPath(L, 1, path)) {
        bool removeSelf = argFlag(L, 2, true);
        ScriptUnlock outside;
        done = kiv::deleteFolder(path, removeSelf);
    }
    lua_pushboolean(L, done);
    return 1;
}

int copyFolder(lua_State* L) {
    std::wstring from;
    std::wstring to;
    if (!argPath(L, 1, from) || !argPath(L, 2, to)) {
        return luaL_error(L, "kiv.copyFolder 参数错误");
    }
    bool createFirst = argFlag(L, 3, true);
    bool done;
    {
        ScriptUnlock outside;
        done = kiv::copyFolder(from, to, createFirst);
    }
    lua_pushboolean(L, done);
    return 1;
}

int readXmlWith(lua_State* L, RESULT (*read)(const std::wstring&, bool, bool, data::Record&)) {
    std::wstring path;
    if (!argPath(L, 1, path) || lua_type(L, 2) != LUA_TBOOLEAN || lua_type(L, 3) != LUA_TBOOLEAN) {
        lua_pushnil(L);
        return 1;
    }
    bool lowerKeywords = lua_toboolean(L, 2) != 0;
    bool lowerNames = lua_toboolean(L, 3) != 0;
    auto record = std::make_unique<data::Record>();
    RESULT result;
    {
        ScriptUnlock outside;
        result = read(path, lowerKeywords, lowerNames, *record);
    }
    pushFilled(L, std::move(record), result != RESULT_NONE);
    return 1;
}

int readXML(lua_State* L) {
    return readXmlWith(L, kiv::readXML);
}

int readXMLWithoutType(lua_State* L) {
    return readXmlWith(L, kiv::readXMLWithoutType);
}

int writeXML(lua_State* L) {
    data::Record* record = toRecord(L, 1);
    std::wstring path;
    bool done = false;
    if (record && argPath(L, 2, path)) {
        ScriptUnlock outside;
        done = kiv::writeXML(*record, path) != RESULT_NONE;
    }
    lua_pushboolean(L, done);
    return 1;
}

int writeConfig(lua_State* L) {
    std::string name;
    data::Record* record = argText(L, 1, name) ? argRecord(L, 2) : nullptr;
    lua_pushboolean(L, record && kiv::writeConfig(name, *record));
    return 1;
}

int readConfig(lua_State* L) {
    std::string name;
    if (!argText(L, 1, name)) {
        lua_pushnil(L);
        return 1;
    }
    auto record = std::make_unique<data::Record>();
    bool found = kiv::readConfig(name, *record);
    pushFilled(L, std::move(record), found);
    return 1;
}

int deleteConfig(lua_State* L) {
    std::string name;
    lua_pushboolean(L, argText(L, 1, name) && kiv::deleteConfig(name));
    return 1;
}

int saveConfig(lua_State* L) {
    bool done;
    {
        ScriptUnlock outside;
        done = kiv::saveConfig();
    }
    lua_pushboolean(L, done);
    return 1;
}

int initLanguage(lua_State* L) {
    std::wstring path;
    bool done = argPath(L, 1, path) && !path.empty() && kiv::initLanguage(path);
    lua_pushboolean(L, done);
    return 1;
}

int tr(lua_State* L) {
    std::string context;
    std::wstring text;
    if (!argText(L, 1, context) || !argPath(L, 2, text)) return luaL_error(L, "tr: 错误的参数");
    filesPushWide(L, kiv::tr(context, text));
    return 1;
}

int language(lua_State* L) {
    std::string name = kiv::language();
    lua_pushlstring(L, name.data(), name.size());
    return 1;
}

const RuntimeFunctionEntry kFilesFunctions[] = {
    {"getResourceUrl", getResourceUrl},
    {"getJaskResourceUrl", getJaskResourceUrl},
    {"appendResourceAlias", appendResourceAlias},
    {"getSystemUserDataFolder", getSystemUserDataFolder},
    {"getAppDataRoot", getAppDataRoot},
    {"createFolder", createFolder},
    {"deleteFolder", deleteFolder},
    {"copyFolder", copyFolder},
    {"readXML", readXML},
    {"readXMLWithoutType", readXMLWithoutType},
    {"writeXML", writeXML},
    {"writeConfig", writeConfig},
    {"readConfig", readConfig},
    {"deleteConfig", deleteConfig},
    {"saveConfig", saveConfig},
    {"initLanguage", initLanguage},
    {"tr", tr},
    {"language", language},
};

struct FilesRegistration {
    FilesRegistration() {
        registerRuntimeFunctions(kFilesFunctions, sizeof kFilesFunctions / sizeof *kFilesFunctions);
    }
} filesRegistration;

}  // namespace

}  // namespace kiv::lua
