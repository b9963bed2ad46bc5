#include "kiv.dkmkernel/kernellog.h"

#include "kiv.dkmkernel/kernelids.h"
#include "kiv/base/textutils.h"
#include "kiv/kit/kitlog.h"

namespace kiv::dkmkernel {

void logKernel(const wchar_t* channel, float level, const char* unit, int line,
               const std::wstring& text) {
    kit::logOrigin(channel, level, std::string("bundles/kiv.dkmkernel/kiv.dkmkernel/") + unit, line,
                   toString(text));
}

void logKernelText(const wchar_t* channel, float level, const std::wstring& text) {
    kit::logText(channel, level, toString(text));
}

void logThreadFault(const char* unit, int line, const char* what) {
    kit::logOrigin(kKernelChannel, 1, std::string("bundles/kiv.dkmkernel/kiv.dkmkernel/") + unit,
                   line, std::string("thread step failed: ") + (what != nullptr ? what : "unknown"));
}

}  // namespace kiv::dkmkernel
