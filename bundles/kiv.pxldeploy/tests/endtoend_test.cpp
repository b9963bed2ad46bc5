// The designer's side in this process and the deployment tool as a process, offscreen: the
// answer of a prepare-only list, a whole project deployed into the tool's target folder and
// run there by the screen runner, and what the tool refuses.

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "deploy_testkit.h"
#include "kivdeploy/deploylist.h"
#include "kivtest/childprocess.h"
#include "kivtest/loglistener.h"
#include "kivtest/startlogs.h"

namespace {

namespace fs = std::filesystem;
using deploytest::addEntry;
using deploytest::drawing;
using deploytest::wide;
using deploytest::writeFile;

const std::string kRun = KIV_RUN_DIR;

class DeployToolRun : public deploytest::DeployExchange {
protected:
    // The tool with the token and port in its environment, the folders on its command line.
    std::unique_ptr<kivtest::ChildProcess> startTool(const std::string& token,
                                                     std::vector<std::string> extra = {},
                                                     bool portInEnvironment = true) {
        ::setenv("KIV_DEPLOY_TOKEN", token.c_str(), 1);
        if (portInEnvironment) ::setenv("KIV_DEPLOY_PORT", std::to_string(port_).c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", locks_.path().c_str(), 1);
        std::vector<std::string> arguments = {"-pxllib", lib_.path(), "-pxlsys", sys_.path()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        auto tool = std::make_unique<kivtest::ChildProcess>(kRun + "/bin/pxldeployer", data_.path(),
                                                            arguments);
        ::unsetenv("KIV_DEPLOY_TOKEN");
        ::unsetenv("KIV_DEPLOY_PORT");
        return tool;
    }
    std::string toolLog() {
        return kivtest::readWholeFile(data_.file("pxldeployer/pxldeployer.log"));
    }
    // The texts of the tool's log records on `channel` (at `level` when one is given, as the log
    // writes it: "1.00"), each without its "[<source> , <line>] ".
    std::vector<std::string> toolRecords(const std::string& channel,
                                         const std::string& level = std::string()) {
        std::vector<std::string> texts;
        std::istringstream lines(toolLog());
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind("[" + channel + ":" + level, 0) != 0) continue;
            std::string text = line.substr(line.find("] ") + 2);
            const std::size_t source =
                text.rfind("[", 0) == 0 ? text.find("] ") : std::string::npos;
            if (source != std::string::npos) text.erase(0, source + 2);
            texts.push_back(text);
        }
        return texts;
    }
    // A clean run's log: the tool's own records are where it connects and its result, and
    // every component it made was released by the end.
    void expectStartAndResultOnly(const std::string& result) {
        EXPECT_EQ(toolRecords("Runtime"), std::vector<std::string>{"剩余Component数量: 0"})
            << toolLog();
        const std::vector<std::string> client = toolRecords("DeployClient");
        ASSERT_EQ(client.size(), 2u) << toolLog();
        EXPECT_EQ(client[0].rfind(
                      "正在连接设计器 127.0.0.1:" + std::to_string(port_) + "，发布文件夹 ", 0),
                  0u)
            << client[0];
        EXPECT_EQ(client[1].rfind(result, 0), 0u) << client[1];
    }
    bool ended() {
        return !reportStarting(L"发布成功").empty() || !reportStarting(L"发布失败").empty() ||
               !reportStarting(L"发布被拒绝").empty();
    }

