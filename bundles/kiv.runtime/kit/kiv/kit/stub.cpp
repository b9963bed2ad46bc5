#include "kiv/kit/stub.h"

#include "kiv/base/textutils.h"
#include "kiv/kit/frame.h"
#include "kiv/kit/kitlog.h"

namespace kiv::kit::detail {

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

}  // namespace kiv::kit::detail
