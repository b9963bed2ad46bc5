// The second edition's project view over a fixture project management module (written under the
// alias "lib" as the view's fixed module path): forwarding to the module, the plugs it passes
// on, and a view without module.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kiv.tmk2/iprojectview.h"
#include "kiv/component/feature.h"
#include "kiv/component/procedurecall.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/bundlecomponenttest.h"
#include "kivtest/tempdir.h"
#include "projecttool_bundlesuite.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::tmk2::IProjectView;

constexpr const char* kModuleText =
    "v0001t\n"
    "view{ bool valid=true; string guid=\"kiv.tmktest.projectviewmodule\";\n"
    "  moduledefine{\n"
    "    features{ view{ string name=\"kiv.tmk2.feature.ProjectView\"; } }\n"
    "    services{\n"
    "      a{ string name=\"getTitle\"; string componentid=\"inner\"; string "
    "reference=\"getTitle\"; }\n"
    "      b{ string name=\"setTitle\"; string componentid=\"inner\"; string "
    "reference=\"setTitle\"; }\n"
    "      c{ string name=\"getDockArea\"; string componentid=\"inner\"; string "
    "reference=\"getDockArea\"; }\n"
    "      d{ string name=\"getCloseable\"; string componentid=\"inner\"; string "
    "reference=\"getCloseable\"; }\n"
    "      e{ string name=\"openProject\"; string componentid=\"inner\"; string "
    "reference=\"openProject\"; }\n"
    "      f{ string name=\"createView\"; string componentid=\"inner\"; string "
    "reference=\"createView\"; }\n"
    "    }\n"
    "    plugslots{\n"
    "      m{ string name=\"ProjectManager\"; string componentid=\"inner\"; string "
    "reference=\"ProjectManager\"; string component=\"kiv.IComponent\"; }\n"
    "      a{ string name=\"Application\"; string componentid=\"inner\"; string "
    "reference=\"Application\"; string component=\"kiv.IComponent\"; }\n"
    "    }\n"
    "  }\n"
    "  content{ components{ inner{ string component=\"kiv.tmktest.ProjectViewInner\"; } } }\n"
    "}\n";

class Tmk2ProjectView : public kivtest::BundleComponentTest {
protected:
    static void SetUpTestSuite() {
        static kivtest::TempDir library;
        folder() = library.path();
        std::filesystem::create_directories(library.file("atelix/工程管理视图"));
    }
    static std::string& folder() {
        static std::string path;
        return path;
    }
    static std::string moduleFile() { return folder() + "/atelix/工程管理视图/工程管理.jm"; }
    void prepareBundles() override {
        projecttooltest::useProjectToolBundles();
        // Each test names its own library: the navigator's tests name the run tree's.
        kiv::appendResourceAlias(L"lib", std::filesystem::path(folder()).wstring());
    }

    std::vector<std::string> takeJournal() {
        std::vector<std::string> out;
        kiv::callProcedure(make("kiv.tmktest.Journal"), "takeJournal", out);
        return out;
    }
};

TEST_F(Tmk2ProjectView, ForwardsToItsModuleAndPassesItsPlugsOn) {
    // First without the module file: not ready, nothing to forward to.
    std::filesystem::remove(moduleFile());
    {
        IComponent* bare = make("kiv.tmk2.ProjectView");
        auto* view = IProjectView::cast(bare);
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(bare->isReady());
        EXPECT_EQ(view->createView(), RESULT_NONE);
        std::wstring title = L"unset";
        EXPECT_EQ(view->title(title), RESULT_NONE);
        EXPECT_EQ(title, L"unset");
        EXPECT_EQ(view->uiDefine(), nullptr);
        release(bare);
    }
    std::ofstream(moduleFile()) << kModuleText;
    IComponent* component = make("kiv.tmk2.ProjectView");
    auto* view = IProjectView::cast(component);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(component->isReady());
    // The workbench holds it as a view.
    EXPECT_TRUE(kiv::Feature("kiv.workbench.feature.View", component).isValid());
    takeJournal();
    std::wstring title;
    EXPECT_EQ(view->title(title), RESULT_OK);
    EXPECT_EQ(title, L"项目导航");
    EXPECT_EQ(view->setTitle(L"工程"), RESULT_OK);
    view->title(title);
    EXPECT_EQ(title, L"工程");
    int area = 0;
    EXPECT_EQ(view->dockArea(area), RESULT_OK);
    EXPECT_EQ(area, 3);
    bool closeable = true;
    EXPECT_EQ(view->isCloseable(closeable), RESULT_OK);
    EXPECT_FALSE(closeable);
    EXPECT_EQ(view->createView(), RESULT_OK);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"inner createView"}));

    IComponent* manager = make("kiv.tmk2.ProjectManager");
    EXPECT_TRUE(view->setProjectManager(manager));
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"inner plugged ProjectManager"}));
    std::vector<IComponent*> plugged;
    component->getPlugs("projectmanager", plugged);
    EXPECT_EQ(plugged, (std::vector<IComponent*>{manager}));
    component->uninstallPlugFromSlot("", nullptr);
    const std::vector<std::string> unplugged = takeJournal();
    EXPECT_NE(std::find(unplugged.begin(), unplugged.end(), "inner unplugged ProjectManager"),
              unplugged.end());
    plugged.clear();
    component->getPlugs("ProjectManager", plugged);
    EXPECT_EQ(plugged, (std::vector<IComponent*>{nullptr}));
}

}  // namespace
