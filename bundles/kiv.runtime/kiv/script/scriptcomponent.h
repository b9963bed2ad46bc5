#pragma once
// The Lua script of one module component: answers the module's component operations through
// global Lua functions (hooks) of its own Lua state.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "kiv/module/vm.h"
#include "kiv/script/runtimetable.h"
#include "kiv/script/scriptthread.h"
#include "kiv/support/lock.h"
#include "kivcommon/api.h"
#include "lua.hpp"

namespace kiv {
class ComponentWeakRef;
}

namespace kiv::lua {

class ScriptPlugSlots;
namespace module {
struct wrapper;
}

// Binds one Lua state to one module component.
class KIV_API Script : public vm::IScript {
public:
    using ThreadS = ScriptThread;

    // Takes the state over; `number` names the module object global ("m___<n>___").
    Script(lua_State* state, vm::IVM* machine, vm::IModule* module, uint64_t number);
    ~Script() override;
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    const std::string& name() const override { return mainThread_.name(); }
    void setName(const std::string& name) override;
    const IComponent* component() const override;
    IComponent* component() override;
    const vm::IVM* vm() const override { return machine_; }
    vm::IVM* vm() override { return machine_; }
    void setAttribute(const std::string& name, const std::string& text) override;
    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string& slot, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& slot, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& slot, IComponent* plug) override;
    void onInstallPlug(const std::string& slot, IComponent* plug) override;
    void onUninstallPlug(const std::string& slot, IComponent* plug) override;
    bool isReady() override;
    RESULT onRunLater(const std::list<data::Variant>& items) override;
    RESULT write(data::Record& out) override;
    RESULT read(const data::Record& in) override;
    RESULT setProperty(const std::string& name, const data::Record& value,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& out, Order& order) override;
    void onModuleDestroy() override;
    bool supportKpc(const std::string&) override { return false; }
    RESULT onModuleInit() override;
    RESULT onModuleActive() override;
    RESULT onModuleRun() override;
    RESULT kpc(const std::string& name, void** args) override;

    // Script threads: the calling thread's own, made on first use; the creating thread always
    // gets the main thread.
    ThreadS* acquireThread(uint32_t id);
    void releaseThread(uint32_t id);

    // Runs the module's script text on the main thread, with the runtime library and the
    // debugger's hook in place; answers false (the error printed) when it does not compile or run.
    bool runMainChunk(const std::string& text, const std::string& chunkName);

    ThreadS& mainThread() { return mainThread_; }
    lua_State* mainState() const { return state_; }
    const std::string& moduleObjectName() const { return moduleObjectName_; }
    const std::wstring& wideName() const { return wideName_; }
    const RuntimeTable& runtimeTable() const { return runtimeTable_; }
    // The number of script threads of other operating-system threads.
    size_t threadCount();
    // The module object forgets its wrapper (the object is being collected).
    void forgetWrapper() { wrapper_ = nullptr; }

private:
    // What a hook call gives back when it cannot run the hook.
    enum class HookOutcome { ModuleGone, Absent, Skipped, Failed, Done };
    // Runs the global function `function` by the hook protocol; `pushArgs` pushes the arguments
    // after the module object and answers their count, or -1 to skip the call.
    HookOutcome callHook(const std::string& function, const std::function<int(lua_State*)>& push,
                         int results, const std::function<void(lua_State*)>& evaluate,
                         bool collectAlways, bool collectAfter);
    void collect();
    RESULT callLifeEvent(const char* function);
    RESULT callRecordHook(const char* function, data::Record& record);
    void callPlugHook(const char* function, const std::string& slot, IComponent* plug);

    ThreadS mainThread_;
    std::string moduleObjectName_;
    std::wstring wideName_;
    lua_State* state_;
    vm::IVM* machine_;
    ComponentWeakRef* module_ = nullptr;
    uint32_t creatingThread_;
    std::map<std::string, std::string> attributes_;
    std::unique_ptr<ScriptPlugSlots> slots_;
    bool alive_ = true;
    RuntimeTable runtimeTable_;
    Lock scriptLock_;
    module::wrapper* wrapper_ = nullptr;
    std::map<uint32_t, std::unique_ptr<ThreadS>> threads_;
};

}  // namespace kiv::lua
