// kiv.tmk2 through the runtime: the suite both editions share, over the second edition.

#include "kiv.tmk2/classtable.h"
#include "kiv.tmk2/interfaces.h"
#include "projecttool_bundlesuite.h"

namespace {

struct SecondEdition {
    using Edition = kiv::tmk2::Edition;
    static constexpr auto& kClasses = kiv::tmk2::kClassTable;
    static constexpr int kClassCount = 18;
    static constexpr const char* kFileCustom = "kiv.tmktest.FileCustom2";
    static constexpr const char* kApplication = "kiv.tmktest.Application2";
};

}  // namespace

namespace projecttooltest {
INSTANTIATE_TYPED_TEST_SUITE_P(Tmk2, ProjectToolBundle, ::testing::Types<SecondEdition>);
}  // namespace projecttooltest
