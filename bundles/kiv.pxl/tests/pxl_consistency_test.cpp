// The bundle as the runtime sees it: the generated description against the declaration and the
// factory table with all its rows.

#include <gtest/gtest.h>

#include "kiv/bundle/bundlemanager.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/ibundle.h"
#include "pxltesting.h"

namespace {

template <class Function>
int entries(void* table) {
    int count = 0;
    for (auto* entry = static_cast<Function*>(table); *entry != nullptr; ++entry) ++count;
    return count;
}

TEST(PxlBundle, TheFactoryTableHoldsAllFiveClasses) {
    pxltest::useBundles();
    kiv::IBundle* bundle = kiv_bundle_get("kiv.pxl");
    if (bundle == nullptr) bundle = kiv::BundleManager::instance().loadBundle("kiv.pxl");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(entries<kiv::ComponentCreateFunction>(bundle->context()), 5);
}

}  // namespace
