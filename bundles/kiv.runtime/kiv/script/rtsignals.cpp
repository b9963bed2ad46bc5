// Runtime functions of scripts for signals, notifications and features.

#include <string>

#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/featuredefine.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/notifymq.h"
#include "kiv/component/signaldefine.h"
#include "kiv/data/record.h"
#include "kiv/script/lua/luaboxes.h"
#include "kiv/script/lua/luavalue.h"
#include "kiv/script/lualock.h"
#include "kiv/script/rtargs.h"
#include "kiv/script/runables.h"

namespace kiv::lua {

namespace {

// Steps shared by the three signal functions; an empty reason means the checks passed.
struct SignalCheck {
    IComponent* sender = nullptr;
    std::string name;
    EventDefine define;
    std::string reason;
};

SignalCheck checkSignal(lua_State* L) {
    SignalCheck check;
    check.sender = argComponent(L, 1);
    if (!check.sender) {
        check.reason = "不正确的发送者";
    } else if (!argName(L, 2, check.name) || check.name.empty()) {
        check.reason = "未指定信号类型";
    } else if (!findEventDefine(EventTable::Signals, check.name, check.define)) {
        check.reason = "不支持信号类型 - " + check.name;
    }
    return check;
}

// Checks arguments 3 and 4 of connect and disconnect; empty when they fit.
std::string checkListener(lua_State* L, IComponent*& receiver, std::string& slot) {
    receiver = argComponent(L, 3);
    if (!receiver) return "无效的信号接收者";
    if (lua_type(L, 4) != LUA_TSTRING && lua_type(L, 4) != LUA_TNUMBER) return "无效的信号响应方法";
    argText(L, 4, slot);
    return std::string();
}

int connectSignal(lua_State* L) {
    SignalCheck check = checkSignal(L);
    IComponent* receiver = nullptr;
    std::string slot;
    if (check.reason.empty()) check.reason = checkListener(L, receiver, slot);
    if (check.reason.empty()) {
        bool flag = argFlag(L, 5, false);
        EventId id(check.name, check.define.key);
        bool thrown = false;
        {
            ScriptUnlock outside;
            try {
                kiv::connectSignal(check.sender, id, receiver, slot.c_str(), flag);
            } catch (...) {
                thrown = true;
            }
        }
        if (thrown) check.reason = "不能连接信号响应方法:" + slot;
    }
    if (!check.reason.empty()) writeScriptOutput("链接信号 :" + check.reason);
    return 0;
}

int disconnectSignal(lua_State* L) {
    SignalCheck check = checkSignal(L);
    IComponent* receiver = nullptr;
    std::string slot;
    if (check.reason.empty()) check.reason = checkListener(L, receiver, slot);
    if (check.reason.empty()) {
        EventId id(check.name, check.define.key);
        bool thrown = false;
        {
            ScriptUnlock outside;
            try {
                kiv::disconnectSignal(check.sender, id, receiver, slot.c_str());
            } catch (...) {
                thrown = true;
            }
        }
        if (thrown) check.reason = "不能断开连接信号响应方法:" + slot;
    }
    if (!check.reason.empty()) writeScriptOutput("断开链接信号 :" + check.reason);
    return 0;
}

int sendSignal(lua_State* L) {
    SignalCheck check = checkSignal(L);
    if (!check.reason.empty()) {
        writeScriptOutput("发送信号 :" + check.reason);
        lua_pushinteger(L, 10);
        return 1;
    }
    EventId id(check.name, check.define.key);
    SendSignalRunable runable(check.sender, id);
    return invokeKpc(L, 3, check.define.key, runable);
}

// Steps shared by the notification functions; `receiverAt` and `slotAt` are 0 when unused.
struct NotifyCheck {
    std::string name;
    IComponent* receiver = nullptr;
    std::string slot;
    EventDefine define;
    std::string reason;
};

NotifyCheck checkNotify(lua_State* L, int receiverAt, int slotAt) {
    NotifyCheck check;
    if (!argName(L, 1, check.name) || check.name.empty()) {
        check.reason = "未指定公告类型";
        return check;
    }
    if (receiverAt) {
        check.receiver = argComponent(L, receiverAt);
        if (!check.receiver) {
            check.reason = "未指定公告接收者";
            return check;
        }
    }
    if (slotAt && !argText(L, slotAt, check.slot)) {
        check.reason = "未指定公告槽";
        return check;
    }
    if (!findEventDefine(EventTable::Notifies, check.name, check.define)) {
        check.reason = "不支持公告类型 - " + check.name;
    }
    return check;
}

int connectNotify(lua_State* L) {
    NotifyCheck check = checkNotify(L, 2, 3);
    if (!check.reason.empty()) {
        writeScriptOutput("发送公告 :" + check.reason);
        return 0;
    }
    bool flag = argFlag(L, 4, false);
    EventId id(check.name, check.define.key);
    ScriptUnlock outside;
    kiv::connectNotify(id, check.receiver, check.slot.c_str(), flag);
    return 0;
}

int disconnectNotify(lua_State* L) {
    NotifyCheck check = checkNotify(L, 2, 0);
    if (!check.reason.empty()) {
        writeScriptOutput("发送公告 :" + check.reason);
        return 0;
    }
    EventId id(check.name, check.define.key);
    ScriptUnlock outside;
    kiv::disconnectNotify(id, check.receiver);
    return 0;
}

int sendNotify(lua_State* L) {
    NotifyCheck check = checkNotify(L, 0, 0);
    if (!check.reason.empty()) {
        writeScriptOutput("发送公告 :" + check.reason);
        return 0;
    }
    EventId id(check.name, check.define.key);
    SendNotifyRunable runable(id);
    return invokeKpc(L, 2, check.define.key, runable);
}

int setMessageQueueConfig(lua_State* L) {
    data::Record* config = toRecord(L, 1);
    bool done = false;
    if (config) {
        ScriptUnlock outside;
        done = kiv::setMessageQueueConfig(*config);
    }
    lua_pushboolean(L, done);
    return 1;
}

int asFeature(lua_State* L) {
    IComponent* component = argComponent(L, 1);
    std::string name;
    bool matches = false;
    if (component && argName(L, 2, name)) {
        const FeatureDefine* define = findFeatureDefine(name, false);
        matches = define && define->match(&component->metaObject(), false, true);
    }
    lua_pushboolean(L, matches);
    return 1;
}

const RuntimeFunctionEntry kSignalFunctions[] = {
    {"connectSignal", connectSignal},
    {"disconnectSignal", disconnectSignal},
    {"sendSignal", sendSignal},
    {"connectNotify", connectNotify},
    {"disconnectNotify", disconnectNotify},
    {"sendNotify", sendNotify},
    {"setMessageQueueConfig", setMessageQueueConfig},
    {"asFeature", asFeature},
};

struct SignalRegistration {
    SignalRegistration() {
        registerRuntimeFunctions(kSignalFunctions,
                                 sizeof kSignalFunctions / sizeof *kSignalFunctions);
    }
} signalRegistration;

}  // namespace

}  // namespace kiv::lua
