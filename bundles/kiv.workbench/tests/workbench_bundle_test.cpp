// kiv.workbench loaded from the run tree: its description against its tables, the singleton
// workbench, its procedure entries on foreign components.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "kiv/component/procargs.h"
#include "workbenchtesting.h"

namespace {

using workbenchtesting::WorkbenchTest;

TEST_F(WorkbenchTest, EveryCreationAnswersTheOneWorkbenchWithoutParent) {
    kiv::IComponent* parent = make<workbenchtest::TestApplication>("kiv.workbenchtest.Application");
    kiv::IComponent* again = kiv::createComponent(std::string("kiv.workbench.Workbench"), parent);
    EXPECT_EQ(again, workbench);
    EXPECT_EQ(workbench->parent(), nullptr);
}

TEST_F(WorkbenchTest, BringToFrontReachesTheDesktopsMainWindowOnly) {
    void* none[] = {kiv::ProcArgs::countSlot(0)};
    EXPECT_EQ(workbench->kpc("bringToFront", none), kiv::RESULT_OK);
    EXPECT_TRUE(journal.empty());
    plugDesktop();
    EXPECT_EQ(workbench->kpc("bringToFront", none), kiv::RESULT_OK);
    EXPECT_EQ(journal, (workbenchtesting::Journal{"window.flashWindow"}));
}

TEST(WorkbenchBundleEntryTest, StartWithoutBundleIsRefused) {
    const std::string library = std::string(KIV_BUNDLE_ROOT) + "kiv.workbench/kiv.workbench.so";
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    using Start = int (*)(void*);
    auto start = reinterpret_cast<Start>(dlsym(handle, "startBundle"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start(nullptr), 0);
    // Left loaded: the runtime loads the same library by the same path.
}

}  // namespace
