#include "lua/luageometry.h"

#include "kx/value/values.h"
#include "lua/scriptlibrary.h"

namespace lua {

namespace {

using kx::ValuePoint2d;
using kx::ValueRect;
using kx::ValueSize;

ScriptMethodTable pointMethods(kPointType);
ScriptMethodTable sizeMethods(kSizeType);
ScriptMethodTable rectMethods(kRectType);

// A setter argument that takes a number or a numeric string.
bool isNumeric(lua_State* state, int index) {
    return lua_isnumber(state, index) != 0;
}

// A real property of the payload of V; nil when the userdata holds none.
template <class V, const char* Name, qreal (V::Payload::*Get)() const>
int realProperty(lua_State* state) {
    const auto* payload = selfPayload<V>(state, Name, nullptr);
    if (!payload) {
        lua_pushnil(state);
        return 1;
    }
    lua_pushnumber(state, (payload->*Get)());
    return 1;
}

// A real setter: with AnyArgument every argument counts (non-numbers give 0), else only a number
// or a numeric string does.
template <class V, const char* Name, void (V::Payload::*Set)(qreal), bool AnyArgument>
int realSetter(lua_State* state) {
    int first = 0;
    auto* payload = selfPayload<V>(state, Name, &first);
    if (payload && (AnyArgument || isNumeric(state, first))) (payload->*Set)(toReal(state, first));
    return 0;
}

// ---- Point ----

int pointNew(lua_State* state) {
    QPointF point;
    if (isNumber(state, 1) && isNumber(state, 2))
        point = QPointF(lua_tonumber(state, 1), lua_tonumber(state, 2));
    pushPoint(state, point);
    return 1;
}

int pointIndex(lua_State* state) {
    return indexValue(state, pointMethods, IndexKey::String, "invalid Point");
}

int pointText(lua_State* state) {
    const QPointF* p = checkPoint(state, 1);
    if (!p) return pushText(state, QString());
    return pushText(state, QString("QPoint(%1,%2)").arg(p->x()).arg(p->y()));
}

int openPoint(lua_State* state) {
    static const luaL_Reg meta[] = {{"__tostring", pointText},
                                    {"__index", pointIndex},
                                    {"__gc", collectValue},
                                    {nullptr, nullptr}};
    static const luaL_Reg functions[] = {{"new", pointNew}, {nullptr, nullptr}};
    return openValueType(state, kPointType, meta, functions);
}

// ---- Size ----

int sizeNew(lua_State* state) {
    QSizeF size;
    if (isNumber(state, 1) && isNumber(state, 2)) {
        size = QSizeF(lua_tonumber(state, 1), lua_tonumber(state, 2));
    } else if (lua_type(state, 1) == LUA_TUSERDATA) {
        if (const QSizeF* other = checkSize(state, 1)) size = *other;
    }
    pushSize(state, size);
    return 1;
}

int sizeIndex(lua_State* state) {
    return indexValue(state, sizeMethods, IndexKey::StringOrNumber, "invalid Size");
}

int sizeText(lua_State* state) {
    const QSizeF* s = checkSize(state, 1);
    if (!s) return pushText(state, QString());
    return pushText(state, QString("QSizeF(w:%1, h:%2)").arg(s->width()).arg(s->height()));
}

int openSize(lua_State* state) {
    static const luaL_Reg meta[] = {{"__tostring", sizeText},
                                    {"__index", sizeIndex},
                                    {"__gc", collectValue},
                                    {nullptr, nullptr}};
    static const luaL_Reg functions[] = {{"new", sizeNew}, {nullptr, nullptr}};
    return openValueType(state, kSizeType, meta, functions);
}

// ---- Rect ----

QRectF* rectSelf(lua_State* state, int* first) {
    return selfPayload<ValueRect>(state, kRectType, first);
}

template <QPointF (QRectF::*Get)() const>
int rectPoint(lua_State* state) {
    QRectF* r = rectSelf(state, nullptr);
    if (!r) return 0;
    pushPoint(state, (r->*Get)());
    return 1;
}

int rectSize(lua_State* state) {
    QRectF* r = rectSelf(state, nullptr);
    if (!r) return 0;
    pushSize(state, r->size());
    return 1;
}

int rectIsValid(lua_State* state) {
    QRectF* r = rectSelf(state, nullptr);
    if (!r) return 0;
    lua_pushboolean(state, r->isValid());
    return 1;
}

// setRect and setCoords: four numbers or numeric strings.
template <void (QRectF::*Set)(qreal, qreal, qreal, qreal)>
int rectSetFour(lua_State* state) {
    int first = 0;
    QRectF* r = rectSelf(state, &first);
    if (!r) return 0;
    for (int i = 0; i < 4; ++i)
        if (!isNumeric(state, first + i)) return 0;
    (r->*Set)(toReal(state, first), toReal(state, first + 1), toReal(state, first + 2),
              toReal(state, first + 3));
    return 0;
}

template <void (QRectF::*Set)(const QPointF&)>
int rectSetCorner(lua_State* state) {
    int first = 0;
    QRectF* r = rectSelf(state, &first);
    if (!r || lua_type(state, first) != LUA_TUSERDATA) return 0;
    if (const QPointF* p = checkPoint(state, first)) (r->*Set)(*p);
    return 0;
}

int rectSetSize(lua_State* state) {
    int first = 0;
    QRectF* r = rectSelf(state, &first);
    if (!r || lua_type(state, first) != LUA_TUSERDATA) return 0;
    if (const QSizeF* s = checkSize(state, first)) r->setSize(*s);
    return 0;
}

int rectNew(lua_State* state) {
    QRectF rect;
    if (isNumber(state, 1) && isNumber(state, 2) && isNumber(state, 3) && isNumber(state, 4)) {
        rect = QRectF(lua_tonumber(state, 1), lua_tonumber(state, 2), lua_tonumber(state, 3),
                      lua_tonumber(state, 4));
    } else if (lua_type(state, 1) == LUA_TUSERDATA && lua_type(state, 2) == LUA_TUSERDATA) {
        const QPointF* topLeft = checkPoint(state, 1);
        if (const QSizeF* size = testPayload<ValueSize>(state, 2, kSizeType)) {
            if (topLeft) rect = QRectF(*topLeft, *size);
        } else if (const QPointF* bottomRight = checkPoint(state, 2)) {
            if (topLeft) rect = QRectF(*topLeft, *bottomRight);
        }
    }
    pushRect(state, rect);
    return 1;
}

int rectIndex(lua_State* state) {
    return indexValue(state, rectMethods, IndexKey::String, "invalid Rect");
}

int rectText(lua_State* state) {
    const QRectF* r = checkRect(state, 1);
    if (!r) return pushText(state, QString());
    return pushText(state, QString("QRect(x:%1,y:%2, w:%3, h:%4)")
                               .arg(r->x())
                               .arg(r->y())
                               .arg(r->width())
                               .arg(r->height()));
}

int openRect(lua_State* state) {
    static const luaL_Reg meta[] = {{"__tostring", rectText},
                                    {"__index", rectIndex},
                                    {"__gc", collectValue},
                                    {nullptr, nullptr}};
    static const luaL_Reg functions[] = {{"new", rectNew}, {nullptr, nullptr}};
    return openValueType(state, kRectType, meta, functions);
}

const bool geometryRegistered = [] {
    registerScriptLibrary(kPointType, openPoint);
    pointMethods.add("x", realProperty<ValuePoint2d, kPointType, &QPointF::x>, true);
    pointMethods.add("y", realProperty<ValuePoint2d, kPointType, &QPointF::y>, true);
    pointMethods.add("setX", realSetter<ValuePoint2d, kPointType, &QPointF::setX, true>, false);
    pointMethods.add("setY", realSetter<ValuePoint2d, kPointType, &QPointF::setY, true>, false);

    registerScriptLibrary(kSizeType, openSize);
    sizeMethods.add("width", realProperty<ValueSize, kSizeType, &QSizeF::width>, true);
    sizeMethods.add("height", realProperty<ValueSize, kSizeType, &QSizeF::height>, true);
    sizeMethods.add("setWidth", realSetter<ValueSize, kSizeType, &QSizeF::setWidth, false>, false);
    sizeMethods.add("setHeight", realSetter<ValueSize, kSizeType, &QSizeF::setHeight, false>,
                    false);

    registerScriptLibrary(kRectType, openRect);
    rectMethods.add("x", realProperty<ValueRect, kRectType, &QRectF::x>, true);
    rectMethods.add("y", realProperty<ValueRect, kRectType, &QRectF::y>, true);
    rectMethods.add("width", realProperty<ValueRect, kRectType, &QRectF::width>, true);
    rectMethods.add("height", realProperty<ValueRect, kRectType, &QRectF::height>, true);
    rectMethods.add("left", realProperty<ValueRect, kRectType, &QRectF::left>, true);
    rectMethods.add("bottom", realProperty<ValueRect, kRectType, &QRectF::bottom>, true);
    rectMethods.add("bottomLeft", rectPoint<&QRectF::bottomLeft>, true);
    rectMethods.add("bottomRight", rectPoint<&QRectF::bottomRight>, true);
    rectMethods.add("center", rectPoint<&QRectF::center>, true);
    rectMethods.add("size", rectSize, true);
    rectMethods.add("isValid", rectIsValid, false);
    rectMethods.add("setX", realSetter<ValueRect, kRectType, &QRectF::setX, false>, false);
    rectMethods.add("setY", realSetter<ValueRect, kRectType, &QRectF::setY, false>, false);
    rectMethods.add("setLeft", realSetter<ValueRect, kRectType, &QRectF::setLeft, false>, false);
    rectMethods.add("setRight", realSetter<ValueRect, kRectType, &QRectF::setRight, false>, false);
    rectMethods.add("setTop", realSetter<ValueRect, kRectType, &QRectF::setTop, false>, false);
    rectMethods.add("setBottom", realSetter<ValueRect, kRectType, &QRectF::setBottom, false>,
                    false);
    rectMethods.add("setWidth", realSetter<ValueRect, kRectType, &QRectF::setWidth, false>, false);
    rectMethods.add("setHeight", realSetter<ValueRect, kRectType, &QRectF::setHeight, false>,
                    false);
    rectMethods.add("setRect", rectSetFour<&QRectF::setRect>, false);
    rectMethods.add("setCoords", rectSetFour<&QRectF::setCoords>, false);
    rectMethods.add("setSize", rectSetSize, false);
    rectMethods.add("setTopLeft", rectSetCorner<&QRectF::setTopLeft>, false);
    rectMethods.add("setTopRight", rectSetCorner<&QRectF::setTopRight>, false);
    rectMethods.add("setBottomLeft", rectSetCorner<&QRectF::setBottomLeft>, false);
    return true;
}();

}  // namespace

QPointF* checkPoint(lua_State* state, int index) {
    return checkPayload<ValuePoint2d>(state, index, kPointType);
}

void pushPoint(lua_State* state, const QPointF& point) {
    pushCopy<ValuePoint2d>(state, point, kPointType);
}

void pushPointValue(lua_State* state, kx::IValue* value, bool addRef) {
    pushShared<ValuePoint2d>(state, value, addRef, kPointType);
}

QSizeF* checkSize(lua_State* state, int index) {
    return checkPayload<ValueSize>(state, index, kSizeType);
}

void pushSize(lua_State* state, const QSizeF& size) {
    pushCopy<ValueSize>(state, size, kSizeType);
}

void pushSizeValue(lua_State* state, kx::IValue* value, bool addRef) {
    pushShared<ValueSize>(state, value, addRef, kSizeType);
}

QRectF* checkRect(lua_State* state, int index) {
    return checkPayload<ValueRect>(state, index, kRectType);
}

void pushRect(lua_State* state, const QRectF& rect) {
    pushCopy<ValueRect>(state, rect, kRectType);
}

void pushRectValue(lua_State* state, kx::IValue* value, bool addRef) {
    pushShared<ValueRect>(state, value, addRef, kRectType);
}

}  // namespace lua
