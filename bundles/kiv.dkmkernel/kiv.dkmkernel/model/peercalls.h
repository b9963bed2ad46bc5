#pragma once
// Fire-and-forget remote calls of the model server and client: one service of the peer reached
// through a session component, no answer expected. The peer serves them on its run-later
// thread, in the order they were sent.

#include <cstddef>
#include <vector>

#include "kiv/base/result.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/variantio.h"

namespace kiv {
class IComponent;
}  // namespace kiv

namespace kiv::dkmkernel {

// The result of handing the call to the remote-call layer.
RESULT callPeer(IComponent* session, const char* service, const VariantIO& argument);
// The same call to every session, written once; how many sessions took it.
size_t callPeers(const std::vector<ComponentWeakHandle>& sessions, const char* service,
                 const VariantIO& argument);

}  // namespace kiv::dkmkernel
