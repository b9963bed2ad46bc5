// kiv.tmk2's module container editor: the suite both editions share.

#include "kiv.tmk2/interfaces.h"
#include "projecttool_editorsuite.h"

namespace {

struct SecondEditionEditor {
    using Edition = kiv::tmk2::Edition;
};

}  // namespace

namespace projecttooltest {
INSTANTIATE_TYPED_TEST_SUITE_P(Tmk2, ModuleEditor, ::testing::Types<SecondEditionEditor>);
}  // namespace projecttooltest
