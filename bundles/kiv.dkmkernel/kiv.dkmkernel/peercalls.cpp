#include "kiv.dkmkernel/peercalls.h"

#include "kiv/component/business.h"
#include "kiv/host/task.h"

namespace kiv::dkmkernel {

void callPeer(IComponent* session, const char* service, const VariantIO& argument) {
    if (session == nullptr) return;
    const RMITask task(session, service, BusinessObject::nil(), std::string());
    asyncall(task, argument);
}

}  // namespace kiv::dkmkernel
