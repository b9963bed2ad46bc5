/*
 * Runs a class's script in a Lua state of its own and turns requests from the host into calls of
 * global functions the script defines. Loading closes the old state, opens the libraries,
 * publishes the globals and runs the chunk once; after that each request looks up its function by
 * name, pushes arguments, calls it protected and converts the results. A scope object around each
 * entry restores the stack, counts nesting and delays a close or reload until the outermost call
 * has ended. Binding an object changes the payload of two long-lived values and does not touch the
 * state. Script errors are logged and answered with a failure code.
 */
#include "lua/luavm.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "kx/base/encoding.h"
#include "kx/base/log.h"
#include "kx/base/text.h"
#include "kx/data/data.h"
#include "kx/init.h"
#include "kx/model/blockref.h"
#include "kx/object/classdefine.h"
#include "kx/value/objectref.h"
#include "kx/value/values.h"
#include "kx/value/variable.h"
#include "lua/luacalendar.h"
#include "lua/luadata.h"
#include "lua/luafield.h"
#include "lua/luaio.h"
#include "lua/luamember.h"
#include "lua/luamethodcall.h"
#include "lua/luaobject.h"
#include "lua/luathis.h"
#include "lua/luavars.h"
#include "lua/scriptlibrary.h"

namespace lua {

namespace {

const char* const kVmSource = "bundles/libpxl/libpxl/LuaVM";
const wchar_t* const kVmChannel = L"LuaVM";

// Registry key of the machine that owns a state.
const char kMachineKey = 0;

// Instructions between two looks at the budget.
constexpr int kBudgetStep = 1000;

// Gives the payload assignment in bindTo a pointer to the base class; null stays null.
const kx::DbObject* asObject(kx::BlockRef* object) {
    return object;
}

// The base library's load, limited to text chunks: binary chunks are not checked by Lua and
// could corrupt memory.
int loadTextOnly(lua_State* state) {
    // Slot 3 is load's mode argument, so it must exist before it is overwritten: load(s) becomes
    // load(s, nil, "t"). A fourth argument, the environment, is kept when given and not invented
    // when absent, because load treats a nil environment differently from none.
    lua_settop(state, std::max(lua_gettop(state), 3));
    lua_pushliteral(state, "t");
    lua_replace(state, 3);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}

void requireLibrary(lua_State* state, const char* name, lua_CFunction opener) {
    // The last argument also makes the library a global. luaL_requiref leaves a copy of the module
    // on the stack, which the pop removes.
    luaL_requiref(state, name, opener, 1);
    lua_pop(state, 1);
}

// The libraries a class script may use when the configuration does not allow all of them.
void openSafeLibraries(lua_State* state) {
    // The io, package and debug libraries are not opened on this path.
    requireLibrary(state, "_G", luaopen_base);
    requireLibrary(state, LUA_COLIBNAME, luaopen_coroutine);
    requireLibrary(state, LUA_TABLIBNAME, luaopen_table);
    requireLibrary(state, LUA_STRLIBNAME, luaopen_string);
    requireLibrary(state, LUA_MATHLIBNAME, luaopen_math);
    requireLibrary(state, LUA_UTF8LIBNAME, luaopen_utf8);
    // The base library brings these two along, and both read files, so they are removed again.
    for (const char* name : {"dofile", "loadfile"}) {
        lua_pushnil(state);
        lua_setglobal(state, name);
    }
    lua_getglobal(state, "load");
    // The original load, just fetched from the globals, becomes upvalue 1 of the replacement,
    // which calls it.
    lua_pushcclosure(state, loadTextOnly, 1);
    lua_setglobal(state, "load");

    // os with the clock functions only.
    lua_pushcfunction(state, luaopen_os);
    // The opener is called directly and not through requireLibrary, so the full table never
    // becomes a global. Three of its functions are copied to a new table and the full one is then
    // removed from the stack.
    lua_call(state, 0, 1);
    lua_createtable(state, 0, 3);
    for (const char* name : {"time", "clock", "date"}) {
        lua_getfield(state, -2, name);
        lua_setfield(state, -2, name);
    }
    lua_remove(state, -2);
    // The reduced table is also entered among the loaded modules, so a lookup there finds the same
    // table as the global.
    lua_getfield(state, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    lua_pushvalue(state, -2);
    lua_setfield(state, -2, LUA_OSLIBNAME);
    lua_pop(state, 1);
    lua_setglobal(state, LUA_OSLIBNAME);
}

// Steps 4 to 6 of the set-up, run protected: the standard and registered libraries, then the
// four globals. Upvalue 1: the machine; upvalue 2: whether all standard libraries open.
int openEverything(lua_State* state) {
    auto* vm = static_cast<PxlVM*>(lua_touserdata(state, lua_upvalueindex(1)));
    if (lua_toboolean(state, lua_upvalueindex(2)))
        luaL_openlibs(state);
    else
        openSafeLibraries(state);
    openScriptLibraries(state);
    pushThisTable(state, vm);
    lua_setglobal(state, "this");
    pushMemberTable(state, vm);
    lua_setglobal(state, "member");
    pushVarsTable(state, vm);
    lua_setglobal(state, "vars");
    // The machine keeps its own reference to this value and releases it in its destructor, so the
    // script's handle needs one of its own.
    pushObjectValue(state, vm->insertValue(), true);
    lua_setglobal(state, "insert");
    return 0;
}

// Thrown by the panic handler, which Lua calls for an error outside any protected call.
struct UnprotectedScriptError {
    std::string message;
};

int panicToException(lua_State* state) {
    const char* text = lua_type(state, -1) == LUA_TSTRING ? lua_tostring(state, -1) : nullptr;
    // Lua aborts the process when a panic handler returns, so the handler leaves by an exception,
    // which guarded catches and turns into the request's failure answer.
    throw UnprotectedScriptError{text ? text : "error outside a protected call"};
}

const kx::Data& scriptConfig() {
    return kx::config().const_at(PxlVM::configNode);
}

}  // namespace

// Marks one entry into the script: counts the nesting, starts the budget at the outermost
// entry and runs a close or reload asked for meanwhile when the outermost entry ends.
struct PxlVM::CallScope {
    explicit CallScope(PxlVM& vm) : vm(vm), base(vm.state_ ? lua_gettop(vm.state_) : 0) {
        // Only the outermost entry resets the count. A request made from inside a running script
        // therefore uses up the budget of the call that caused it.
        if (vm.depth_++ == 0) vm.used_ = 0;
    }
    ~CallScope() {
        // A nested entry runs above its caller's frame and leaves it as it found it.
        if (vm.state_) lua_settop(vm.state_, base);
        // The depth is already 0 when the delayed work below runs, so close and load act at once
        // and do not postpone themselves again.
        if (--vm.depth_ != 0) return;
        // At most one of the two flags is set, because close and load each clear the other's: the
        // later request wins.
        if (vm.pendingClose_) {
            vm.pendingClose_ = false;
            vm.pendingLoad_ = false;
            vm.close();
        } else if (vm.pendingLoad_) {
            vm.pendingLoad_ = false;
            // The code is moved out first because the new chunk may itself ask for another load,
            // which writes pendingCode_ while this string is still in use.
            vm.load(std::exchange(vm.pendingCode_, std::string()));
        }
    }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