    kivtest::TempDir data_;
    kivtest::TempDir locks_;  // the tool's single-instance lock apart from other tests
};

TEST_F(DeployToolRun, TheToolAnswersTheDesignerAndEnds) {
    writeFile(lib_.file("part.pxl"), drawing(""));
    writeFile(project_.file("a.pxl"), drawing("insert{ block=\":lib/part.pxl\" }"));
    kiv::data::Record list;
    list.setValueByName("projectRoot", wide(project_.path()));
    addEntry(list, "externalPxlFileList", wide(project_.file("a.pxl")));
    ASSERT_TRUE(handOver(list));
    auto tool = startTool(token_);
    ASSERT_TRUE(tool->started());
    const bool answered = serve([&] { return answerCount() > 0 || tool->ended(); }, 60000);
    ASSERT_TRUE(answered);
    ASSERT_EQ(answerCount(), 1u) << toolLog();
    EXPECT_TRUE(answerSuccess(0));
    EXPECT_EQ(answerUrls(0), (std::vector<std::wstring>{L":lib/part.pxl"}));
    // "finshed" ends the tool through its tray icon.
    serve([&] { return tool->ended(); }, 30000);
    EXPECT_EQ(tool->exitCode(), 0);
    expectStartAndResultOnly("发布结束");
    // The file its drawing needs is answered, not logged.
    EXPECT_EQ(toolLog().find("part.pxl"), std::string::npos) << toolLog();
}

// A listed drawing that is not there and one whose library block is missing: the tool answers a
// failure, and its log names both as errors between its start and its result.
TEST_F(DeployToolRun, DrawingsThatCannotLoadAreLoggedAsErrors) {
    writeFile(project_.file("broken.pxl"), drawing("insert{ block=\":lib/missing.pxl\" }"));
    kiv::data::Record list;
    list.setValueByName("projectRoot", wide(project_.path()));
    addEntry(list, "externalPxlFileList", wide(project_.file("broken.pxl")));
    addEntry(list, "externalPxlFileList", wide(project_.file("none.pxl")));
    ASSERT_TRUE(handOver(list));
    auto tool = startTool(token_);
    ASSERT_TRUE(tool->started());
    ASSERT_TRUE(serve([&] { return answerCount() > 0 || tool->ended(); }, 60000));
    ASSERT_EQ(answerCount(), 1u) << toolLog();
    EXPECT_FALSE(answerSuccess(0));
    serve([&] { return tool->ended(); }, 30000);
    EXPECT_EQ(tool->exitCode(), 0);
    const std::vector<std::string> errors = toolRecords("DeployClient", "1.00,");
    ASSERT_EQ(errors.size(), 2u) << toolLog();
    EXPECT_NE(errors[0].find(project_.file("none.pxl")), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find(":lib/missing.pxl"), std::string::npos) << errors[1];
    const std::vector<std::string> client = toolRecords("DeployClient");
    ASSERT_EQ(client.size(), 4u) << toolLog();
    EXPECT_EQ(client[0].rfind("正在连接设计器 ", 0), 0u) << client[0];
    EXPECT_EQ(client[3], "发布结束");
    EXPECT_EQ(toolRecords("Runtime"), std::vector<std::string>{"剩余Component数量: 0"});
}

// SIGTERM while files arrive: the tool's result line says the run was ended and how many of the
// announced files it wrote, which are those in place; the designer's session fails.
TEST_F(DeployToolRun, ASignalDuringTheTransferLogsHowFarTheRunGot) {
    // Twenty files of one batch each: six go out at once, the rest only after their answers,
    // which the designer here serves for one more turn at most (six more files).
    kivtest::TempDir source;
    for (int i = 0; i < 20; ++i) {
        writeFile(source.file("f" + std::to_string(i) + ".bin"), std::string(1 << 20, 'x'));
    }
    kiv::data::Record list;
    ASSERT_EQ(kiv::deploy::addFolderToDeployList(list, wide(source.path()), L"big/", false), 20);
    ASSERT_TRUE(handOver(list));
    auto tool = startTool(token_, {"-target", target_.path()});
    ASSERT_TRUE(tool->started());
    ASSERT_TRUE(
        serve([&] { return !reportStarting(L"开始发布").empty() || tool->ended(); }, 60000));
    const auto written = [&] {
        int files = 0;
        if (!fs::is_directory(target_.file("big"))) return files;
        for (const auto& entry : fs::directory_iterator(target_.file("big"))) {
            if (entry.path().extension() != ".kivpart") ++files;
        }
        return files;
    };
    ASSERT_TRUE(tool->waitUntil([&] { return written() >= 6; }));
    tool->terminate();
    EXPECT_EQ(tool->exitCode(), 0);
    const int files = written();
    EXPECT_LT(files, 20);
    const std::vector<std::string> client = toolRecords("DeployClient", "3.00,");
    ASSERT_EQ(client.size(), 2u) << toolLog();
    EXPECT_EQ(client[0].rfind("正在连接设计器 ", 0), 0u) << client[0];
    EXPECT_EQ(client[1],
              "发布已中止：发布工具收到结束信号，已写入 " + std::to_string(files) + "/20 个文件");
    EXPECT_EQ(toolRecords("DeployClient").size(), 2u) << toolLog();
    EXPECT_EQ(toolRecords("Runtime"), std::vector<std::string>{"剩余Component数量: 0"});
    // The signal stopped the tool's transport before it could say more; the designer hears
    // that the session failed.
    EXPECT_TRUE(serve([&] { return !reportStarting(L"发布失败").empty(); }, 30000));
    EXPECT_EQ(lastProgress(), 100);
}

class ProjectDeployment : public DeployToolRun {
protected:
    void SetUp() override {
        DeployToolRun::SetUp();
        demo_ = project_.file("demo");
        fs::copy(std::string(KIV_SOURCE_DIR) + "/examples/demo", demo_,
                 fs::copy_options::recursive);
        files_ = kiv::deploy::projectDeployList(list_, kiv::toWString(demo_), L"demo");
    }
    // Every file below the folder with its bytes, by relative path.
    static std::map<std::string, std::string> contentsOf(const std::string& folder) {
        std::map<std::string, std::string> contents;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            contents[entry.path().lexically_relative(folder).string()] =
                kivtest::readWholeFile(entry.path().string());
        }
        return contents;
    }

