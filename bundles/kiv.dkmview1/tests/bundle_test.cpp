// kiv.dkmview1 loaded from the run tree: its description against its tables, its refusal of a
// start without bundle, and its classes by id.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "kiv.dkmview1/pxl.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/componentinfo.h"
#include "viewtesting.h"

namespace {

using viewtest::ViewBundleTest;

TEST(ViewBundleEntryTest, StartWithoutBundleIsRefused) {
    const std::string library = std::string(KIV_BUNDLE_ROOT) + "kiv.dkmview1/kiv.dkmview1.so";
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    using Start = int (*)(void*);
    auto start = reinterpret_cast<Start>(dlsym(handle, "startBundle"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start(nullptr), 0);
    EXPECT_NE(dlsym(handle, "runBundle"), nullptr);
    EXPECT_NE(dlsym(handle, "stopBundle"), nullptr);
    // Left loaded: the runtime loads the same library by the same path.
}

TEST_F(ViewBundleTest, EveryClassIsMadeById) {
    for (const char* id :
         {"kiv.dkmview1.GaugePanel", "kiv.dkmview1.VLinearMeter", "kiv.dkmview1.PxlScrollArea",
          "kiv.dkmview1.PxlDataSource", "kiv.dkmview1.PXLWidget", "kiv.dkmview1.GaugeWatch",
          "kiv.dkmview1.PXLScene", "kiv.dkmview1.AlarmSource"}) {
        EXPECT_NE(make(id), nullptr) << id;
    }
}

TEST_F(ViewBundleTest, UnloadingTheBundleLeavesTheGraphicsLibraryRunning) {
    ASSERT_NE(make("kiv.dkmview1.PxlDataSource"), nullptr);
    kx::Data definition("define");
    definition.setValue("name", std::string("keep"));
    ASSERT_TRUE(kx::registerDataSource("keep", definition));
    releaseAll();
    kiv::BundleManager::instance().unloadAll();
    kx::DataSource kept;
    EXPECT_TRUE(kx::findDataSource("keep", kept));  // the host stops the library, not the bundle
    kx::dataSourceManager()->clear();
}

}  // namespace
