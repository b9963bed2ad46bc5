/*
 * Wraps a service name and a session in a task with a nil business object and posts it
 * asynchronously, refusing a null session first.
 */
#include "kiv.dkmkernel/peercalls.h"

#include "kiv/component/business.h"
#include "kiv/host/task.h"

namespace kiv::dkmkernel {

RESULT callPeer(IComponent* session, const char* service, const VariantIO& argument) {
    if (session == nullptr) return RESULT_NONE;
    const RMITask task(session, service, BusinessObject::nil(), std::string());
    return asyncall(task, argument);
}

}  // namespace kiv::dkmkernel
