// kiv.tmk's option manager and options dialog: the suite both editions share.

#include "kiv.tmk/interfaces.h"
#include "projecttool_optionsuite.h"

namespace {

struct FirstEditionOptions {
    using Edition = kiv::tmk::Edition;
};

}  // namespace

namespace projecttooltest {
INSTANTIATE_TYPED_TEST_SUITE_P(Tmk, OptionDialog, ::testing::Types<FirstEditionOptions>);
}  // namespace projecttooltest
