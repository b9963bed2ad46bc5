// The bundle as the runtime sees it: the generated description against the declaration, and
// the factory table with all nineteen rows.

#include <gtest/gtest.h>

#include "designertesting.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/ibundle.h"
#include "kiv/kit/testing/consistency.h"

namespace {

int factories(void* table) {
    int count = 0;
    for (auto* entry = static_cast<kiv::ComponentCreateFunction*>(table); *entry != nullptr;
         ++entry) {
        ++count;
    }
    return count;
}

TEST(DesignerBundle, TheGeneratedDescriptionAgreesWithTheDeclaration) {
    designertest::useBundles();
    kiv::kit::expectConsistentBundle("kiv.designer");
}

TEST(DesignerBundle, TheFactoryTableHoldsAllNineteenClasses) {
    designertest::useBundles();
    kiv::IBundle* bundle = kiv_bundle_get("kiv.designer");
    if (bundle == nullptr) bundle = kiv::BundleManager::instance().loadBundle("kiv.designer");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(factories(bundle->context()), 19);
}

TEST(DesignerBundle, PendingClassesCreateNothing) {
    designertest::useBundles();
    for (const char* id : {"kiv.designer.ProjectView", "kiv.designer.JaskoProject",
                           "kiv.designer.UIEditor", "kiv.designer.MetaTool"}) {
        EXPECT_EQ(kiv::createComponent(id, nullptr), nullptr) << id;
    }
}

}  // namespace