    // The number of results above the base.
    int results() const { return lua_gettop(vm.state_) - base; }

    PxlVM& vm;
    const int base;
    // Declared last, so it starts after the base is recorded and ends after the destructor's body,
    // including a delayed close or load.
    ScriptCallScope objects;
};

// Both values exist as long as the machine, across reloads and rebinding; just their payloads
// change.
PxlVM::PxlVM()
    : insertValue_(new kx::ValueObject(kx::DbObjectReader())),
      objectValue_(new kx::ValueObject(kx::DbObjectReader())) {}

PxlVM::~PxlVM() {
    // The state goes first: closing it runs the finalizers, which may still touch the two values,
    // so the machine's own references are released afterwards.
    if (state_) {
        lua_close(state_);
        state_ = nullptr;
    }
    objectValue_->dec();
    insertValue_->dec();
}

bool PxlVM::init(kx::ClassDefine* classDefine) {
    classDefine_ = classDefine;
    bindTo(nullptr);
    return true;
}

bool PxlVM::close() {
    // Closing now would free the state under the script that is running. The request is noted, a
    // waiting load is dropped, and the true answer means accepted, not yet done.
    if (depth_ > 0) {
        pendingClose_ = true;
        pendingLoad_ = false;
        pendingCode_.clear();
        return true;
    }
    if (state_) {
        lua_close(state_);
        state_ = nullptr;
    }
    return true;
}

void PxlVM::bindTo(kx::BlockRef* object) {
    // The three members are changed together here and nowhere else after construction, so the raw
    // pointer, the object value and the insert value agree.
    object_ = object;
    objectValue_->payload() = asObject(object);
    insertValue_->payload() = object ? object->insert() : nullptr;
}

kx::BlockRef* PxlVM::object() const {
    // The raw pointer is handed out only while the reader in objectValue_ still reports a valid
    // object.
    return objectValue_->payload().isValid() ? object_ : nullptr;
}

kx::BlockRef* PxlVM::bindObject(kx::BlockRef* object) {
    kx::BlockRef* previous = object_;
    if (!object) {
        bindTo(nullptr);
    } else if (!classDefine_) {
        // A machine without a class adopts the class of the first object bound to it; later
        // objects must match it.
        classDefine_ = object->classDefine();
        bindTo(object);
    } else if (object->classDefine() == classDefine_) {
        bindTo(object);
    } else {
        // An object of another class unbinds the machine and does not leave the earlier object in
        // place, so requests that need an object fail until the next binding.
        bindTo(nullptr);
    }
    return previous;
}

void PxlVM::restoreObject(kx::BlockRef* object) {
    // Meant for the pointer bindObject returned: it goes back without the class test.
    bindTo(object);
}

PxlVM* PxlVM::fromState(lua_State* state) {
    if (!state) return nullptr;
    // The key is the address of kMachineKey, not its content. Coroutines share the registry of
    // their main state, so the machine is also found from inside one. An entry that was never set
    // reads as nil and gives null.
    lua_rawgetp(state, LUA_REGISTRYINDEX, &kMachineKey);
    auto* vm = static_cast<PxlVM*>(lua_touserdata(state, -1));
    lua_pop(state, 1);
    return vm;
}

void PxlVM::setInstructionBudget(long long instructions) {
    // Zero means no limit, and negative values count as zero. The flag keeps a later setUp from
    // replacing this budget with the configured one; without a state the value simply waits for
    // setUp to install the hook.
    budget_ = std::max(0LL, instructions);
    budgetSet_ = true;
    if (!state_) return;
    if (budget_ > 0)
        lua_sethook(state_, &PxlVM::countHook, LUA_MASKCOUNT, kBudgetStep);
    else
        lua_sethook(state_, nullptr, 0, 0);
}

void PxlVM::countHook(lua_State* state, lua_Debug*) {
    PxlVM* vm = fromState(state);
    if (!vm || vm->budget_ <= 0) return;
    // Adds the instructions run since the last look, normally 1000. With a budget of 2500 the
    // looks come at 1000, 2000 and 3000, and the third raises the error, so a script may overrun
    // by less than one step.
    vm->used_ += lua_gethookcount(state);
    if (vm->used_ > vm->budget_) {
        // Every further instruction fails too, so a script cannot catch its way past the limit.
        lua_sethook(state, &PxlVM::countHook, LUA_MASKCOUNT, 1);
        luaL_error(state, "instruction budget of %I exceeded",
                   static_cast<lua_Integer>(vm->budget_));
    } else if (lua_gethookcount(state) != kBudgetStep) {
        // After an overrun the step is still 1 when the next outermost entry resets the count; the
        // first look within the budget restores the normal step.
        lua_sethook(state, &PxlVM::countHook, LUA_MASKCOUNT, kBudgetStep);
    }
}

bool PxlVM::load(const std::string& code) {
    if (depth_ > 0) {
        // Called from a running script, the load is only noted: the latest code replaces earlier
        // waiting code, and true says nothing about whether it will compile.
        pendingLoad_ = true;
        pendingClose_ = false;
        pendingCode_ = code;
        return true;
    }
    close();
    // Empty code is a way to unload: the old state is gone by now and the answer is false.
    if (code.empty()) return false;
    return setUp(code);
}

bool PxlVM::setUp(const std::string& code) {
    state_ = luaL_newstate();
    if (!state_) return false;
    // Set before anything else touches the state, so that an error outside a protected call throws
    // and does not end the process.
    lua_atpanic(state_, panicToException);
    const kx::Data& config = scriptConfig();
    const bool fullLibraries = config.getInt("fullLibraries", 0) != 0;
    // The configured budget applies only while setInstructionBudget has not been called.
    if (!budgetSet_) budget_ = std::max(0LL, config.getInt("instructionBudget", 0));

    // The machine must be in the registry before the hook is installed, since countHook finds it
    // there. The budget then covers opening the libraries and running the chunk too.
    lua_pushlightuserdata(state_, this);
    lua_rawsetp(state_, LUA_REGISTRYINDEX, &kMachineKey);
    if (budget_ > 0) lua_sethook(state_, &PxlVM::countHook, LUA_MASKCOUNT, kBudgetStep);

    bool ok = false;
    {
        CallScope scope(*this);
        lua_pushlightuserdata(state_, this);
        lua_pushboolean(state_, fullLibraries ? 1 : 0);
        lua_pushcclosure(state_, openEverything, 2);
        // Three protected steps share one failure branch: opening the libraries, compiling, and
        // running the chunk that defines the script's functions. Whichever fails leaves its
        // message on top of the stack for errorText. Without the full libraries, compiling accepts
        // text chunks only, the same limit loadTextOnly sets.
        if (lua_pcall(state_, 0, 0, 0) == LUA_OK &&
            luaL_loadbufferx(state_, code.data(), code.size(), nullptr,
                             fullLibraries ? nullptr : "t") == LUA_OK &&
            lua_pcall(state_, 0, 0, 0) == LUA_OK) {
            ok = true;
        } else {
            log(2, __LINE__, errorText(), classDefine_ != nullptr);
            lua_close(state_);
            // The scope is still open here; its destructor skips the stack when the state is null,
            // so clearing the pointer is required after closing.
            state_ = nullptr;
        }
    }
    // The chunk may have asked for a close or another load, which ran when the scope above ended,
    // so success of the chunk alone does not prove that a state exists.
    return ok && state_;
}

bool PxlVM::ready(bool needObject) const {
    return classDefine_ && state_ && (!needObject || object());
}

std::string PxlVM::errorText() const {
    // Looks at the top of the stack, so it must be called right after the failed call, before
    // anything else is pushed.
    if (!lua_isstring(state_, -1)) return "(error object is not a string)";
    return scriptText(state_, -1);
}

void PxlVM::log(int level, int line, const std::string& message, bool withClass) const {
    std::wstring text = kx::logOrigin(kVmSource, line);
    if (withClass && classDefine_) text += kx::toWString(classDefine_->name()) + L" : ";
    text += kx::toWString(message);
    kx::logWrite(kVmChannel, text, level, true);
}

namespace {

// Pushes the global function of that name; false when the script defines no such function.
bool pushFunction(lua_State* state, const std::string& name) {
    // Whatever the global holds stays on the stack, even when the answer is false. Callers hold a
    // CallScope, which clears it away.
    return lua_getglobal(state, name.c_str()) == LUA_TFUNCTION;
}

// The truth of the last result above the base, or the default when there is none.
bool lastTruth(lua_State* state, int base, bool none) {
    // The last result decides, not the first: returning true, false counts as false. An explicit
    // nil is a result and counts as false too; the default applies only when nothing was returned.
    return lua_gettop(state) > base ? lua_toboolean(state, -1) != 0 : none;
}

void logScriptError(int line, const std::string& message) {
    kx::logWrite(kVmChannel, kx::logOrigin(kVmSource, line) + kx::toWString(message), 3, true);
}

int fullCollection(lua_State* state) {
    // Wrapped in a C function so that lua_pcall can run it and catch an error raised during the
    // collection.
    lua_gc(state, LUA_GCCOLLECT, 0);
    return 0;
}

// A full collection under protection: a finalizer's error is logged, not raised.
void collect(lua_State* state) {
    // Leaves the stack as it found it, so results of the preceding call stay readable below.
    lua_pushcfunction(state, fullCollection);
    if (lua_pcall(state, 0, 0, 0) != LUA_OK) {
        logScriptError(__LINE__, lua_type(state, -1) == LUA_TSTRING ? lua_tostring(state, -1)
                                                                    : "error in a finalizer");
        lua_pop(state, 1);
    }
}

// Runs a request; a script error raised outside a protected call (a finalizer failing while a
// value is pushed) ends the request with the failure answer instead of the process.
template <typename Result, typename Body>
Result guarded(Result failure, Body&& body) {
    try {
        // When an exception passes, the body's CallScope is destroyed before the handler runs, so
        // depth and stack are restored by the time the failure is logged.
        return body();
    } catch (const UnprotectedScriptError& error) {
        logScriptError(__LINE__, error.message);
        return failure;
    }
}

template <typename Body>
void guardedVoid(Body&& body) {
    // guarded needs a value to return, so a dummy 0 stands for both outcomes.
    guarded(0, [&body] {
        body();
        return 0;
    });
}

}  // namespace

bool PxlVM::requestCreate() {
    return guarded(false, [&]() -> bool {
        if (!ready(true)) return false;
        CallScope scope(*this);
        // A script without onInit gets false without a log entry; only a failing function is
        // logged.
        if (!pushFunction(state_, "onInit")) return false;
        const bool ok = lua_pcall(state_, 0, LUA_MULTRET, 0) == LUA_OK;
        if (!ok) log(2, __LINE__, errorText());
        collect(state_);
        return ok;
    });
}

bool PxlVM::requestInit() {
    // onInit is called by requestCreate, so this request answers true without entering the script.
    return true;
}

bool PxlVM::requestRun() {
    return guarded(false, [&]() -> bool {
        if (!ready(true)) return false;
        CallScope scope(*this);
        // Works as requestCreate does, with another function name, and can be repeated on the same
        // state.
        if (!pushFunction(state_, "onRun")) return false;
        const bool ok = lua_pcall(state_, 0, LUA_MULTRET, 0) == LUA_OK;
        if (!ok) log(2, __LINE__, errorText());
        collect(state_);
        return ok;
    });
}

kx::RESULT PxlVM::requestCommand(const std::string& name,
                                 const std::vector<kx::Variable*>& parameters) {
    return guarded(kx::RES_ERROR, [&]() -> kx::RESULT {
        // A command needs a class and a state but no bound object, unlike the requests that go
        // through ready(true).
        if (!classDefine_ || !state_) return kx::RES_UNDEFINE_COMMAND;
        const kx::ParameterTable* definition = &classDefine_->findServiceDefine(name);
        if (definition->isValid()) {
            // A delegated service is answered as undefined here, so the caller can tell it from a
            // script failure.
            if (definition->isDelegate()) return kx::RES_UNDEFINE_COMMAND;
        } else {
            if (!classDefine_->findSignalSlot(name).isValid() &&
                !classDefine_->findCustomSignalSlot(name).isValid()) {
                log(3, __LINE__, kx::formatString("invalid method %s ", name.c_str()));
                return kx::RES_ERROR;
            }
            // Signals and slots are accepted by name alone. They get the empty table, so no inputs
            // are demanded and no outputs expected.
            definition = &kx::ParameterTable::none();
        }

        CallScope scope(*this);
        if (!pushFunction(state_, name)) {
            log(3, __LINE__, kx::formatString("invalid method %s ", name.c_str()));
            return kx::RES_ERROR;
        }
        const int count = static_cast<int>(parameters.size());
        // Lua guarantees only a limited number of free stack slots to C code, so room for all
        // arguments is secured before the first push.
        if (!lua_checkstack(state_, count + 1)) {
            log(3, __LINE__, "too many arguments");
            return kx::RES_ERROR;
        }

        int firstOutput = -1;
        for (int i = 0; i < definition->count(); ++i) {
            if (parameterIsOutput(definition->at(i))) {
                firstOutput = i;
                break;
            }
        }
        // Parameters before the first output are the required inputs. With inputs a and b followed
        // by outputs c and d, firstOutput is 2 and two arguments are needed; everything from c
        // onwards is treated as output.
        const int inputCount = firstOutput >= 0 ? firstOutput : definition->count();
        if (count < inputCount) {
            log(3, __LINE__, kx::formatString("method %s invalid param", name.c_str()), false);
            return kx::RES_ERROR;
        }

        for (int i = 0; i < count; ++i) {
            const kx::ParameterTable::Item& item = definition->at(i);
            const kx::Variable& parameter = *parameters[static_cast<size_t>(i)];
            if (parameterIsArray(item) != parameter.isArray()) {
                log(3, __LINE__,
                    kx::formatString("method %s invalid param, index: %d", name.c_str(), i));
                return kx::RES_PARAM_ERROR;
            }
            // Output variables are passed as arguments too, so the script sees their current
            // values. One that cannot be pushed becomes nil, which keeps later arguments in
            // position, while an input that cannot be pushed ends the request.
            if (pushVariable(state_, parameter.type(), parameter.isArray(), parameter)) continue;
            if (!parameterIsOutput(item)) {
                log(3, __LINE__,
                    kx::formatString("method %s invalid param, index: %d", name.c_str(), i));
                return kx::RES_PARAM_ERROR;
            }
            lua_pushnil(state_);
        }

        // Stays a success when the script returns nothing, even if outputs are declared; their
        // variables then keep their old values.
        kx::RESULT result = kx::RES_SUCCESS;
        if (lua_pcall(state_, count, LUA_MULTRET, 0) != LUA_OK) {
            log(3, __LINE__, errorText());
            result = kx::RES_ERROR;
        } else if (const int results = scope.results(); results > 0) {
            const int outputCount = firstOutput >= 0 ? definition->count() - firstOutput : 0;
            // With outputs declared, the number of results must match exactly. Without them a
            // single result is tolerated and two or more are an error.
            if ((firstOutput >= 0 && results != outputCount) || (firstOutput < 0 && results >= 2)) {
                log(3, __LINE__,
                    kx::formatString("call method %s  error, out params count is not correct",
                                     name.c_str()));
                result = kx::RES_ERROR;
            } else if (firstOutput >= 0) {
                // Outputs without a variable to receive them: reported before any is written.
                const bool missing = firstOutput + results > count;
                // Results are written in order and the loop ends at the first failure, so outputs
                // written before it keep their new values.
                for (int j = 1; j <= results && result == kx::RES_SUCCESS; ++j) {
                    // For a missing variable, this picks the first output that has none. With
                    // outputs at 2 and 3 and three arguments, 2 + 2 exceeds 3 and index 3 is
                    // reported; with two arguments it is index 2.
                    const int index = missing ? std::max(count, firstOutput) : firstOutput + j - 1;
                    const kx::ParameterTable::Item& item = definition->at(index);
                    if (missing || !toVariable(state_, scope.base + j, parameterIsOutput(item),
                                               item.type, parameterIsArray(item),
                                               *parameters[static_cast<size_t>(index)])) {
                        log(3, __LINE__,
                            kx::formatString("call method %s  error, out param invalid，index: %d "
                                             "is not correct",
                                             name.c_str(), index));
                        result = kx::RES_PARAM_ERROR;
                    }
                }
            }
            // One result of a method without outputs has nowhere to go; it is dropped.
        }
        collect(state_);
        return result;
    });
}

kx::RESULT PxlVM::requestSet(const std::string& name, const kx::Variable& value,
                             kx::Variable& result, kx::PropertyWriteReason) {
    return guarded(kx::RES_ERROR, [&]() -> kx::RESULT {
        if (!ready(true)) return kx::RES_UNDEFINE_PROPERTY;
        CallScope scope(*this);
        // The handler's name is built from the property's: setting width calls _on_set_width.
        // Without such a function the property counts as undefined.
        if (!pushFunction(state_, "_on_set_" + name)) return kx::RES_UNDEFINE_PROPERTY;
        if (!lua_checkstack(state_, 2)) {
            log(3, __LINE__, "too many arguments");
            return kx::RES_ERROR;
        }
        if (!pushVariable(state_, value.type(), value.isArray(), value)) {
            log(3, __LINE__, kx::formatString("invalid property param %s", name.c_str()));
            return kx::RES_ERROR;
        }
        // This answer remains when the handler returns nothing or its result does not convert. A
        // handler that raises an error is answered as an undefined property instead.
        kx::RESULT answer = kx::RES_ERROR;
        if (lua_pcall(state_, 1, LUA_MULTRET, 0) != LUA_OK) {
            log(3, __LINE__, kx::formatString("on_set_%s, %s", name.c_str(), errorText().c_str()));
            answer = kx::RES_UNDEFINE_PROPERTY;
        } else if (scope.results() > 0 && toVariable(state_, lua_gettop(state_), true, value.type(),
                                                     value.isArray(), result)) {
            answer = kx::RES_SUCCESS;
        }
        collect(state_);
        return answer;
    });
}

kx::RESULT PxlVM::requestGet(const std::string& name, kx::Variable& value, kx::PropertyReadReason) {
    return guarded(kx::RES_ERROR, [&]() -> kx::RESULT {
        if (!ready(true)) return kx::RES_UNDEFINE_PROPERTY;
        // A read has no incoming value to take a type from, so the declared property supplies the
        // type and the array flag for the conversion; requestSet takes both from the value it is
        // given.
        const kx::ParameterTable::Property& property = classDefine_->findPropertyDefine(name);
        if (!property.isValid()) return kx::RES_UNDEFINE_PROPERTY;
        CallScope scope(*this);
        if (!pushFunction(state_, "_on_get_" + name)) return kx::RES_UNDEFINE_PROPERTY;
        kx::RESULT answer = kx::RES_ERROR;
        if (lua_pcall(state_, 0, LUA_MULTRET, 0) != LUA_OK) {
            log(3, __LINE__, errorText());
            answer = kx::RES_UNDEFINE_PROPERTY;
        } else if (scope.results() > 0 &&
                   toVariable(state_, lua_gettop(state_), true, property.type(),
                              property.hasAccess(kx::ParameterTable::Property::AccessArray),
                              value)) {
            answer = kx::RES_SUCCESS;
        }
        collect(state_);
        return answer;
    });
}

bool PxlVM::callCommand(const std::string& name, const std::vector<kx::Variable*>& arguments,
                        std::vector<kx::Variable>& results) {
    return guarded(false, [&]() -> bool {
        // Needs neither a class nor a bound object, so any global function of the script can be
        // called by name.
        if (!state_) return false;
        CallScope scope(*this);
        if (!pushFunction(state_, name)) return false;
        const int count = static_cast<int>(arguments.size());
        if (!lua_checkstack(state_, count + 1)) {
            log(3, __LINE__, "too many arguments", false);
            return false;
        }
        for (int i = 0; i < count; ++i) {
            const kx::Variable& argument = *arguments[static_cast<size_t>(i)];
            if (pushVariable(state_, argument.type(), argument.isArray(), argument)) continue;
            log(3, __LINE__,
                kx::formatString("command %s invalid param, index: %d", name.c_str(), i), false);
            // An argument that cannot be pushed is logged and replaced by nil, and the call goes
            // on; requestCommand refuses in the same case if the parameter is an input.
            lua_pushnil(state_);
        }
        bool ok = lua_pcall(state_, count, LUA_MULTRET, 0) == LUA_OK;
        if (!ok) {
            log(3, __LINE__, errorText(), false);
        } else {
            const int top = lua_gettop(state_);
            for (int i = scope.base + 1; i <= top; ++i) {
                // Only true strings are passed on: results "a", 5, "b" add two entries. They are
                // appended to what the caller's list already holds, and the length is kept so that
                // zero bytes survive.
                if (lua_type(state_, i) != LUA_TSTRING) continue;
                size_t length = 0;
                const char* text = lua_tolstring(state_, i, &length);
                results.emplace_back(std::string(text, length));
            }
        }
        collect(state_);
        return ok;
    });
}

bool PxlVM::onDataInit(const std::string&, const kx::IDataSource::Field& field) {
    return guarded(false, [&]() -> bool {
        if (!ready(true)) return false;
        CallScope scope(*this);
        if (!pushFunction(state_, "onDataInit")) return false;
        // The script gets a heap copy, so a field it keeps after the call does not refer to the
        // caller's object.
        pushField(state_, new kx::IDataSource::Field(field));
        bool answer = false;
        if (lua_pcall(state_, 1, LUA_MULTRET, 0) != LUA_OK)
            log(3, __LINE__, errorText());
        else
            answer = lastTruth(state_, scope.base, false);
        collect(state_);
        return answer;
    });
}

bool PxlVM::onDataChanged(const std::string& field, const kx::Variable& value,
                          const kx::DateTime& dt, char alarmCode, const std::string& vformat) {
    return guarded(false, [&]() -> bool {
        if (!ready(true)) return false;
        CallScope scope(*this);
        if (!pushFunction(state_, "onDataChanged")) return false;
        // Room for the six arguments below and one spare slot; the function itself is already on
        // the stack.
        if (!lua_checkstack(state_, 7)) {
            log(3, __LINE__, "too many arguments");
            return false;
        }
        lua_pushlstring(state_, field.data(), field.size());
        // A value that cannot be pushed becomes nil, so the five other arguments keep their
        // positions.
        if (!pushVariable(state_, value.type(), value.isArray(), value)) lua_pushnil(state_);
        lua_pushinteger(state_, static_cast<lua_Integer>(value.type()));
        pushDateTime(state_, dt);
        // The cast fixes the sign: a code with the top bit set arrives negative on every platform,
        // whether plain char is signed there or not.
        lua_pushinteger(state_, static_cast<lua_Integer>(static_cast<signed char>(alarmCode)));
        lua_pushlstring(state_, vformat.data(), vformat.size());
        if (lua_pcall(state_, 6, LUA_MULTRET, 0) != LUA_OK) {
            log(3, __LINE__, errorText());
            collect(state_);
            return false;
        }
        // Returning nothing counts as true here, unlike in onDataInit and onDataQuery, so a
        // handler has to return false or nil to answer no. A failed call answers false.
        const bool answer = lastTruth(state_, scope.base, true);
        collect(state_);
        return answer;
    });
}

bool PxlVM::onDataQuery(const kx::Data& data) {
    return guarded(false, [&]() -> bool {
        if (!ready(true)) return false;
        CallScope scope(*this);
        if (!pushFunction(state_, "onDataQuery")) return false;
        // The script works on the caller's tree itself.
        pushData(state_, const_cast<kx::Data*>(&data));
        // Stays false when the call fails or the script returns nothing; the script must return a
        // true value to claim the query.
        bool answer = false;
        if (lua_pcall(state_, 1, LUA_MULTRET, 0) != LUA_OK)
            log(3, __LINE__, "onDataQuery");
        else
            answer = lastTruth(state_, scope.base, false);
        collect(state_);
        return answer;
    });
}

void PxlVM::requestTranslate() {
    guardedVoid([&] {
        if (!ready(true)) return;
        CallScope scope(*this);
        if (!pushFunction(state_, "onTranslate")) return;
        // Results are ignored; the scope removes them from the stack when the request ends.
        if (lua_pcall(state_, 0, LUA_MULTRET, 0) != LUA_OK) log(3, __LINE__, errorText());
        collect(state_);
    });
}

void PxlVM::onViewVisibleChanged(bool visible) {
    guardedVoid([&] {
        if (!ready(true)) return;
        CallScope scope(*this);
        // A script without this function is simply not told about the change, and nothing is
        // logged.
        if (!pushFunction(state_, "onViewVisibleChanged")) return;
        lua_pushboolean(state_, visible ? 1 : 0);
        if (lua_pcall(state_, 1, LUA_MULTRET, 0) != LUA_OK) log(3, __LINE__, errorText());
        collect(state_);
    });
}

}  // namespace lua
