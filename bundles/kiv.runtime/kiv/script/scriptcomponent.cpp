#include "kiv/script/scriptcomponent.h"

#include <cstdio>
#include <vector>

#include "kiv/base/sysutils.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentweakref.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"
#include "kiv/script/lua/componentvalue.h"
#include "kiv/script/lua/luaboxes.h"
#include "kiv/script/lua/luavalue.h"
#include "kiv/script/luadebugger.h"
#include "kiv/script/lualock.h"
#include "kiv/script/scriptplugslots.h"

namespace kiv::lua {

namespace {

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    splitString(text, ' ', out);
    return out;
}

// A result taken as an integer: an integer as it is, a float or numeric string converted, else 0.
lua_Integer resultInteger(lua_State* L, int index) {
    int isNumber = 0;
    lua_Integer v = lua_tointegerx(L, index, &isNumber);
    if (isNumber) return v;
    if (lua_isnumber(L, index)) return static_cast<lua_Integer>(lua_tonumber(L, index));
    return 0;
}

bool truthy(lua_State* L, int index) {
    return lua_toboolean(L, index) != 0;
}

}  // namespace

Script::Script(lua_State* state, vm::IVM* machine, vm::IModule* module, uint64_t number)
    : mainThread_(module->moduleId(), toWString(module->moduleId())),
      state_(state),
      machine_(machine),
      creatingThread_(currentThreadId()),
      slots_(std::make_unique<ScriptPlugSlots>()) {
    char objectName[48];
    snprintf(objectName, sizeof objectName, "m___%llu___", static_cast<unsigned long long>(number));
    moduleObjectName_ = objectName;
    wideName_ = toWString(mainThread_.name());
    bindWeakRef(module_, module->moduleComponent());
    runtimeTable_.fill();

    ScriptLockGuard hold;
    lua_pushlightuserdata(state_, &runtimeTable_);
    lua_setfield(state_, LUA_REGISTRYINDEX, kRuntimeTableKey);
    RuntimeTable::ensureMetatable(state_);
    lua_pushlightuserdata(state_, &runtimeTable_);
    luaL_setmetatable(state_, "kiv.rt");
    lua_setglobal(state_, "kiv");

    wrapper_ = new module::wrapper(this);
    pushModuleObject(state_, wrapper_);
    lua_setglobal(state_, moduleObjectName_.c_str());

    mainThread_.setFile(wideName_);
    lua_State* thread = lua_newthread(state_);
    mainThread_.setState(thread);
    lua_setglobal(state_, generateGuid().c_str());
    LuaDebugger::instance().attachThread(&mainThread_);
}

bool Script::runMainChunk(const std::string& text, const std::string& chunkName) {
    ThreadLease lease(*this);
    lua_State* L = lease.state();
    ScriptLockGuard hold;
    lua_settop(L, 0);
    // Source text only: Lua does not verify precompiled chunks, and its error says why.
    int status = luaL_loadbufferx(L, text.data(), text.size(), chunkName.c_str(), "t");
    if (status == LUA_OK) status = lua_pcall(L, 0, 0, 0);
    if (status == LUA_OK) return true;
    printStackTop(L);
    lua_settop(L, 0);
    return false;
}

Script::~Script() {
    LuaDebugger::instance().detachThread(&mainThread_);
    alive_ = false;
    {
        ScriptLockGuard hold;
        if (wrapper_) wrapper_->detach();
        wrapper_ = nullptr;
    }
    std::map<uint32_t, std::unique_ptr<ThreadS>> others;
    {
        ScriptLockGuard hold;
        others.swap(threads_);
    }
    others.clear();  // each unregisters itself from the debugger

    // The module deletes its script while it is destroyed, so it can still be told.
    for (auto& entry : slots_->single) entry.second->clear();
    slots_->single.clear();
    for (auto& entry : slots_->multiple) entry.second->clear();
    slots_->multiple.clear();
    {
        ScriptLockGuard hold;
        mainThread_.setState(nullptr);
        lua_close(state_);
        state_ = nullptr;
    }
    if (machine_) machine_->onScriptDestroyed(this);
    machine_ = nullptr;
    if (module_) module_->decRef();
    module_ = nullptr;
}

