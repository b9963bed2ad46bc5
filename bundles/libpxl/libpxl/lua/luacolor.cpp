#include "lua/luacolor.h"

#include <QStringList>

#include "kx/value/values.h"
#include "lua/scriptlibrary.h"

namespace lua {

namespace {

using kx::KxColor;
using kx::ValueColor;

ScriptMethodTable colorMethods(kColorType);

KxColor* colorSelf(lua_State* state, int* first) {
    return selfPayload<ValueColor>(state, kColorType, first);
}

// An integer component of the Qt colour.
template <int (QColor::*Get)() const>
int colorComponent(lua_State* state) {
    const KxColor* c = colorSelf(state, nullptr);
    if (!c) {
        lua_pushnil(state);
        return 1;
    }
    lua_pushinteger(state, (c->color().*Get)());
    return 1;
}

template <void (QColor::*Set)(int)>
int colorSetComponent(lua_State* state) {
    int first = 0;
    KxColor* c = colorSelf(state, &first);
    if (c && isNumber(state, first)) (c->color().*Set)(toInt(state, first));
    return 0;
}

int colorName(lua_State* state) {
    const KxColor* c = colorSelf(state, nullptr);
    if (!c) {
        lua_pushnil(state);
        return 1;
    }
    lua_pushlstring(state, c->name().data(), c->name().size());
    return 1;
}

// r, g, b and an optional alpha (255 unless a number) from index first on.
bool readRgb(lua_State* state, int first, QColor& color) {
    for (int i = 0; i < 3; ++i)
        if (!isNumber(state, first + i)) return false;
    const int alpha = isNumber(state, first + 3) ? toInt(state, first + 3) : 255;
    color.setRgb(toInt(state, first), toInt(state, first + 1), toInt(state, first + 2), alpha);
    return true;
}

// "r,g,b" or "r,g,b,a": every part must parse.
void setRgbText(QColor& color, const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 3 && parts.size() != 4) return;
    int values[4] = {0, 0, 0, 255};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        values[i] = parts[i].toInt(&ok, 10);
        if (!ok) return;
    }
    color.setRgb(values[0], values[1], values[2], values[3]);
}

int colorSetRgb(lua_State* state) {
    int first = 0;
    KxColor* c = colorSelf(state, &first);
    if (!c) return 0;
    if (lua_type(state, first) == LUA_TSTRING) {
        size_t length = 0;
        const char* text = lua_tolstring(state, first, &length);
        setRgbText(c->color(), QString::fromUtf8(text, static_cast<int>(length)));
    } else {
        readRgb(state, first, c->color());
    }
    return 0;
}

// lighter and darker: a new theme-less colour; the receiver is unchanged.
template <QColor (QColor::*Shade)(int) const, int DefaultFactor>
int colorShade(lua_State* state) {
    int first = 0;
    const KxColor* c = colorSelf(state, &first);
    if (!c) return 0;
    const int factor = isNumber(state, first) ? toInt(state, first) : DefaultFactor;
    pushColor(state, KxColor((c->color().*Shade)(factor)));
    return 1;
}

int colorSetName(lua_State* state) {
    int first = 0;
    KxColor* c = colorSelf(state, &first);
    if (!c || !lua_isstring(state, first)) return 0;
    size_t length = 0;
    const char* text = lua_tolstring(state, first, &length);
    c->setColor(std::string(text, length), QColor());
    return 0;
}

int colorNew(lua_State* state) {
    KxColor color;
    if (readRgb(state, 1, color.color())) {
    } else if (isNumber(state, 1)) {
        color.color().setRgb(static_cast<QRgb>(lua_tointegerx(state, 1, nullptr) & 0xffffffff));
    } else if (lua_type(state, 1) == LUA_TUSERDATA) {
        if (const KxColor* other = checkColor(state, 1)) color = *other;
    }
    pushColor(state, color);
    return 1;
}

int colorIndex(lua_State* state) {
    return indexValue(state, colorMethods, IndexKey::CheckedString, "invalid Color");
}

int colorText(lua_State* state) {
    const KxColor* c = checkColor(state, 1);
    const QColor color = c ? c->color() : QColor();
    return pushText(state, QString("QColor(%1,%2,%3)[%4]")
                               .arg(color.red())
                               .arg(color.green())
                               .arg(color.blue())
                               .arg(color.alpha()));
}

int openColor(lua_State* state) {
    static const luaL_Reg meta[] = {{"__tostring", colorText},
                                    {"__index", colorIndex},
                                    {"__gc", collectValue},
                                    {nullptr, nullptr}};
    static const luaL_Reg functions[] = {{"new", colorNew}, {nullptr, nullptr}};
    return openValueType(state, kColorType, meta, functions);
}

const bool colorRegistered = [] {
    registerScriptLibrary(kColorType, openColor);
    colorMethods.add("red", colorComponent<&QColor::red>, true);
    colorMethods.add("green", colorComponent<&QColor::green>, true);
    colorMethods.add("blue", colorComponent<&QColor::blue>, true);
    colorMethods.add("alpha", colorComponent<&QColor::alpha>, true);
    colorMethods.add("lightness", colorComponent<&QColor::lightness>, true);
    colorMethods.add("name", colorName, true);
    colorMethods.add("setRed", colorSetComponent<&QColor::setRed>, false);
    colorMethods.add("setGreen", colorSetComponent<&QColor::setGreen>, false);
    colorMethods.add("setBlue", colorSetComponent<&QColor::setBlue>, false);
    colorMethods.add("setAlpha", colorSetComponent<&QColor::setAlpha>, false);
    colorMethods.add("setRgb", colorSetRgb, false);
    colorMethods.add("lighter", colorShade<&QColor::lighter, 150>, false);
    colorMethods.add("darker", colorShade<&QColor::darker, 200>, false);
    colorMethods.add("setName", colorSetName, false);
    return true;
}();

}  // namespace

KxColor* checkColor(lua_State* state, int index) {
    return checkPayload<ValueColor>(state, index, kColorType);
}

void pushColor(lua_State* state, const KxColor& color) {
    pushCopy<ValueColor>(state, color, kColorType);
}

void pushColorValue(lua_State* state, kx::IValue* value, bool addRef) {
    pushShared<ValueColor>(state, value, addRef, kColorType);
}

}  // namespace lua
