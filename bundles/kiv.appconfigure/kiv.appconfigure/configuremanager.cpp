#include "kiv.appconfigure/configuremanager.h"

#include "kiv/component/procargs.h"
#include "kiv/rmi/rmiservicetable.h"
#include "kiv/runtime/config.h"
#include "kiv/tasks/task.h"

namespace kiv::appconfigure {

ConfigureManagerImpl::ConfigureManagerImpl(MetaObject* meta, IComponent*) : store_(kSlot, this) {
    plugs_.featureSlot(store_);
    runtimeData().create(meta, this, nullptr, true);
    if (!readConfigFlag(kSettings, "publish")) return;
    for (const char* procedure : {"reloadConfigure", "setConfigure", "getConfigure"}) {
        registerSharedServiceToRMI(std::string("kiv.appconfigure.ConfigureManager.") + procedure,
                                   this, procedure);
    }
}

ConfigureManagerImpl::~ConfigureManagerImpl() {
    store_.unplug();
    runtimeData().release();
}

bool ConfigureManagerImpl::installAppConfigure(IComponent* store) {
    store_.plug(store);
    return true;
}

bool ConfigureManagerImpl::uninstallAppConfigure() {
    store_.unplug();
    return true;
}

RESULT ConfigureManagerImpl::forward(const char* procedure, void** args) {
    feature::AppConfigure& store = store_.feature();
    if (!store.isValid()) return RESULT_NONE;
    return store.kpc(procedure, args);
}

RESULT ConfigureManagerImpl::reloadConfigure() {
    void* args[] = {ProcArgs::countSlot(0)};
    return forward("reloadConfigure", args);
}

RESULT ConfigureManagerImpl::setConfigure(const std::string& key, const data::Variant& value) {
    if (isServingRemoteCall()) return RESULT_NONE;
    void* args[] = {ProcArgs::countSlot(2), const_cast<std::string*>(&key),
                    const_cast<data::Variant*>(&value)};
    return forward("setConfigure", args);
}

RESULT ConfigureManagerImpl::getConfigure(const std::string& key, data::Variant& value) {
    void* args[] = {ProcArgs::countSlot(2), const_cast<std::string*>(&key), &value};
    return forward("getConfigure", args);
}

RESULT ConfigureManagerImpl::getAllConfigure(data::Record& all) {
    void* args[] = {ProcArgs::countSlot(1), &all};
    return forward("getAllConfigure", args);
}

}  // namespace kiv::appconfigure
