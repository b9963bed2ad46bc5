// kiv.tmk2's application: the suite both editions share, then what only the second edition
// does: its manager gets the working location, a project view under any GUID is bound to the
// manager and unbound again.

#include <algorithm>
#include <filesystem>

#include "kiv.tmk2/iprojectmanager.h"
#include "kiv.tmk2/iwizards.h"
#include "kivtest/tempdir.h"
#include "projecttool/project/projecttype.h"
#include "projecttool_applicationsuite.h"
#include "tmk2_testkit.h"

namespace {

struct SecondEditionApplication {
    using Edition = kiv::projecttool::Edition2;
    static constexpr const char* kManagerDouble = nullptr;
    static constexpr const char* kExtensionA = "kiv.tmktest.ExtensionA2";
    static constexpr const char* kExtensionB = "kiv.tmktest.ExtensionB2";
    static constexpr const char* kA = "ExtensionA2";
    static constexpr const char* kB = "ExtensionB2";
};

}  // namespace

namespace projecttooltest {
INSTANTIATE_TYPED_TEST_SUITE_P(Tmk2, ApplicationCore, ::testing::Types<SecondEditionApplication>);

namespace {

using Tmk2Application = ApplicationCore<SecondEditionApplication>;

TEST_F(Tmk2Application, AProjectViewUnderAnyGuidIsBoundToTheManager) {
    auto* manager = kiv::tmk2::IProjectManager::cast(app_->projectManager());
    ASSERT_NE(manager, nullptr);
    IComponent* view = make("kiv.tmktest.ProjectView2");
    const kiv::Feature feature("kiv.workbench.feature.View", view);
    ASSERT_TRUE(feature.isValid());
    EXPECT_EQ(app_->layoutPerspective("any-guid", feature), kiv::RESULT_OK);
    EXPECT_EQ(manager->projectView(), view);
    EXPECT_EQ(app_->reserved28("787CDEFB-27B4-435b-9254-1E9DB633781E", feature), kiv::RESULT_OK);
    EXPECT_EQ(manager->projectView(), nullptr);
    // A view that is no project view only reaches the extensions.
    IComponent* plain = make("kiv.workbenchtest.View");
    app_->layoutPerspective("any-guid", kiv::Feature("kiv.workbench.feature.View", plain));
    EXPECT_EQ(manager->projectView(), nullptr);
}

TEST_F(Tmk2Application, TheManagerSharesTheWorkingLocationAndAnswersTheWizards) {
    IComponent* manager = nullptr;
    EXPECT_NE(component_->as("kiv.tmk2.IProjectApplication"), nullptr);
    EXPECT_EQ(kiv::callProcedure(component_, "projectManager", manager), kiv::RESULT_OK);
    EXPECT_EQ(manager, app_->projectManager());
    std::wstring own;
    std::wstring managers = L"unset";
    app_->workingLocation(own);
    kiv::callProcedure(manager, "workingLocation", managers);
    EXPECT_EQ(managers, own);
}

// A project wizard plugged with the application finds the application's manager; its finish
// creates the project the designer's page named, on disk and in the manager's view.
TEST_F(Tmk2Application, AWizardRunCreatesTheProjectThroughTheApplicationsManager) {
    kivtest::TempDir w;
    auto* manager = kiv::tmk2::IProjectManager::cast(app_->projectManager());
    ASSERT_NE(manager, nullptr);
    manager->setWorkingLocation(std::filesystem::path(w.path()).wstring());
    IComponent* view = make("kiv.tmktest.ProjectView2");
    manager->setProjectView(view);
    manager->registerProjectType(L"demo", L"kiv.tmktest.AppProject2", L"类", L"", L"演示", L"",
                                 L"kiv.tmk2.ProjectWizard");
    auto* wizard = kiv::tmk2::IProjectWizard::cast(make("kiv.tmk2.ProjectWizard"));
    ASSERT_NE(wizard, nullptr);
    IComponent* page = make("kiv.tmktest.DesignerPage");
    takeJournal();
    EXPECT_TRUE(tmk2test::runProjectWizard(wizard, component_, page, manager, L"demo", L"Demo"));
    EXPECT_TRUE(std::filesystem::exists(w.file("Demo/Demo.prj")));
    const AppJournal journal = takeJournal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "view openProject Demo"), journal.end());
}

}  // namespace
}  // namespace projecttooltest
