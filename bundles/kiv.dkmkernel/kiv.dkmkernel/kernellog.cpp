/*
 * Turns the kernel's wide log texts into the narrow ones the kit's log calls take, with the unit's
 * path as origin where one is wanted. A refused signal connection becomes a level 2 record and
 * answers false; an exception caught by runGuarded becomes a level 1 record on the kernel channel.
 */
#include "kiv.dkmkernel/kernellog.h"

#include "kiv.dkmkernel/kernelids.h"
#include "kiv/base/textutils.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/kit/kitlog.h"

namespace kiv::dkmkernel {

namespace {

// The origin a kernel record names: the unit under the bundle's source folder.
std::string originOf(const char* unit) {
    // The unit is appended as given: "Dictionary" becomes
    // "bundles/kiv.dkmkernel/kiv.dkmkernel/Dictionary".
    return std::string("bundles/kiv.dkmkernel/kiv.dkmkernel/") + unit;
}

}  // namespace

void logKernel(const wchar_t* channel, float level, const char* unit, int line,
               const std::wstring& text) {
    kit::logOrigin(channel, level, originOf(unit), line, toString(text));
}

void logKernelText(const wchar_t* channel, float level, const std::wstring& text) {
    kit::logText(channel, level, toString(text));
}

bool connectSignalOrLog(const wchar_t* channel, const char* unit, int line,
                        const IComponent* sender, const EventId& id, const IComponent* listener,
                        const char* slotName) {
    if (connectSignal(sender, id, listener, slotName, false)) return true;
    // Adding a null slotName to a std::string would be undefined behaviour, hence the placeholder.
    logKernel(channel, 2, unit, line,
              toWString("signal " + id.name() + " not connected to " +
                        (slotName != nullptr ? slotName : "(no slot)") + "."));
    return false;
}

void logThreadFault(const char* unit, int line, const char* what) {
    kit::logOrigin(kKernelChannel, 1, originOf(unit), line,
                   std::string("thread step failed: ") + (what != nullptr ? what : "unknown"));
}

}  // namespace kiv::dkmkernel
