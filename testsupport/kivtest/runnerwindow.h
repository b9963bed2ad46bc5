#pragma once
// What the module runner's window shows, read by running the runner's whole sequence inside a
// child of a test binary that links it (the runner's own tests): the binary is linked into a
// folder shaped like the run tree, as the runner reads its configuration beside itself, and
// started as a child that runs one test of its own, the run with a poll on its GUI thread. Once
// a window shows labels, the poll writes their texts, one a line, into a file and closes the
// window, which ends the run.

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "kivtest/childprocess.h"
#include "kivtest/designerscenario.h"

namespace kivtest {

// The runner's arguments, one a line, and the file for the labels' texts.
inline constexpr const char* kRunnerArgumentsVariable = "KIV_TEST_RUNNER_ARGUMENTS";
inline constexpr const char* kRunnerLabelsVariable = "KIV_TEST_RUNNER_LABELS";

namespace runnerwindow {

// Made in the GUI application's constructor.
inline void startLabelPoll() {
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible()) continue;
            QString texts;
            for (QLabel* label : top->findChildren<QLabel*>()) {
                if (label->isVisible() && !label->text().isEmpty()) texts += label->text() + "\n";
            }
            if (texts.isEmpty()) continue;
            timer->stop();
            QFile out(QString::fromLocal8Bit(std::getenv(kRunnerLabelsVariable)));
            if (out.open(QIODevice::WriteOnly)) out.write(texts.toUtf8());
            out.close();
            top->close();
            return;
        }
    });
    timer->start();
}

}  // namespace runnerwindow

// The child's part: the runner's run (`run`, its runModuleRunner) with the arguments the
// parent gave and the poll; its exit code.
inline int runRunnerWithLabelPoll(int (*run)(int, char**)) {
    std::vector<std::string> arguments{scenarioProgramPath()};
    const char* given = std::getenv(kRunnerArgumentsVariable);
    std::istringstream lines(given != nullptr ? given : "");
    for (std::string line; std::getline(lines, line);) arguments.push_back(line);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    qAddPreRoutine(&runnerwindow::startLabelPoll);
    return run(static_cast<int>(arguments.size()), argv.data());
}

// The parent's part: runs `test` of the test binary `binary` (one that links the runner) as
// the runner with those arguments; the texts of the labels its window showed, one a line, or a
// note of how the run ended.
inline std::string labelsShownByRunner(const std::string& binary, const std::string& runFolder,
                                       const std::string& dataFolder, const std::string& test,
                                       const std::vector<std::string>& arguments) {
    std::filesystem::create_directories(dataFolder);
    ProgramReplica replica(runFolder, "runner", dataFolder, binary);
    if (!replica.isValid()) return "(no runner replica of " + binary + ")";
    std::string joined;
    for (const std::string& argument : arguments) joined += argument + "\n";
    const std::string labels = dataFolder + "/runner-labels.txt";
    const int code =
        runScenarioChild(replica, dataFolder, test,
                         {{kRunnerArgumentsVariable, joined}, {kRunnerLabelsVariable, labels}});
    if (code != 0) return "(the runner ended with " + std::to_string(code) + ")";
    return readWholeFile(labels);
}

}  // namespace kivtest
