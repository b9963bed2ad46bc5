#pragma once
// The run tree's bundle root, then the test bundle root, on the resource path once per test
// binary (the build gives KIV_BUNDLE_ROOT and KIV_TEST_BUNDLE_ROOT).

#include <string>

#include "kiv/resources/resourcepath.h"

namespace kivtest {

inline void useRunAndTestBundles() {
    static const bool added = [] {
        const std::string run = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(run.begin(), run.end()), L"bundles");
        const std::string test = KIV_TEST_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(test.begin(), test.end()), L"test bundles");
        return true;
    }();
    (void)added;
}

}  // namespace kivtest
