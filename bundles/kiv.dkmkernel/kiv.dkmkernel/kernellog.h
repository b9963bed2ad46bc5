#pragma once
// Log records of the data kernel: the origin prefix "[<source> , <line>] " before the text;
// and the kernel's steps whose failure must leave a record (thread steps, signal connections).

#include <exception>
#include <string>
#include <utility>

namespace kiv {
class EventId;
class IComponent;
}  // namespace kiv

namespace kiv::dkmkernel {

// `unit` is the source unit's name below the kernel's folder ("Dictionary").
void logKernel(const wchar_t* channel, float level, const char* unit, int line,
               const std::wstring& text);
// A record without origin.
void logKernelText(const wchar_t* channel, float level, const std::wstring& text);

// connectSignal from `sender` to a declared slot of `listener`; a refused connection (the
// listener lacks the slot, or one side is not registered with the runtime yet) is logged on
// `channel` with the caller's unit and line, never silent.
bool connectSignalOrLog(const wchar_t* channel, const char* unit, int line,
                        const IComponent* sender, const EventId& id, const IComponent* listener,
                        const char* slotName);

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
