// kiv.tmk's wizard framework: the suite both editions share.

#include "kiv.tmk/interfaces.h"
#include "projecttool_wizardsuite.h"

namespace {

struct FirstEditionWizards {
    using Edition = kiv::tmk::Edition;
    static constexpr const char* kManager = "kiv.tmktest.ProjectManager1";
    static constexpr const char* kApplication = "kiv.tmktest.ProjectApplication1";
    static constexpr const char* kFixtureWizard = "kiv.tmktest.FixtureWizard1";
    // The other edition's application: it hands out no manager this edition can find.
    static constexpr const char* kOtherApplication = "kiv.tmktest.ProjectApplication2";
};

}  // namespace

namespace projecttooltest {
INSTANTIATE_TYPED_TEST_SUITE_P(Tmk, WizardFramework, ::testing::Types<FirstEditionWizards>);
}  // namespace projecttooltest
