#include "kiv/script/lua/componentvalue.h"

#include <mutex>
#include <vector>

#include "kiv/component/componentweakref.h"
#include "kiv/component/corecomponent.h"
#include "kiv/component/icomponent.h"
#include "kiv/data/variant.h"
#include "kiv/script/lua/moduletype.h"
#include "kiv/script/scriptcomponent.h"
#include "kiv/tasks/runlater.h"

namespace kiv::lua {

const char* const kComponentType = "kiv.component";
const char* const kModuleType = "kiv.module";

namespace {

// Run-later code of components whose script values were collected on another thread.
constexpr int32_t kReleaseCollectedCode = 1008;

std::mutex& pendingLock() {
    static std::mutex* lock = new std::mutex;
    return *lock;
}
std::vector<ComponentWeakRef*>& pendingReleases() {
    static auto* list = new std::vector<ComponentWeakRef*>;
    return *list;
}

void releaseIfOrphan(ComponentWeakRef* ref) {
    IComponent* component = ref->component();
    if (component && !component->parent()) component->release();
}

bool releaseCollected(const data::Variant& item) {
    if (item.type() != type::TYPE_INT32 || item.toInt32() != kReleaseCollectedCode) return false;
    std::vector<ComponentWeakRef*> refs;
    {
        std::lock_guard<std::mutex> hold(pendingLock());
        refs.swap(pendingReleases());
    }
    for (ComponentWeakRef* ref : refs) {
        releaseIfOrphan(ref);
        ref->decRef();
    }
    return true;
}

// Releases an owned component on its owner's thread: now when this is that thread, else through
// the run-later queue. Takes over the caller's hold on `ref`.
void releaseOnOwnerThread(ComponentWeakRef* ref) {
    RunLaterManager& runLater = RunLaterManager::instance();
    if (runLater.isOwnerThread() || !runLater.callback()) {
        releaseIfOrphan(ref);
        ref->decRef();
        return;
    }
    static std::once_flag registered;
    std::call_once(registered, [] { registerCoreRunLaterCallback(releaseCollected); });
    {
        std::lock_guard<std::mutex> hold(pendingLock());
        pendingReleases().push_back(ref);
    }
    data::Variant code(kReleaseCollectedCode);
    if (!runLater.add(&CoreComponentForRunlater::instance(), code)) {
        // The queue refused: the hold is kept until the process ends rather than released here.
    }
}

}  // namespace

bool bindWeakRef(ComponentWeakRef*& handle, IComponent* component) {
    if (handle) handle->decRef();
    handle = nullptr;
    if (!component) return false;
    handle = component->runtimeData().weakRef();
    if (handle) handle->incRef();
    return handle && handle->isValid();
}

LuaComponentHandle* toComponentHandle(lua_State* L, int index) {
    void* data = luaL_testudata(L, index, kComponentType);
    return data ? *static_cast<LuaComponentHandle**>(data) : nullptr;
}

void pushComponentHandle(lua_State* L, LuaComponentHandle* handle) {
    auto** data = static_cast<LuaComponentHandle**>(lua_newuserdata(L, sizeof(void*)));
    *data = handle;
    openComponentType(L);  // registers the metatable when needed; leaves the type table
    lua_pop(L, 1);
    luaL_setmetatable(L, kComponentType);
}

void pushComponent(lua_State* L, IComponent* component) {
    if (!component) {
        lua_pushnil(L);
        return;
    }
    auto* handle = new LuaComponentHandle;
    bindWeakRef(handle->ref, component);
    pushComponentHandle(L, handle);
}

void freeComponentHandle(LuaComponentHandle* handle) {
    if (!handle) return;
    if (handle->ref) {
        if (handle->owned && handle->ref->isValid()) {
            releaseOnOwnerThread(handle->ref);  // takes the hold over
        } else {
            handle->ref->decRef();
        }
        handle->ref = nullptr;
    }
    delete handle;
}

IComponent* toComponent(lua_State* L, int index) {
    if (LuaComponentHandle* handle = toComponentHandle(L, index)) {
        return handle->ref ? handle->ref->component() : nullptr;
    }
    if (module::wrapper* wrapper = toModuleWrapper(L, index)) {
        return wrapper->script ? wrapper->script->component() : nullptr;
    }
    return nullptr;
}

module::wrapper* toModuleWrapper(lua_State* L, int index) {
    void* data = luaL_testudata(L, index, kModuleType);
    return data ? *static_cast<module::wrapper**>(data) : nullptr;
}

void pushModuleObject(lua_State* L, module::wrapper* wrapper) {
    auto** data = static_cast<module::wrapper**>(lua_newuserdata(L, sizeof(void*)));
    *data = wrapper;
    openModuleType(L);  // registers the metatable when needed
    lua_setmetatable(L, -2);
}

}  // namespace kiv::lua
