#pragma once
// The shell tool's interface, one operation order in both editions.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::projecttool {

template <class E>
class IAppShellTool : public PassiveComponent {
public:
    KIV_INTERFACE(IAppShellTool, E::kIAppShellTool)

    virtual RESULT setArgument(int index, const std::wstring& value) = 0;
    // 0 and `value` untouched for an index never set.
    virtual RESULT argument(int index, std::wstring& value) = 0;
    virtual RESULT openFile(const std::wstring& path) = 0;
    virtual RESULT runProgram(const std::wstring& commandLine) = 0;
};

}  // namespace kiv::projecttool