void Script::setName(const std::string& name) {
    mainThread_.setName(name);
    wideName_ = toWString(name);
}

const IComponent* Script::component() const {
    return module_ ? module_->component() : nullptr;
}
IComponent* Script::component() {
    return module_ ? module_->component() : nullptr;
}

void Script::setAttribute(const std::string& name, const std::string& text) {
    attributes_[name] = text;
}

size_t Script::threadCount() {
    ScriptLockGuard hold;
    return threads_.size();
}

Script::ThreadS* Script::acquireThread(uint32_t id) {
    if (id == creatingThread_) return &mainThread_;
    ScriptLockGuard hold;
    auto it = threads_.find(id);
    if (it != threads_.end()) {
        it->second->addRef();
        return it->second.get();
    }
    auto thread = std::make_unique<ThreadS>(generateGuid(), wideName_);
    {
        ScopedLock scriptHold(scriptLock_);
        lua_State* state = lua_newthread(state_);
        thread->setState(state);
        lua_setglobal(state_, thread->name().c_str());  // anchors it against the collector
    }
    LuaDebugger::instance().attachThread(thread.get());
    ThreadS* made = thread.get();
    threads_[id] = std::move(thread);
    return made;
}

void Script::releaseThread(uint32_t id) {
    std::unique_ptr<ThreadS> dropped;
    {
        ScriptLockGuard hold;
        auto it = threads_.find(id);
        if (it == threads_.end()) return;
        if (!it->second->dropRef()) return;
        dropped = std::move(it->second);
        threads_.erase(it);
        LuaDebugger::instance().detachThread(dropped.get());
        {
            ScopedLock scriptHold(scriptLock_);
            lua_pushnil(state_);
            lua_setglobal(state_, dropped->name().c_str());
        }
        dropped->setState(nullptr);
    }
    dropped.reset();
    logWriteRecord(L"lua", L"kill thread", 3.0f);
}

void Script::collect() {
    ScriptLockGuard hold;
    lua_gc(state_, LUA_GCCOLLECT, 0);
}

Script::HookOutcome Script::callHook(const std::string& function,
                                     const std::function<int(lua_State*)>& push, int results,
                                     const std::function<void(lua_State*)>& evaluate,
                                     bool collectAlways, bool collectAfter) {
    if (!component()) return HookOutcome::ModuleGone;
    ThreadLease lease(*this);
    lua_State* L = lease.state();
    HookOutcome outcome;
    {
        ScriptLockGuard hold;
        lua_settop(L, 0);
        if (lua_getglobal(L, function.c_str()) != LUA_TFUNCTION) {
            outcome = HookOutcome::Absent;
        } else if (!lua_checkstack(L, 2)) {
            outcome = HookOutcome::Failed;
        } else {
            lua_getglobal(L, moduleObjectName_.c_str());
            int count = push ? push(L) : 0;
            if (count < 0) {
                outcome = HookOutcome::Skipped;
            } else if (lua_pcall(L, count + 1, results, 0) != LUA_OK) {
                printStackTop(L);
                outcome = HookOutcome::Failed;
            } else {
                if (evaluate) evaluate(L);
                outcome = HookOutcome::Done;
            }
        }
    }
    bool collectNow = outcome == HookOutcome::Absent    ? collectAlways
                      : outcome == HookOutcome::Skipped ? false
                      : outcome == HookOutcome::Failed  ? true
                                                        : collectAfter;
    if (collectNow) collect();
    return outcome;
}

IComponent* Script::getPlug(const std::string& name) {
    IComponent* plug = nullptr;
    callHook(
        name, nullptr, 1, [&](lua_State* L) { plug = toComponent(L, -1); }, false, false);
    return plug;
}

