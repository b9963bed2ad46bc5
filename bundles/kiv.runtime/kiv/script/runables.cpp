#include "kiv/script/runables.h"

#include "kiv/base/textutils.h"
#include "kiv/component/componentservices.h"
#include "kiv/component/eventslot.h"
#include "kiv/component/icomponent.h"

namespace kiv::lua {

RESULT KPCRunable::run(void** args) {
    return component_->kpc(name_, args);
}

RESULT SendSignalRunable::run(void** args) {
    if (EventSlot* table = sender_->runtimeData().eventSlot()) table->dispatch(id_, args);
    return RESULT_OK;
}

RESULT SendNotifyRunable::run(void** args) {
    ComponentServices& services = componentServices();
    EventSlot* hub = services.notifyTable ? services.notifyTable() : nullptr;
    if (!hub) return RESULT_OK;
    bool taken = services.publishNotify && services.publishNotify(id_, args);
    if (!taken) hub->dispatch(id_, args);
    return RESULT_OK;
}

const std::string& StaticServiceRunable::name() const {
    return nil_string();
}

RESULT StaticServiceRunable::run(void** args) {
    return service_(args);
}

}  // namespace kiv::lua
