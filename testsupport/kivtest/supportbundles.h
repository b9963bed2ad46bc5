#pragma once
// For the support service bundles' tests: the bundle folders (the run tree's bundles and the
// test bundle kiv.supportprobe) and calls into the probe's components.

#include <string>
#include <vector>

#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/host/resourcepath.h"

namespace kivtest {

// Makes the runtime find the bundles; once per process.
inline void useSupportBundles() {
    static const bool added = [] {
        const std::string run = KIV_BUNDLE_ROOT;
        const std::string test = KIV_TEST_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(run.begin(), run.end()), L"support bundles");
        kiv::appendResourcePath(std::wstring(test.begin(), test.end()), L"support probe");
        return true;
    }();
    (void)added;
}

// A procedure call by name with the given arguments.
template <class... Args>
kiv::RESULT call(kiv::IComponent* component, const std::string& procedure, Args&... args) {
    void* array[] = {kiv::ProcArgs::countSlot(sizeof...(Args)), &args...};
    return component->kpc(procedure, array);
}

// What a probe component noted so far.
inline std::vector<std::wstring> journalOf(kiv::IComponent* probe) {
    std::vector<std::wstring> entries;
    if (probe != nullptr) call(probe, "journal", entries);
    return entries;
}

}  // namespace kivtest