bool Script::getPlugs(const std::string& slot, std::vector<IComponent*>& out) {
    if (!component()) return false;
    auto single = slots_->single.find(slot);
    if (single != slots_->single.end()) {
        IComponent* plug = single->second->plug();
        if (!plug) return false;
        out.push_back(plug);
        return true;
    }
    auto multiple = slots_->multiple.find(slot);
    if (multiple == slots_->multiple.end()) return false;
    std::vector<IComponent*> plugs = multiple->second->plugs();
    out.insert(out.end(), plugs.begin(), plugs.end());
    return !plugs.empty();
}

bool Script::installPlugToSlot(const std::string& slot, IComponent* plug) {
    IComponent* owner = component();
    if (!owner || !alive_) return false;
    std::string type;
    bool singleton = false;
    bool isComponent = false;
    if (!owner->metaObject().plugslotType(slot, type, singleton, isComponent)) return false;
    if (singleton) {
        auto it = slots_->single.find(slot);
        if (it == slots_->single.end()) {
            if (!plug) return true;
            it = slots_->single.emplace(slot, std::make_unique<PlugSlotS>(slot, owner)).first;
        }
        it->second->install(plug);
        return true;
    }
    auto it = slots_->multiple.find(slot);
    if (it == slots_->multiple.end()) {
        if (!plug) return true;
        it = slots_->multiple.emplace(slot, std::make_unique<PlugSlotM>(slot, owner)).first;
    }
    it->second->install(plug);
    return true;
}

void Script::uninstallPlugFromSlot(const std::string& slot, IComponent* plug) {
    if (!component() || !alive_) return;
    if (slot.empty()) {
        for (auto& entry : slots_->single) entry.second->uninstall();
        for (auto& entry : slots_->multiple) entry.second->uninstall(plug);
        return;
    }
    auto single = slots_->single.find(slot);
    if (single != slots_->single.end()) {
        single->second->uninstall();
        return;
    }
    auto multiple = slots_->multiple.find(slot);
    if (multiple != slots_->multiple.end()) multiple->second->uninstall(plug);
}

void Script::callPlugHook(const char* function, const std::string& slot, IComponent* plug) {
    callHook(
        function,
        [&](lua_State* L) {
            lua_pushlstring(L, slot.data(), slot.size());
            pushComponent(L, plug);
            return 2;
        },
        0, nullptr, false, true);
}

void Script::onInstallPlug(const std::string& slot, IComponent* plug) {
    callPlugHook("onInstallPlug", slot, plug);
}

void Script::onUninstallPlug(const std::string& slot, IComponent* plug) {
    callPlugHook("onUninstallPlug", slot, plug);
}

bool Script::isReady() {
    bool ready = true;
    callHook(
        "isReady", nullptr, 1,
        [&](lua_State* L) {
            if (lua_isboolean(L, -1)) ready = truthy(L, -1);
        },
        false, true);
    return ready;
}

RESULT Script::onRunLater(const std::list<data::Variant>& items) {
    data::Record record;
    int n = 0;
    for (const data::Variant& item : items) record.setValueByName(std::to_string(n++), item);
    return callRecordHook("onRunLater", record);
}

RESULT Script::callRecordHook(const char* function, data::Record& record) {
    RESULT result = RESULT_NONE;
    callHook(
        function,
        [&](lua_State* L) {
            pushRecord(L, record, false);
            return 1;
        },
        1, [&](lua_State* L) { result = truthy(L, -1) ? RESULT_OK : RESULT_NONE; }, false, true);
    return result;
}

RESULT Script::write(data::Record& out) {
    return callRecordHook("write", out);
}

RESULT Script::read(const data::Record& in) {
    return callRecordHook("read", const_cast<data::Record&>(in));
}

