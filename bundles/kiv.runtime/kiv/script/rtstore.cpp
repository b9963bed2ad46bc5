// Runtime functions of scripts for the table store's meta definitions.

#include <mutex>
#include <string>

#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/script/lua/luaboxes.h"
#include "kiv/script/rtargs.h"
#include "kiv/script/rtstore.h"
#include "kiv/store/tablemetamanager.h"

namespace kiv::lua {

namespace {

std::mutex servicesLock;
MetaDefineServices installed = defaultMetaDefineServices();

MetaDefineServices current() {
    std::lock_guard<std::mutex> hold(servicesLock);
    return installed;
}

int metaDefineExists(lua_State* L) {
    std::string id;
    MetaDefineServices services = current();
    bool found = false;
    if (argText(L, 1, id) && services.exists) found = services.exists(id);
    lua_pushboolean(L, found);
    return 1;
}

int createMetaDefine(lua_State* L) {
    std::string id;
    data::Record* record = toRecord(L, 2);
    MetaDefineServices services = current();
    bool made = false;
    if (argText(L, 1, id) && record && services.create)
        made = services.create(toWString(id), *record);
    lua_pushboolean(L, made);
    return 1;
}

const RuntimeFunctionEntry kStoreFunctions[] = {
    {"metaDefineExists", metaDefineExists},
    {"createMetaDefine", createMetaDefine},
};

struct StoreRegistration {
    StoreRegistration() {
        registerRuntimeFunctions(kStoreFunctions, sizeof kStoreFunctions / sizeof *kStoreFunctions);
    }
} storeRegistration;

}  // namespace

MetaDefineServices defaultMetaDefineServices() {
    MetaDefineServices services;
    services.exists = [](const std::string& id) {
        return getMetaManager().getMetaDefine(id).isValid();
    };
    services.create = [](const std::wstring& id, const data::Record& record) {
        bool loaded = false;
        return getMetaManager().createMetaDefine(id, record, loaded).isValid();
    };
    return services;
}

void setMetaDefineServices(const MetaDefineServices& services) {
    std::lock_guard<std::mutex> hold(servicesLock);
    installed = services;
}

}  // namespace kiv::lua
