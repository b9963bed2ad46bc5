#include "kiv/component/notifyhub.h"

#include "kiv/component/componentservices.h"
#include "kiv/component/eventslot.h"

namespace kiv {

NotifyHub::NotifyHub() : table_(new EventSlot(false)) {
    componentServices().notifyTable = [] { return NotifyHub::instance().table(); };
}

NotifyHub& NotifyHub::instance() {
    // Never destroyed: components released during static destruction may still ask for it.
    static NotifyHub* hub = new NotifyHub();
    return *hub;
}

void NotifyHub::disable() {
    EventSlot* table = table_;
    table_ = nullptr;
    if (table != nullptr) table->release();
}

}  // namespace kiv
