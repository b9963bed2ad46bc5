#include "kiv.jask/platform/jasklauncher.h"

#include "kiv/base/textutils.h"
#include "kivdeploy/programlauncher.h"

namespace kiv::jask::platform {

std::string companionProgram(const std::wstring& name) {
    if (name.empty() || name.find_first_of(L"/\\") != std::wstring::npos ||
        name.find(L"..") != std::wstring::npos) {
        return std::string();
    }
    return deploy::platform::programPath(toString(name));
}

}  // namespace kiv::jask::platform
