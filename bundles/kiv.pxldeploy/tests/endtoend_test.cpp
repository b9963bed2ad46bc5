// The designer's side in this process and the deployment tool as a process, offscreen.

#include <cstdlib>

#include "deploy_testkit.h"
#include "kivtest/childprocess.h"

namespace {

using deploytest::addEntry;
using deploytest::drawing;
using deploytest::wide;
using deploytest::writeFile;

const std::string kRun = KIV_RUN_DIR;

class DeployToolRun : public deploytest::DeployExchange {};

TEST_F(DeployToolRun, TheToolAnswersTheDesignerAndEnds) {
    writeFile(lib_.file("part.pxl"), drawing(""));
    writeFile(project_.file("a.pxl"), drawing("insert{ block=\":lib/part.pxl\" }"));
    kiv::data::Record list;
    list.setValueByName("projectRoot", wide(project_.path()));
    addEntry(list, "externalPxlFileList", wide(project_.file("a.pxl")));
    ASSERT_TRUE(handOver(list));

    kivtest::TempDir data;
    kivtest::TempDir locks;  // the tool's single-instance lock apart from other tests
    ::setenv("KIV_DEPLOY_TOKEN", token_.c_str(), 1);
    ::setenv("KIV_DEPLOY_PORT", std::to_string(port_).c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", locks.path().c_str(), 1);
    kivtest::ChildProcess tool(kRun + "/bin/pxldeployer", data.path(),
                               {"-pxllib", lib_.path(), "-pxlsys", sys_.path()});
    ::unsetenv("KIV_DEPLOY_TOKEN");
    ::unsetenv("KIV_DEPLOY_PORT");
    ASSERT_TRUE(tool.started());
    const bool answered = serve([&] { return answerCount() > 0 || tool.ended(); }, 60000);
    ASSERT_TRUE(answered);
    ASSERT_EQ(answerCount(), 1u) << kivtest::readWholeFile(
        data.file("pxldeployer/pxldeployer.log"));
    EXPECT_TRUE(answerSuccess(0));
    EXPECT_EQ(answerUrls(0), (std::vector<std::wstring>{L":lib/part.pxl"}));
    // "finshed" ends the tool through its tray icon.
    serve([&] { return tool.ended(); }, 30000);
    EXPECT_EQ(tool.exitCode(), 0);
}

}  // namespace
