// kiv.tmk's module container editor: the suite both editions share.

#include "kiv.tmk/interfaces.h"
#include "projecttool_editorsuite.h"

namespace {

struct FirstEditionEditor {
    using Edition = kiv::tmk::Edition;
};

}  // namespace

namespace projecttooltest {
INSTANTIATE_TYPED_TEST_SUITE_P(Tmk, ModuleEditor, ::testing::Types<FirstEditionEditor>);
}  // namespace projecttooltest
