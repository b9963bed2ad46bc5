// kiv.tmk2's wizard framework: the suite both editions share, the application designer's
// page contract and a whole run of the dialog.

#include "kiv.tmk2/interfaces.h"
#include "kiv.tmk2/iwizards.h"
#include "projecttool_wizardsuite.h"

namespace {

struct SecondEditionWizards {
    using Edition = kiv::tmk2::Edition;
    static constexpr const char* kManager = "kiv.tmktest.ProjectManager2";
    static constexpr const char* kApplication = "kiv.tmktest.ProjectApplication2";
    static constexpr const char* kFixtureWizard = "kiv.tmktest.FixtureWizard2";
    // The other edition's application: it hands out no manager this edition can find.
    static constexpr const char* kOtherApplication = "kiv.tmktest.ProjectApplication1";
};

}  // namespace

namespace projecttooltest {
INSTANTIATE_TYPED_TEST_SUITE_P(Tmk2, WizardFramework, ::testing::Types<SecondEditionWizards>);
}  // namespace projecttooltest
