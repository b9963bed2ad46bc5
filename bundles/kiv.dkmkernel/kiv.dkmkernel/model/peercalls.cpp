#include "kiv.dkmkernel/model/peercalls.h"

#include "kiv/component/business.h"
#include "kiv/rmi/rmi.h"
#include "kiv/tasks/task.h"

namespace kiv::dkmkernel {

RESULT callPeer(IComponent* session, const char* service, const VariantIO& argument) {
    if (session == nullptr) return RESULT_NONE;
    // Run on the peer's run-later thread: one session's calls are served in the order sent.
    const RMITaskRunLater task(session, service, BusinessObject::nil(), std::string());
    return asyncall(task, argument);
}

size_t callPeers(const std::vector<ComponentWeakHandle>& sessions, const char* service,
                 const VariantIO& argument) {
    if (sessions.empty()) return 0;
    const VariantIO* args[] = {&argument};
    return rmi::RMI::instance().sendRunLaterCallToEach(sessions, service, args, 1);
}

}  // namespace kiv::dkmkernel
