#pragma once
// For kiv.mvc3's tests: the bundle loaded from the run tree and unloaded around each test.

#include <gtest/gtest.h>

#include <string>

#include "kiv/resources/resourcepath.h"
#include "kivtest/bundlecomponenttest.h"

namespace mvc3test {

class Mvc3BundleTest : public kivtest::BundleComponentTest {
protected:
    void prepareBundles() override {
        static const bool added = [] {
            const std::string root = KIV_BUNDLE_ROOT;
            kiv::appendResourcePath(std::wstring(root.begin(), root.end()), L"mvc3 bundles");
            return true;
        }();
        (void)added;
    }
};

}  // namespace mvc3test
