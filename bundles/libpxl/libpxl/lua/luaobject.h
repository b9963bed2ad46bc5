#pragma once
// Script type "Object": a handle that refers weakly to a drawing object.

#include <lua.hpp>

#include "kivcommon/api.h"

namespace kx {
class DbObject;
class DbObjectReader;
class IValue;
}  // namespace kx

namespace lua {

constexpr const char kObjectType[] = "Object";

// Pushes a new handle holding its own copy of the reference.
KIV_API void pushObject(lua_State* state, const kx::DbObjectReader& reference);
// Pushes a handle sharing value when it is a kx::ValueObject (a new reference with addRef, else
// the caller's reference is taken over); nil for anything else, taking no reference.
KIV_API void pushObjectValue(lua_State* state, kx::IValue* value, bool addRef);
// The reference of the handle at index; for the `this` table the reference that follows the
// machine's bound drawing; null for any other value. Never raises.
KIV_API kx::DbObjectReader* toObjectReader(lua_State* state, int index);

// Objects released from scripts are deleted later, never while a hook is on the stack: through
// the run-later queue when one is installed, else when the outermost ScriptCallScope ends.
void releaseObjectLater(kx::DbObject* object);
// Deletes the objects waiting for release, unless a script call is still running.
KIV_API void releasePendingObjects();
// The number of objects waiting for release.
KIV_API int pendingReleaseCount();

// Marks a call into a script; released objects are not deleted while one is open.
class KIV_API ScriptCallScope {
public:
    ScriptCallScope();
    ~ScriptCallScope();
    ScriptCallScope(const ScriptCallScope&) = delete;
    ScriptCallScope& operator=(const ScriptCallScope&) = delete;

    // True while any scope is open.
    static bool active();
};

}  // namespace lua
