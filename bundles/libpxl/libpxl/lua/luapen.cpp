/*
 * Gives scripts a pen value they can build, read and change, held as a KxPen payload in a Lua
 * userdata. A static initialiser fills the method table and registers the opener, which sets up
 * the metatable, the constructor and the Qt style constants. Methods resolve their receiver first;
 * without one, getters answer nil and setters do nothing. Setters edit the payload in place, so a
 * pen pushed as a shared value changes for its other holders too.
 */
#include "lua/luapen.h"

#include "kx/value/values.h"
#include "lua/luabrush.h"
#include "lua/luacolor.h"
#include "lua/scriptlibrary.h"

namespace lua {

namespace {

using kx::KxColor;
using kx::KxPen;
using kx::ValuePen;

// Has to stay above penRegistered: statics of one source file are initialised from top to bottom,
// and that initialiser adds to this table.
ScriptMethodTable penMethods(kPenType);

const ScriptConstant kPenConstants[] = {
    {"NoPen", Qt::NoPen},
    {"SolidLine", Qt::SolidLine},
    {"DashLine", Qt::DashLine},
    {"DotLine", Qt::DotLine},
    {"DashDotLine", Qt::DashDotLine},
    {"DashDotDotLine", Qt::DashDotDotLine},
    {"CustomDashLine", Qt::CustomDashLine},
    {"FlatCap", Qt::FlatCap},
    {"SquareCap", Qt::SquareCap},
    {"RoundCap", Qt::RoundCap},
    {"MiterJoin", Qt::MiterJoin},
    {"BevelJoin", Qt::BevelJoin},
    {"RoundJoin", Qt::RoundJoin},
    {"SvgMiterJoin", Qt::SvgMiterJoin},
    {nullptr, 0},
};

// Style codes are taken only inside their enumeration's range of values (its mask), so that
// they convert to it.
bool inMask(lua_Integer value, int mask) {
    return value >= 0 && value <= mask;
}

// A code outside the mask leaves the pen as it was. Qt::MPenStyle is 0x0f, so 5 (DashDotDotLine)
// is applied while 16 and -1 are ignored.
void setPenStyle(QPen& pen, lua_Integer style) {
    if (inMask(style, Qt::MPenStyle)) pen.setStyle(static_cast<Qt::PenStyle>(style));
}
void setCapStyle(QPen& pen, lua_Integer cap) {
    if (inMask(cap, Qt::MPenCapStyle)) pen.setCapStyle(static_cast<Qt::PenCapStyle>(cap));
}
void setJoinStyle(QPen& pen, lua_Integer join) {
    if (inMask(join, Qt::MPenJoinStyle)) pen.setJoinStyle(static_cast<Qt::PenJoinStyle>(join));
}

KxPen* penSelf(lua_State* state, int* first) {
    return selfPayload<ValuePen>(state, kPenType, first);
}

int penColor(lua_State* state) {
    const KxPen* p = penSelf(state, nullptr);
    if (!p) {
        lua_pushnil(state);
        return 1;
    }
    pushColor(state, p->kxcolor());
    return 1;
}

int penSetColor(lua_State* state) {
    int first = 0;
    KxPen* p = penSelf(state, &first);
    if (!p) return 0;
    if (const KxColor* c = checkColor(state, first)) p->setColor(*c);
    return 0;
}

// One body serves style, cap and join: the getter is a template argument, so each use is a
// separate plain function that Lua can hold. The numbers returned are Qt's own and match
// kPenConstants.
template <typename R, R (QPen::*Get)() const>
int penInteger(lua_State* state) {
    const KxPen* p = penSelf(state, nullptr);
    if (!p) {
        lua_pushnil(state);
        return 1;
    }
    lua_pushinteger(state, static_cast<lua_Integer>((p->pen().*Get)()));
    return 1;
}

// An argument that is not a number leaves the pen unchanged; a number still has to pass the mask
// test in Set.
template <void (*Set)(QPen&, lua_Integer)>
int penSetInteger(lua_State* state) {
    int first = 0;
    KxPen* p = penSelf(state, &first);
    if (p && isNumber(state, first)) Set(p->pen(), lua_tointegerx(state, first, nullptr));
    return 0;
}

int penWidth(lua_State* state) {
    const KxPen* p = penSelf(state, nullptr);
    if (!p) {
        lua_pushnil(state);
        return 1;
    }
    lua_pushnumber(state, p->pen().widthF());
    return 1;
}

int penSetWidth(lua_State* state) {
    int first = 0;
    if (KxPen* p = penSelf(state, &first)) p->pen().setWidthF(toReal(state, first));
    return 0;
}

// Picks the form from the argument types: brush and width with optional style, cap and join; a
// colour; another pen; or a lone style code. No argument gives a default KxPen.
int penNew(lua_State* state) {
    KxPen pen;
    if (lua_type(state, 1) == LUA_TUSERDATA && lua_isnumber(state, 2)) {
        const kx::KxBrush* brush = checkBrush(state, 1);
        // Solid line, square cap and bevel join stand for arguments that are left out; a null
        // brush becomes an empty QBrush.
        QPen qpen(brush ? brush->brush() : QBrush(), toReal(state, 2), Qt::SolidLine, Qt::SquareCap,
                  Qt::BevelJoin);
        // The options are positional: cap is looked at only after a numeric style, and join only
        // after a numeric cap, so (brush, 2, nil, 32) keeps the square cap.
        if (isNumber(state, 3)) {
            setPenStyle(qpen, lua_tointegerx(state, 3, nullptr));
            if (isNumber(state, 4)) {
                setCapStyle(qpen, lua_tointegerx(state, 4, nullptr));
                if (isNumber(state, 5)) setJoinStyle(qpen, lua_tointegerx(state, 5, nullptr));
            }
        }
        pen.setPen(qpen);
    } else if (lua_type(state, 1) == LUA_TUSERDATA) {
        if (const KxColor* c = testPayload<kx::ValueColor>(state, 1, kColorType)) {
            pen.setPen(QPen(c->color()));
        } else if (const KxPen* other = checkPen(state, 1)) {
            pen.setPen(other->pen());
        }
    } else if (lua_isnumber(state, 1)) {
        setPenStyle(pen.pen(), lua_tointegerx(state, 1, nullptr));
    }
    pushPen(state, pen);
    return 1;
}

int penIndex(lua_State* state) {
    return indexValue(state, penMethods, IndexKey::StringElseNil, "invalid Pen");
}

// Falls back to a default QPen when there is no payload. A solid pen of width 2 prints as
// QPen(w:2, style:1).
int penText(lua_State* state) {
    const KxPen* p = checkPen(state, 1);
    const QPen pen = p ? p->pen() : QPen();
    return pushText(state, QString("QPen(w:%1, style:%2)").arg(pen.widthF()).arg(int(pen.style())));
}

int openPen(lua_State* state) {
    static const luaL_Reg meta[] = {
        {"__tostring", penText}, {"__index", penIndex}, {"__gc", collectValue}, {nullptr, nullptr}};
    static const luaL_Reg functions[] = {{"new", penNew}, {nullptr, nullptr}};
    return openValueType(state, kPenType, meta, functions, kPenConstants);
}

const bool penRegistered = [] {
    registerScriptLibrary(kPenType, openPen);
    penMethods.add("color", penColor, true);
    penMethods.add("setColor", penSetColor, false);
    penMethods.add("style", penInteger<Qt::PenStyle, &QPen::style>, true);
    penMethods.add("setStyle", penSetInteger<setPenStyle>, false);
    penMethods.add("width", penWidth, true);
    penMethods.add("setWidth", penSetWidth, false);
    penMethods.add("capStyle", penInteger<Qt::PenCapStyle, &QPen::capStyle>, true);
    penMethods.add("setCapStyle", penSetInteger<setCapStyle>, false);
    penMethods.add("joinStyle", penInteger<Qt::PenJoinStyle, &QPen::joinStyle>, true);
    penMethods.add("setJoinStyle", penSetInteger<setJoinStyle>, false);
    return true;
}();

}  // namespace

KxPen* checkPen(lua_State* state, int index) {
    return checkPayload<ValuePen>(state, index, kPenType);
}

void pushPen(lua_State* state, const KxPen& pen) {
    pushCopy<ValuePen>(state, pen, kPenType);
}

void pushPenValue(lua_State* state, kx::IValue* value, bool addRef) {
    pushShared<ValuePen>(state, value, addRef, kPenType);
}

}  // namespace lua
