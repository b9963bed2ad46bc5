#pragma once
// Component values of scripts ("kiv.component") and the module object's wrapper ("kiv.module"):
// their userdata layouts and the conversions the script host needs.

#include <string>

#include "kivcommon/api.h"
#include "lua.hpp"

namespace kiv {
class ComponentWeakRef;
class IComponent;
}  // namespace kiv

namespace kiv::lua {

class Script;

extern const char* const kComponentType;  // "kiv.component"
extern const char* const kModuleType;     // "kiv.module"

// The target of a "kiv.component" userdata (which holds one pointer to it).
struct LuaComponentHandle {
    ComponentWeakRef* ref = nullptr;  // the component's shared weak block, counted
    bool owned = false;               // made by the script itself: released when collected
};

// What a module object holds; detached when its script goes away.
struct KIV_API IScriptWrapper {
    virtual ~IScriptWrapper() = default;
    virtual void detach() = 0;
};

namespace module {
// The module object's link back to its script.
struct KIV_API wrapper : IScriptWrapper {
    explicit wrapper(Script* s) : script(s) {}
    void detach() override { script = nullptr; }
    Script* script;
};
}  // namespace module

// Lets go of the handle's old block and points it at the component's block (made on first use);
// true when the component is alive.
bool bindWeakRef(ComponentWeakRef*& handle, IComponent* component);

// Pushes a new, not owned component value for the component (nil for null).
KIV_API void pushComponent(lua_State* L, IComponent* component);
// Pushes a new "kiv.component" userdata holding the handle, which it takes over.
void pushComponentHandle(lua_State* L, LuaComponentHandle* handle);
// The handle of a "kiv.component" value, or null.
LuaComponentHandle* toComponentHandle(lua_State* L, int index);
// Frees the handle; an owned, live component without parent is released on its owner's thread.
void freeComponentHandle(LuaComponentHandle* handle);
// The component of a "kiv.component" value, or the module component of a "kiv.module" value's
// script; null for anything else or a component that is gone.
IComponent* toComponent(lua_State* L, int index);
inline IComponent* checkComponent(lua_State* L, int index) {
    return toComponent(L, index);
}
// The wrapper of a "kiv.module" value, or null.
KIV_API module::wrapper* toModuleWrapper(lua_State* L, int index);
// Pushes a module object for the wrapper (the value owns the wrapper).
void pushModuleObject(lua_State* L, module::wrapper* wrapper);

// Openers of "kiv.component" (leaves the table {new}) and "kiv.member" (leaves the metatable).
int openComponentType(lua_State* L);
int openMemberType(lua_State* L);
// "new" of the table "component" and "createComponent" of the runtime table: (id, parent).
int componentNew(lua_State* L);
// "kpc" of component and module values: (component, name, arguments...), or bound with the
// component value and the name as upvalues (arguments from 1).
int componentKpc(lua_State* L);
// Runs the component's procedure with the Lua arguments from `first` on.
int callComponentKpc(lua_State* L, int first, IComponent* component, const std::string& name);
// The members shared by component and module values: a declared plug name, "className",
// "componentName", "isReady", "write" and "read" (the given functions bound to the value at
// `self`) and "keyword". False, pushing nothing, for any other key.
bool pushComponentMember(lua_State* L, int self, IComponent* component, const std::string& key,
                         lua_CFunction write, lua_CFunction read);
// "write" or "read" of the component with the record value at `index`: pushes the result code.
// Raises "无效component!" without a component and "<owner>.write: 无效的record参数" (or
// read) for a value that is not a record.
int runRecordOperation(lua_State* L, IComponent* component, int index, bool write,
                       const char* owner);
// Pushes a "kiv.member" value for the module component.
KIV_API void pushMember(lua_State* L, IComponent* module);

}  // namespace kiv::lua