    std::string demo_;
    int files_ = 0;
    kiv::data::Record list_;
};

TEST_F(ProjectDeployment, EveryFileArrivesWholeAndTheRunnerShowsTheDeployedScreen) {
    ASSERT_GE(files_, 8);
    kivtest::LogListener designerLog(kiv::Log::instance());
    ASSERT_TRUE(designerLog.connectAll());
    ASSERT_TRUE(handOver(list_));
    auto tool = startTool(token_, {"-target", target_.path()});
    ASSERT_TRUE(tool->started());
    ASSERT_TRUE(serve([&] { return ended() || tool->ended(); }, 60000));
    ASSERT_NE(reportStarting(L"发布成功"), L"") << toolLog();
    EXPECT_EQ(contentsOf(target_.file("demo")), contentsOf(demo_));
    EXPECT_NE(
        toolLog().find("发布成功：" + std::to_string(files_) + " 个文件已写入 " + target_.path()),
        std::string::npos);
    serve([&] { return tool->ended(); }, 30000);
    EXPECT_EQ(tool->exitCode(), 0);
    expectStartAndResultOnly("发布成功：" + std::to_string(files_) + " 个文件已写入 ");
    // No line for each file the drawings load or the tool writes.
    for (const auto& [path, bytes] : contentsOf(demo_)) {
        EXPECT_EQ(toolLog().find(fs::path(path).filename().string()), std::string::npos) << path;
    }
    // The designer's server logs what the user is shown, no steps of its exchange.
    std::vector<std::wstring> server;
    for (const kivtest::LogListener::Event& event : designerLog.events) {
        if (event.kind == "add" && event.channel == L"DeployServer") server.push_back(event.text);
    }
    ASSERT_FALSE(server.empty());
    EXPECT_EQ(server.back().rfind(L"发布成功", 0), 0u) << kiv::toString(server.back());
    for (const std::wstring& text : server) {
        EXPECT_EQ(text.find(L"DeployServerImpl"), std::wstring::npos) << kiv::toString(text);
    }

    // The deployed copy in the screen runner, the target as the project root.
    kivtest::TempDir runnerData;
    kivtest::ChildProcess runner(
        kRun + "/bin/ksui_runner", runnerData.path(),
        {"-kivlib", kRun + "/share/kivlib", "-pxllib", kRun + "/share/pxllib", "-pxlsys",
         kRun + "/share/pxlsys", "-t", "qel", "-a", "1", "-r", target_.path(), "-p", "demo", "-f",
         "画面/总览.pxl"});
    ASSERT_TRUE(runner.started());
    const std::string log = runnerData.file("ksui_runner/ksui_runner.log");
    ASSERT_TRUE(runner.waitUntil([&] {
        return kivtest::readWholeFile(log).find("main: qel file path:") != std::string::npos;
    }));
    // A while on screen: the simulated device runs and the screen's scripts with it.
    EXPECT_FALSE(runner.endsWithin(std::chrono::milliseconds(2000))) << kivtest::readWholeFile(log);
    runner.terminate();
    EXPECT_EQ(runner.exitCode(), 0);
    const std::string text = kivtest::readWholeFile(log);
    EXPECT_NE(text.find("qel组态工程路径prjectRoot: " + target_.path()), std::string::npos) << text;
    EXPECT_EQ(text.find(" stop - "), std::string::npos) << text;  // the IO threads end quietly
    EXPECT_EQ(kivtest::fatalRecords(runnerData.path(), "ksui_runner"), std::vector<std::string>());
}

