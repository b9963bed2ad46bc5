#include "lua/luakx.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include <lua.hpp>

#include <vector>

#include "kx/base/encoding.h"
#include "kx/base/language.h"
#include "kx/base/log.h"
#include "kx/base/resource.h"
#include "kx/base/result.h"
#include "kx/base/runmode.h"
#include "kx/base/text.h"
#include "kx/data/data.h"
#include "kx/data/languagefile.h"
#include "kx/file/pxlfile.h"
#include "kx/media/sound.h"
#include "kx/value/values.h"
#include "lua/luadata.h"
#include "lua/luageometry.h"
#include "lua/luaio.h"
#include "lua/luaobject.h"
#include "lua/scriptlibrary.h"

namespace lua {

namespace {

const char* const kKxSource = "bundles/libpxl/libpxl/lua_kx";

ScriptMenuHandler menuHandler = nullptr;

std::wstring wideText(lua_State* state, int index) {
    return kx::toWString(scriptText(state, index));
}

void pushStdText(lua_State* state, const std::string& text) {
    lua_pushlstring(state, text.data(), text.size());
}

int kxLog(lua_State* state) {
    kx::logWrite(wideText(state, 1), kx::logOrigin(kKxSource, __LINE__) + wideText(state, 2), 3,
                 true);
    return 0;
}

int kxPrint(lua_State* state) {
    kx::logWrite(L"pxl_print", kx::logOrigin(kKxSource, __LINE__) + wideText(state, 1), 3, true);
    return 0;
}

int kxShowMessageBox(lua_State* state) {
    // A modal box needs a widget application and its thread.
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application || QThread::currentThread() != application->thread()) return 0;
    const QString title = QString::fromUtf8(scriptText(state, 1).c_str());
    const QString text = QString::fromUtf8(scriptText(state, 2).c_str());
    QMessageBox::about(nullptr, title, text);
    return 0;
}

int kxTr(lua_State* state) {
    pushStdText(state, kx::toString(kx::tr(scriptText(state, 1), wideText(state, 2))));
    return 1;
}

int kxInitLanguage(lua_State* state) {
    const std::wstring path = wideText(state, 1);
    lua_pushboolean(state, !path.empty() && kx::initLanguage(path));
    return 1;
}

int kxGetResourceUrl(lua_State* state) {
    std::wstring path;
    const bool resolved = lua_isstring(state, 1) && kx::getResourceUrl(wideText(state, 1), path);
    pushStdText(state, resolved ? kx::toString(path) : std::string());
    lua_pushboolean(state, resolved);
    return 2;
}

int kxReadPxlFile(lua_State* state) {
    std::wstring path;
    if (!lua_isstring(state, 1) || !resolveScriptFile(scriptText(state, 1), false, path)) {
        lua_pushnil(state);
        lua_pushboolean(state, 0);
        return 2;
    }
    auto* value = static_cast<kx::ValueData*>(kx::newOwnedDefault<kx::ValueData>());
    if (kx::readPxlFile(path, value->payload()) == kx::PXL_NONE) {
        value->dec();
        lua_pushnil(state);
        lua_pushboolean(state, 0);
        return 2;
    }
    pushDataValue(state, value, false);
    lua_pushboolean(state, 1);
    return 2;
}

int kxWritePxlFile(lua_State* state) {
    if (!lua_isstring(state, 1)) {
        lua_pushboolean(state, 0);
        return 1;
    }
    const kx::Data* tree = checkData(state, 2);
    std::wstring path;
    lua_pushboolean(state, resolveScriptFile(scriptText(state, 1), true, path) &&
                               kx::writePxlFile(path, *tree, kx::PXL_TEXT));
    return 1;
}

int kxSplitString(lua_State* state) {
    std::vector<std::string> parts;
    if (lua_isstring(state, 1) && lua_isstring(state, 2)) {
        const std::string separator = scriptText(state, 2);
        if (!separator.empty()) kx::splitString(scriptText(state, 1), separator[0], parts);
    }
    if (parts.empty()) {
        lua_pushnil(state);
        return 1;
    }
    lua_createtable(state, static_cast<int>(parts.size()), 0);
    for (size_t i = 0; i < parts.size(); ++i) {
        pushStdText(state, parts[i]);
        lua_rawseti(state, -2, static_cast<lua_Integer>(i + 1));
    }
    return 1;
}

int kxRunMode(lua_State* state) {
    lua_pushboolean(state, kx::runMode());
    return 1;
}

int kxPopupMenu(lua_State* state) {
    const ScriptMenuHandler handler = menuHandler;
    const kx::DbObjectReader* reference = toObjectReader(state, 1);
    if (!handler || !reference || !reference->isValid()) {
        lua_pushboolean(state, 0);
        return 1;
    }
    const QPointF point = *checkPoint(state, 2);
    const kx::Data* items = checkData(state, 3);
    std::string command;
    if (!items->isValid() || !handler(point, *items, command)) {
        lua_pushboolean(state, 0);
        return 1;
    }
    lua_pushboolean(state, 1);
    pushStdText(state, command);
    return 2;
}

int kxSound(lua_State* state) {
    if (!lua_isinteger(state, 1) || !lua_isinteger(state, 2) ||
        lua_type(state, 3) == LUA_TBOOLEAN || !lua_isnumber(state, 3))
        return 0;
    const lua_Integer duration = lua_tointegerx(state, 3, nullptr);
    kx::sound(lua_tointeger(state, 1), lua_tointeger(state, 2), static_cast<float>(duration));
    return 0;
}

int kxPlayWav(lua_State* state) {
    if (lua_isstring(state, 1)) kx::playWav(wideText(state, 1));
    return 0;
}

int openKx(lua_State* state) {
    static const luaL_Reg functions[] = {
        {"log", kxLog},
        {"print", kxPrint},
        {"showMessageBox", kxShowMessageBox},
        {"tr", kxTr},
        {"initLanguage", kxInitLanguage},
        {"getResourceUrl", kxGetResourceUrl},
        {"readPxlFile", kxReadPxlFile},
        {"writePxlFile", kxWritePxlFile},
        {"splitString", kxSplitString},
        {"runMode", kxRunMode},
        {"popupMenu", kxPopupMenu},
        {"sound", kxSound},
        {"playWav", kxPlayWav},
        {nullptr, nullptr},
    };
    static const std::pair<const char*, kx::RESULT> codes[] = {
        {"RES_ERROR", kx::RES_ERROR},
        {"RES_SUCCESS", kx::RES_SUCCESS},
        {"RES_PARAM_ERROR", kx::RES_PARAM_ERROR},
        {"RES_REENTRANT", kx::RES_REENTRANT},
        {"RES_UNDEFINE_COMMAND", kx::RES_UNDEFINE_COMMAND},
        {"RES_UNDEFINE_PROPERTY", kx::RES_UNDEFINE_PROPERTY},
        {"RES_INVALID_OBJECT", kx::RES_INVALID_OBJECT},
        {"RES_EDIT_MODE", kx::RES_EDIT_MODE},
    };
    luaL_newlib(state, functions);
    for (const auto& code : codes) {
        lua_pushinteger(state, code.second);
        lua_setfield(state, -2, code.first);
    }
    return 1;
}

// The library has no methods; its table exists like every registered library's.
ScriptMethodTable& kxMethods() {
    static ScriptMethodTable table(kKxLibrary);
    return table;
}

const bool kxRegistered = [] {
    kxMethods();
    registerScriptLibrary(kKxLibrary, openKx);
    return true;
}();

}  // namespace

void setScriptMenuHandler(ScriptMenuHandler handler) {
    menuHandler = handler;
}

ScriptMenuHandler scriptMenuHandler() {
    return menuHandler;
}

}  // namespace lua
