// The screen runner on a copy of the example whose dictionary the kernel refuses: the user is
// told before the still screen shows; the example as it is shows its screen without a word.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/tempdir.h"
#include "ksui_runner/screenrunner.h"
#include "runnertesting.h"

// The runtime's headers name members signals and slots: Qt's headers come after them.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

namespace fs = std::filesystem;

// The example below `root`, its temperature's high limit without its fault number when
// `broken` (a limit and its number come in pairs).
void copyExample(const std::string& root, bool broken) {
    const fs::path project = fs::path(root) / "demo";
    fs::copy(fs::path(KIV_SOURCE_DIR) / "examples/demo", project, fs::copy_options::recursive);
    if (!broken) return;
    const fs::path file = project / "数据模型/Dictionary.rec";
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::string pair = "'高报警故障编号'=11 ";
    const std::size_t at = text.find(pair);
    ASSERT_NE(at, std::string::npos);
    text.erase(at, pair.size());
    std::ofstream(file, std::ios::trunc) << text;
}

// Runs the example's alarm screen from `root`; the message boxes shown before and while it
// runs are answered and their texts kept, the screen is closed once it shows ("screen" last).
std::vector<QString> runTelling(const std::string& root) {
    const std::string run = KIV_RUN_DIR;
    kiv::appendResourcePath(kiv::toWString(run + "/bundles"), L"bundles");
    std::vector<std::string> arguments = {"ksui_runner",
                                          "-kivlib",
                                          run + "/share/kivlib",
                                          "-pxllib",
                                          run + "/share/pxllib",
                                          "-pxlsys",
                                          run + "/share/pxlsys",
                                          "-t",
                                          "qel",
                                          "-a",
                                          "1",
                                          "-r",
                                          root,
                                          "-p",
                                          "demo",
                                          "-f",
                                          "画面/报警.pxl"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    std::vector<QString> told;
    kiv::runner::ScreenRunner runner;
    runnertest::FinishesTheRun finish{runner};
    if (!runner.start(static_cast<int>(arguments.size()), argv.data())) return {"not started"};
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(shown)) {
            told.push_back(box->windowTitle() + " " + box->text());
            box->done(0);
        } else if (shown != nullptr && runner.module() != nullptr) {
            told.push_back("screen");
            shown->close();
        }
    });
    answer.start();
    runner.showScreen();
    answer.stop();
    return told;
}

TEST(RunnerDictionary, ADictionaryTheKernelRefusesIsToldToTheUser) {
    kivtest::TempDir folder;
    const runnertest::ScopedEnv data("KIV_DATA_DIR", folder.path());
    kivtest::TempDir root;
    copyExample(root.path(), true);
    const std::vector<QString> expected = {
        QString::fromUtf8("错误 工程的数据词典未能加载，画面上的变量不会刷新。原因见运行日志 "
                          "ksui_runner.log。"),
        "screen"};
    EXPECT_EQ(runTelling(root.path()), expected);
}

TEST(RunnerDictionary, TheExampleAsItIsRunsWithoutAWord) {
    kivtest::TempDir folder;
    const runnertest::ScopedEnv data("KIV_DATA_DIR", folder.path());
    kivtest::TempDir root;
    copyExample(root.path(), false);
    const std::vector<QString> expected = {"screen"};
    EXPECT_EQ(runTelling(root.path()), expected);
}

}  // namespace
