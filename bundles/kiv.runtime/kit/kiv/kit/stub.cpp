#include "kiv/kit/stub.h"

#include <atomic>

#include "kiv/base/textutils.h"
#include "kiv/kit/frame.h"
#include "kiv/kit/kitlog.h"

namespace kiv::kit {

namespace {

std::atomic<ThreadGate> threadGate{nullptr};

}  // namespace

void installThreadGate(ThreadGate gate) {
    threadGate.store(gate, std::memory_order_release);
}

namespace detail {

namespace {

// "<interface or class id>::<procedure>" or the service id of the stub.
std::string operationOf(const void* stub) {
    if (const BundleDeclaration* declared = currentDeclaration()) {
        if (const ProcedureEntry* procedure = declared->procedureOfStub(stub)) {
            return procedure->owner + "::" + procedure->name;
        }
        if (const ServiceEntry* service = declared->serviceOfStub(stub)) return service->name;
    }
    return "(unknown operation)";
}

}  // namespace

void logStubException(const void* stub, const char* what) {
    std::string text = "调用 " + operationOf(stub) + " 异常";
    if (what != nullptr) text += std::string(": ") + what;
    logOrigin(L"kpc", 1, __FILE__, __LINE__, text);
}

void logStubException(const void* stub, const kiv::Exception& exception) {
    logStubException(stub, toString(exception.text()).c_str());
}

bool callAllowed(const void* stub) {
    const ThreadGate gate = threadGate.load(std::memory_order_acquire);
    if (gate == nullptr || gate()) return true;
    logOrigin(L"kpc", 1, __FILE__, __LINE__, "调用 " + operationOf(stub) + " 不在组件所属的线程");
    return false;
}

}  // namespace detail

}  // namespace kiv::kit
