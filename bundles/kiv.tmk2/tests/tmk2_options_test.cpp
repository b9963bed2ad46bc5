// kiv.tmk2's option manager and options dialog: the suite both editions share.

#include "kiv.tmk2/interfaces.h"
#include "kiv.tmk2/ioptionmanager.h"
#include "projecttool_optionsuite.h"

namespace {

struct SecondEditionOptions {
    using Edition = kiv::tmk2::Edition;
};

// The designers' proxy holds the process's one manager and nothing else.
TEST(Tmk2OptionManagerProxy, BindsOnlyTheOptionManager) {
    projecttooltest::useProjectToolBundles();
    kiv::tmk2::OptionManager manager(
        kiv::createComponent(std::string("kiv.tmk2.OptionManager"), nullptr));
    ASSERT_NE(manager.get(), nullptr);
    kiv::tmk2::OptionManager again(
        kiv::createComponent(std::string("kiv.tmk2.OptionManager"), nullptr));
    EXPECT_EQ(again.component(), manager.component());
    projecttooltest::OwnedComponent stranger = projecttooltest::makeOwned("kiv.tmktest.Stranger");
    kiv::tmk2::OptionManager refused(stranger.get());
    EXPECT_FALSE(refused.isValid());
}

}  // namespace

namespace projecttooltest {
INSTANTIATE_TYPED_TEST_SUITE_P(Tmk2, OptionDialog, ::testing::Types<SecondEditionOptions>);
}  // namespace projecttooltest
