// The resource path of every test in this binary, set before the first one runs: the test
// bundles ahead of the run tree's whichever test comes first. The bundle's consistency test adds
// the run tree's root when it runs, and the view grid's doubles must still stand in for
// kiv.grid in the tests after it.

#include <gtest/gtest.h>

#include "mvctesting.h"

namespace {

class MvcBundlePath : public ::testing::Environment {
public:
    void SetUp() override { mvctest::useMvcBundles(); }
};

::testing::Environment* const kBundlePath = ::testing::AddGlobalTestEnvironment(new MvcBundlePath);

}  // namespace
