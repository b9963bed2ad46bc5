#pragma once
// The `this` table: the drawing a script machine is bound to, seen through its class interface.

#include <lua.hpp>

namespace kx {
class BlockRef;
class ClassDefine;
class DbObjectReader;
}  // namespace kx

namespace lua {

class PxlVM;

constexpr const char kThisType[] = "pxl";

// Pushes the `this` userdata of the machine (made once at its set-up).
void pushThisTable(lua_State* state, PxlVM* vm);
// The machine of the `this` userdata at index, or null for any other value. Never raises.
PxlVM* testThisTable(lua_State* state, int index);

// What the script tables read of their machine: the bound drawing (the nil drawing when none is
// bound), the class definition (null until given) and the reference that follows the bound
// drawing.
kx::BlockRef& boundDrawing(PxlVM* vm);
kx::ClassDefine* machineClass(PxlVM* vm);
kx::DbObjectReader* boundReference(PxlVM* vm);

}  // namespace lua
