#pragma once
// The field block behind every task description.

#include <cstdint>
#include <string>

#include "kiv/component/business.h"

namespace kiv {

// What to call and where its outputs go; one block per task object, copied with it.
class TaskInfoCoreObject {
public:
    BusinessObject bind;        // session of a remote call
    BusinessObject serviceBo;   // object whose procedure runs (local tasks)
    std::string boMethod;       // procedure, or the service name of a remote call
    BusinessObject callbackBo;  // receives the outputs
    std::string callbackBoMethod;
    std::string errorBoMethod;  // carried, never called
    uint32_t timeout = 0;       // remote calls: time-out of the pending call in milliseconds
    int32_t kind = 0;
    bool isAsynCallback = true;
    std::string signature;  // remote jobs: the method key of the called service
    uint64_t rmiCustomer = 0;
};

// The handle's component, or null; business objects only name components, so a const handle
// still yields a callable one.
inline IComponent* liveComponent(const BusinessObject& handle) {
    return const_cast<BusinessObject&>(handle).component();
}

}  // namespace kiv
