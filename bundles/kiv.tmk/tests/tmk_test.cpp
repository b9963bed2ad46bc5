// kiv.tmk through the runtime: the suite both editions share, over the first edition.

#include "kiv.tmk/classtable.h"
#include "kiv.tmk/interfaces.h"
#include "projecttool_bundlesuite.h"

namespace {

struct FirstEdition {
    using Edition = kiv::tmk::Edition;
    static constexpr auto& kClasses = kiv::tmk::kClassTable;
    static constexpr int kClassCount = 21;
    static constexpr const char* kFileCustom = "kiv.tmktest.FileCustom1";
    static constexpr const char* kApplication = "kiv.tmktest.Application1";
    static constexpr const char* kOwnClasses[] = {"kiv.tmk.ProjectManager", "kiv.tmk.ProjectView",
                                                  "kiv.tmk.ProjectExplorerPart",
                                                  "kiv.tmk.LocalFolderExplorerPart"};
};

}  // namespace

namespace projecttooltest {
INSTANTIATE_TYPED_TEST_SUITE_P(Tmk, ProjectToolBundle, ::testing::Types<FirstEdition>);
}  // namespace projecttooltest
