#pragma once
// Log records of the data kernel: the origin prefix "[<source> , <line>] " before the text.

#include <exception>
#include <string>
#include <utility>

namespace kiv::dkmkernel {

// `unit` is the source unit's name below the kernel's folder ("Dictionary").
void logKernel(const wchar_t* channel, float level, const char* unit, int line,
               const std::wstring& text);
// A record without origin.
void logKernelText(const wchar_t* channel, float level, const std::wstring& text);

// An exception that a step of a kernel thread let out (`what` null: not a std::exception).
void logThreadFault(const char* unit, int line, const char* what);

// Runs one step of a kernel thread. An exception never leaves it (leaving the thread would end
// the process): it is logged and the step answers false.
template <class Step>
bool runGuarded(const char* unit, int line, Step&& step) noexcept {
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const std::exception& error) {
        logThreadFault(unit, line, error.what());
    } catch (...) {
        logThreadFault(unit, line, nullptr);
    }
    return false;
}

}  // namespace kiv::dkmkernel