// As on another machine: the tool started by hand with the designer's address and port and the
// token it was handed.
TEST_F(ProjectDeployment, AToolStartedByHandReachesTheDesignerAtItsAddress) {
    kiv::data::Record list;
    kiv::deploy::addFolderToDeployList(list, kiv::toWString(demo_ + "/数据模型"), L"model/", false);
    ASSERT_TRUE(handOver(list));
    auto tool = startTool(
        token_, {"-server", "127.0.0.1", "-port", std::to_string(port_), "-target", target_.path()},
        false);
    ASSERT_TRUE(tool->started());
    ASSERT_TRUE(serve([&] { return ended() || tool->ended(); }, 60000));
    EXPECT_NE(reportStarting(L"发布成功"), L"") << toolLog();
    EXPECT_EQ(contentsOf(target_.file("model")), contentsOf(demo_ + "/数据模型"));
    serve([&] { return tool->ended(); }, 30000);
}

TEST_F(ProjectDeployment, AWrongTokenIsClosedAndNothingIsWritten) {
    ASSERT_TRUE(handOver(list_));
    auto tool = startTool(std::string(64, 'a'), {"-target", target_.path()});
    ASSERT_TRUE(tool->started());
    ASSERT_TRUE(tool->endsWithin(std::chrono::milliseconds(30000)));
    EXPECT_EQ(tool->exitCode(), 0);
    serve([] { return false; }, 200);
    EXPECT_EQ(answerCount(), 0u);
    EXPECT_TRUE(fs::is_empty(target_.path()));
    expectStartAndResultOnly("无法连接设计器");
}

// A list naming ".." or a place outside the target: the tool refuses it whole, writes nothing
// and says why; the designer hears the refusal.
TEST_F(ProjectDeployment, PathsOutOfTheTargetAreRefusedByTheTool) {
    const kivtest::TempDir outside;
    for (const std::wstring& bad :
         {std::wstring(L"../escaped.pxl"), std::wstring(L"demo/../../escaped.pxl"),
          kiv::toWString(outside.file("escaped.pxl"))}) {
        kiv::data::Record list;
        list.copyFrom(list_, true);
        kiv::data::Record& entry = list.get("deployFiles").push(std::string());
        entry.setValueByName("file", kiv::toWString(demo_ + "/画面/总览.pxl"));
        entry.setValueByName("path", bad);
        ASSERT_TRUE(handOver(list));
        auto tool = startTool(token_, {"-target", target_.file("into")});
        ASSERT_TRUE(tool->started());
        ASSERT_TRUE(
            serve([&] { return !reportStarting(L"发布被拒绝").empty() || tool->ended(); }, 60000))
            << kiv::toString(bad);
        EXPECT_NE(reportStarting(L"发布被拒绝"), L"") << toolLog();
        serve([&] { return tool->ended(); }, 30000);
        EXPECT_EQ(tool->exitCode(), 0);
        EXPECT_FALSE(fs::exists(target_.file("into/demo"))) << kiv::toString(bad);
        EXPECT_FALSE(fs::exists(target_.file("escaped.pxl")));
        EXPECT_FALSE(fs::exists(fs::path(target_.path()).parent_path() / "escaped.pxl"));
        EXPECT_TRUE(fs::is_empty(outside.path()));
        deploytest::call(designer_.get(), "clearReports");
    }
}

}  // namespace
