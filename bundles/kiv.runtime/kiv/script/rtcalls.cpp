// Runtime functions of scripts for services, asynchronous and remote calls, commands and
// run-later work.

#include <memory>
#include <string>
#include <vector>

#include "kiv/base/bundlename.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/bundle/commandregistry.h"
#include "kiv/component/business.h"
#include "kiv/component/ibundle.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/variantio.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/script/lua/luaboxes.h"
#include "kiv/script/lua/luavalue.h"
#include "kiv/script/lualock.h"
#include "kiv/script/rtargs.h"
#include "kiv/script/runables.h"
#include "kiv/tasks/runlater.h"
#include "kiv/tasks/task.h"

namespace kiv::lua {

namespace {

int service(lua_State* L) {
    std::string id;
    if (!argText(L, 1, id)) {
        lua_pushinteger(L, RESULT_NO_SERVICE);
        return 1;
    }
    BundleServiceFunction function = nullptr;
    std::string key;
    std::string ps;
    std::string bundleName;
    if (bundleOfResourceName(id, bundleName)) {
        if (IBundle* bundle = BundleManager::instance().getBundle(bundleName)) {
            function = bundle->findService(id, key, ps);
        }
    }
    if (!function) return luaL_error(L, "%s", ("找不到服务方法 :" + id).c_str());
    StaticServiceRunable runable(function);
    return invokeKpc(L, 2, key, runable);
}

// The receiver's method must be a procedure of the receiver's own class.
bool receiverAccepts(IComponent* receiver, const std::string& method) {
    return !receiver || method.empty() || receiver->metaObject().hasKpc(method);
}

// Checks a call before it is queued: the method on the target's class, the receiver's method on
// the receiver's class, then reads the argument lists from index 5. False with the refusal code.
bool prepareCall(lua_State* L, IComponent& target, const std::string& method, IComponent* receiver,
                 const std::string& receiverMethod,
                 std::vector<std::unique_ptr<VariantIO>>& arguments, RESULT& refusal) {
    std::string key;
    refusal = RESULT_NONE;
    if (!target.metaObject().getKpcKey(method, key)) return false;
    if (!receiverAccepts(receiver, receiverMethod)) {
        refusal = RESULT_NO_SERVICE;
        return false;
    }
    return toArgumentLists(L, 5, arguments) != ArgumentListEnd::Rejected;
}

std::vector<const VariantIO*> listOf(const std::vector<std::unique_ptr<VariantIO>>& owned) {
    std::vector<const VariantIO*> list;
    list.reserve(owned.size());
    for (const auto& argument : owned) list.push_back(argument.get());
    return list;
}

int asyncall(lua_State* L) {
    IComponent* target = argComponent(L, 1);
    std::string method;
    if (!target || !argText(L, 2, method)) {
        lua_pushinteger(L, RESULT_NONE);
        return 1;
    }
    IComponent* receiver = argComponent(L, 3);
    std::string receiverMethod;
    argText(L, 4, receiverMethod);
    std::vector<std::unique_ptr<VariantIO>> arguments;
    RESULT result;
    if (!prepareCall(L, *target, method, receiver, receiverMethod, arguments, result)) {
        lua_pushinteger(L, result);
        return 1;
    }
    {
        ScriptUnlock outside;
        UiTask task(BusinessObject(target), method,
                    receiver ? BusinessObject(receiver) : BusinessObject(), receiverMethod);
        std::vector<const VariantIO*> list = listOf(arguments);
        result = asyncallList(task, list.data(), static_cast<int>(list.size()));
    }
    lua_pushinteger(L, result);
    return 1;
}

int rmicall(lua_State* L) {
    IComponent* session = argComponent(L, 1);
    std::string name;
    std::string receiverMethod;
    int receiverKind = lua_type(L, 3);
    bool receiverFits = receiverKind == LUA_TNIL || receiverKind == LUA_TUSERDATA ||
                        receiverKind == LUA_TLIGHTUSERDATA;
    if (!session || !argText(L, 2, name) || !receiverFits || !argText(L, 4, receiverMethod)) {
        lua_pushinteger(L, RESULT_NONE);
        return 1;
    }
    IComponent* receiver = argComponent(L, 3);
    std::vector<std::unique_ptr<VariantIO>> arguments;
    RESULT result;
    if (!prepareCall(L, *session, name, receiver, receiverMethod, arguments, result)) {
        lua_pushinteger(L, result);
        return 1;
    }
    {
        ScriptUnlock outside;
        RMITask task(session, name, receiver ? BusinessObject(receiver) : BusinessObject(),
                     receiverMethod, true, std::string(), 0, 0);
        std::vector<const VariantIO*> list = listOf(arguments);
        result = task.asyncallList(list);
    }
    lua_pushinteger(L, result);
    return 1;
}

int command(lua_State* L) {
    std::string name;
    data::Record* in = argText(L, 1, name) ? toRecord(L, 2) : nullptr;
    if (in) {
        auto out = std::make_unique<data::Record>();
        bool done;
        {
            ScriptUnlock outside;
            done = kiv::command(name, *in, *out);
        }
        if (done) {
            lua_pushboolean(L, 1);
            pushRecord(L, *out.release(), true);
            return 2;
        }
    }
    lua_pushboolean(L, 0);
    lua_pushnil(L);
    return 2;
}

int addRunlater(lua_State* L) {
    IComponent* component = argComponent(L, 1);
    data::Variant value;
    bool queued = false;
    if (component && toRunLaterValue(L, 2, value)) {
        ScriptUnlock outside;
        queued = add_runlater(component, &value);
        value.clear();
    }
    lua_pushboolean(L, queued);
    return 1;
}

int addTimerRunlater(lua_State* L) {
    if (!lua_isinteger(L, 1)) {
        lua_pushboolean(L, 0);
        return 1;
    }
    int delay = static_cast<int>(static_cast<uint32_t>(lua_tointeger(L, 1)));
    int kind = lua_type(L, 2);
    if (kind != LUA_TUSERDATA && kind != LUA_TLIGHTUSERDATA) {
        lua_pushboolean(L, 0);
        return 1;
    }
    IComponent* component = argComponent(L, 2);
    data::Variant value;
    if (!toRunLaterValue(L, 3, value)) {
        lua_pushboolean(L, 0);
        return 1;
    }
    {
        ScriptUnlock outside;
        add_timer_runlater(delay, component, &value);  // nothing is scheduled without a timer
    }
    lua_pushboolean(L, 1);
    return 1;
}

const RuntimeFunctionEntry kFunctions[] = {
    {"service", service}, {"asyncall", asyncall},       {"rmicall", rmicall},
    {"command", command}, {"addRunlater", addRunlater}, {"addTimerRunlater", addTimerRunlater},
};

struct CallsRegistration {
    CallsRegistration() {
        registerRuntimeFunctions(kFunctions, sizeof kFunctions / sizeof *kFunctions);
    }
} callsRegistration;

}  // namespace

}  // namespace kiv::lua
