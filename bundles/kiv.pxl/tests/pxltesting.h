#pragma once
// What the tests of kiv.pxl share: the run tree's bundles (and the test bundles) on the
// resource path.

#include <string>

#include "kiv/host/resourcepath.h"

namespace pxltest {

inline void useBundles() {
    static const bool added = [] {
        const std::string run = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(run.begin(), run.end()), L"bundles");
#ifdef KIV_TEST_BUNDLE_ROOT
        const std::string test = KIV_TEST_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(test.begin(), test.end()), L"test bundles");
#endif
        return true;
    }();
    (void)added;
}

}  // namespace pxltest