RESULT Script::setProperty(const std::string& name, const data::Record& value, const Order&) {
    IComponent* owner = component();
    if (!owner) return RESULT_NONE;
    auto attribute = attributes_.find(name);
    std::string signature;
    std::string order;
    if (attribute == attributes_.end() || !owner->metaObject().getKpcKey("set" + name, signature) ||
        value.getValueByName("____order").type() != type::TYPE_STR) {
        return RESULT_NONE;
    }
    order = value.getValueByName("____order").toString();
    std::vector<std::string> names = words(attribute->second);
    std::vector<std::string> keys = words(order);
    std::vector<std::string> codes = words(signature);
    if (names.size() != keys.size() || keys.size() != codes.size()) return RESULT_NONE;
    RESULT result = RESULT_NONE;
    callHook(
        "set" + name,
        [&](lua_State* L) {
            if (!lua_checkstack(L, static_cast<int>(codes.size()) + 1)) return -1;
            for (size_t i = 0; i < codes.size(); ++i) {
                data::Variant item;
                if (!value.getValueByName(keys[i], item) || !pushVariant(L, codes[i], item)) {
                    return -1;
                }
            }
            return static_cast<int>(codes.size());
        },
        1, [&](lua_State* L) { result = static_cast<RESULT>(resultInteger(L, -1)); }, false, true);
    return result;
}

RESULT Script::getProperty(const std::string& name, data::Record& out, Order&) {
    IComponent* owner = component();
    if (!owner) return RESULT_NONE;
    auto attribute = attributes_.find(name);
    std::string signature;
    if (attribute == attributes_.end() || !owner->metaObject().getKpcKey("get" + name, signature)) {
        return RESULT_NONE;
    }
    std::vector<std::string> names = words(attribute->second);
    std::vector<std::string> codes = words(signature);
    if (names.size() != codes.size()) return RESULT_NONE;
    int n = static_cast<int>(codes.size());
    RESULT result = RESULT_NONE;
    callHook(
        "get" + name, nullptr, 1 + n,
        [&](lua_State* L) {
            int base = lua_gettop(L) - n;  // the result code's index
            result = static_cast<RESULT>(resultInteger(L, base));
            for (int i = 0; i < n; ++i) {
                if (!readToRecord(L, base + 1 + i, codes[i], names[i], out)) {
                    result = RESULT_NONE;
                    return;
                }
            }
        },
        false, true);
    return result;
}

void Script::onModuleDestroy() {
    callHook("onModuleDestroy", nullptr, 0, nullptr, false, false);
}

RESULT Script::callLifeEvent(const char* function) {
    callHook(function, nullptr, 0, nullptr, false, true);
    return RESULT_OK;
}

RESULT Script::onModuleInit() {
    return callLifeEvent("onModuleInit");
}
RESULT Script::onModuleActive() {
    return callLifeEvent("onModuleActive");
}
RESULT Script::onModuleRun() {
    return callLifeEvent("onModuleRun");
}

RESULT Script::kpc(const std::string& name, void** args) {
    IComponent* owner = component();
    std::string signature;
    if (!owner || !owner->metaObject().getKpcKey(name, signature)) {
        writeScriptOutput("失败调用kpc ：" + name);
        return RESULT_NONE;
    }
    std::vector<std::string> codes = words(signature);
    int n = static_cast<int>(codes.size());
    int k = 0;
    int f = -1;
    RESULT result = RESULT_NONE;
    HookOutcome outcome = callHook(
        name,
        [&](lua_State* L) {
            if (ProcArgs::countOf(args) < n) return -1;
            if (!lua_checkstack(L, n + 1)) return -1;
            for (int j = 0; j < n; ++j) {
                bool output = false;
                if (!pushKpcArgument(L, codes[j], args[j + 1], output)) return -1;
                if (output) {
                    if (f < 0) f = j;
                    ++k;
                }
            }
            return n;
        },
        LUA_MULTRET,
        [&](lua_State* L) {
            // Exactly 1 + k results, missing ones nil.
            lua_settop(L, 1 + k);
            result = static_cast<RESULT>(resultInteger(L, 1));
            for (int j = 0; j < k; ++j) {
                if (f + j >= n || !readKpcResult(L, 2 + j, codes[f + j], args[f + j + 1])) {
                    char line[512];
                    snprintf(line, sizeof line, "***错误的返回第 %d 参数 - 调用kpc ：%s", j + 1,
                             name.c_str());
                    writeScriptOutput(line);
                    result = RESULT_NONE;
                    return;
                }
            }
        },
        true, true);
    if (outcome == HookOutcome::Absent) writeScriptOutput("找不到kpc方法 ：" + name);
    return result;
}

}  // namespace kiv::lua
