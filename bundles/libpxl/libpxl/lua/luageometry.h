#pragma once
// Script value types Point, Size and Rect.

#include <lua.hpp>

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "kivcommon/api.h"

namespace kx {
class IValue;
}

namespace lua {

constexpr const char kPointType[] = "Point";
constexpr const char kSizeType[] = "Size";
constexpr const char kRectType[] = "Rect";

// The payload of the Point at index; raises the argument error for anything else.
KIV_API QPointF* checkPoint(lua_State* state, int index);
// Pushes a new Point holding its own copy of point.
void pushPoint(lua_State* state, const QPointF& point);
// Pushes a Point sharing value when it is a kx::ValuePoint2d (a new reference with addRef, else
// the caller's reference is taken over); nil for anything else, taking no reference.
KIV_API void pushPointValue(lua_State* state, kx::IValue* value, bool addRef);

QSizeF* checkSize(lua_State* state, int index);
void pushSize(lua_State* state, const QSizeF& size);
KIV_API void pushSizeValue(lua_State* state, kx::IValue* value, bool addRef);

KIV_API QRectF* checkRect(lua_State* state, int index);
KIV_API void pushRect(lua_State* state, const QRectF& rect);
KIV_API void pushRectValue(lua_State* state, kx::IValue* value, bool addRef);

}  // namespace lua
