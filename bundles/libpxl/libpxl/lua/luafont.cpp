#include "lua/luafont.h"

#include "kx/base/encoding.h"
#include "kx/value/values.h"
#include "lua/scriptlibrary.h"

namespace lua {

namespace {

using kx::ValueFont;

ScriptMethodTable fontMethods(kFontType);

QFont* fontSelf(lua_State* state, int* first) {
    return selfPayload<ValueFont>(state, kFontType, first);
}

QString utf8At(lua_State* state, int index) {
    size_t length = 0;
    const char* text = lua_tolstring(state, index, &length);
    return QString::fromUtf8(text, static_cast<int>(length));
}

int fontFamily(lua_State* state) {
    const QFont* f = fontSelf(state, nullptr);
    if (!f) {
        lua_pushnil(state);
        return 1;
    }
    const std::string family = kx::toString(f->family().toStdWString());
    lua_pushlstring(state, family.data(), family.size());
    return 1;
}

int fontPixelSize(lua_State* state) {
    const QFont* f = fontSelf(state, nullptr);
    if (!f) {
        lua_pushnil(state);
        return 1;
    }
    lua_pushinteger(state, f->pixelSize());
    return 1;
}

template <bool (*Get)(const QFont&)>
int fontFlag(lua_State* state) {
    const QFont* f = fontSelf(state, nullptr);
    if (!f) {
        lua_pushnil(state);
        return 1;
    }
    lua_pushboolean(state, Get(*f));
    return 1;
}

bool isBold(const QFont& f) {
    return f.weight() > QFont::Medium;
}
bool isItalic(const QFont& f) {
    return f.style() != QFont::StyleNormal;
}
bool isUnderline(const QFont& f) {
    return f.underline();
}
bool isStrikeOut(const QFont& f) {
    return f.strikeOut();
}

void setBold(QFont& f, bool on) {
    f.setWeight(on ? QFont::Bold : QFont::Normal);
}
void setItalic(QFont& f, bool on) {
    f.setStyle(on ? QFont::StyleItalic : QFont::StyleNormal);
}
void setUnderline(QFont& f, bool on) {
    f.setUnderline(on);
}
void setStrikeOut(QFont& f, bool on) {
    f.setStrikeOut(on);
}

template <void (*Set)(QFont&, bool)>
int fontSetFlag(lua_State* state) {
    int first = 0;
    QFont* f = fontSelf(state, &first);
    if (f && lua_type(state, first) == LUA_TBOOLEAN) Set(*f, lua_toboolean(state, first) != 0);
    return 0;
}

int fontSetFamily(lua_State* state) {
    int first = 0;
    QFont* f = fontSelf(state, &first);
    if (f && lua_isstring(state, first)) f->setFamily(utf8At(state, first));
    return 0;
}

int fontSetPixelSize(lua_State* state) {
    int first = 0;
    QFont* f = fontSelf(state, &first);
    if (!f || !isNumber(state, first)) return 0;
    const int size = toInt(state, first);
    if (size > 0) f->setPixelSize(size);
    return 0;
}

int fontNew(lua_State* state) {
    QFont font;
    if (lua_type(state, 1) == LUA_TUSERDATA) {
        if (const QFont* other = checkFont(state, 1)) font = *other;
    } else if (lua_isstring(state, 1)) {
        int size = -1, weight = -1;
        bool italic = false;
        if (isNumber(state, 2)) {
            size = toInt(state, 2);
            if (isNumber(state, 3)) {
                weight = toInt(state, 3);
                if (lua_type(state, 4) == LUA_TBOOLEAN) italic = lua_toboolean(state, 4) != 0;
            }
        }
        font = QFont(utf8At(state, 1), size, weight, italic);
    }
    pushFont(state, font);
    return 1;
}

int fontIndex(lua_State* state) {
    return indexValue(state, fontMethods, IndexKey::StringOrNumber, "invalid Font");
}

int fontText(lua_State* state) {
    const QFont* f = checkFont(state, 1);
    const QFont font = f ? *f : QFont();
    return pushText(
        state,
        QString("QFont(family:%1, size:%2)").arg(font.family(), QString::number(font.pointSize())));
}

int openFont(lua_State* state) {
    static const luaL_Reg meta[] = {{"__tostring", fontText},
                                    {"__index", fontIndex},
                                    {"__gc", collectValue},
                                    {nullptr, nullptr}};
    static const luaL_Reg functions[] = {{"new", fontNew}, {nullptr, nullptr}};
    return openValueType(state, kFontType, meta, functions);
}

const bool fontRegistered = [] {
    registerScriptLibrary(kFontType, openFont);
    fontMethods.add("family", fontFamily, true);
    fontMethods.add("pixelSize", fontPixelSize, true);
    fontMethods.add("bold", fontFlag<isBold>, true);
    fontMethods.add("italic", fontFlag<isItalic>, true);
    fontMethods.add("underline", fontFlag<isUnderline>, true);
    fontMethods.add("strikeOut", fontFlag<isStrikeOut>, true);
    fontMethods.add("setFamily", fontSetFamily, false);
    fontMethods.add("setPixelSize", fontSetPixelSize, false);
    fontMethods.add("setBold", fontSetFlag<setBold>, false);
    fontMethods.add("setItalic", fontSetFlag<setItalic>, false);
    fontMethods.add("setUnderline", fontSetFlag<setUnderline>, false);
    fontMethods.add("setStrikeOut", fontSetFlag<setStrikeOut>, false);
    return true;
}();

}  // namespace

QFont* checkFont(lua_State* state, int index) {
    return checkPayload<ValueFont>(state, index, kFontType);
}

void pushFont(lua_State* state, const QFont& font) {
    pushCopy<ValueFont>(state, font, kFontType);
}

void pushFontValue(lua_State* state, kx::IValue* value, bool addRef) {
    pushShared<ValueFont>(state, value, addRef, kFontType);
}

}  // namespace lua
