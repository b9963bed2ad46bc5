#pragma once
// A designer program run whole inside a test's child process, with a scenario on its GUI thread
// once its desktop runs. A program reads its runtime configuration and libraries beside itself
// (/proc/self/exe), so the test binary is linked into a folder shaped like the run tree (bin/
// with the run tree's runtime configuration made absolute, lib/ the run tree's) and started
// from there as a child that runs one test of its own: the scenario.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kiv/capi/kiv_c.h"
#include "kiv/component/component.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kivtest/childprocess.h"
#include "kivtest/tempdir.h"
#include "kivtest/testbinarychild.h"

namespace kivtest {

// The environment variable that makes a test binary's scenario test run: the child's part.
inline constexpr const char* kDesignerScenarioVariable = "KIV_TEST_DESIGNER_SCENARIO";

inline bool isDesignerScenarioChild() {
    return std::getenv(kDesignerScenarioVariable) != nullptr;
}

// bin/<program> (this test binary, or the test binary `binary` names, linked; copied when a
// link cannot be made), bin/runtime.cfg naming the run tree's bundles and library folders, lib/
// and share/ the run tree's.
class ProgramReplica {
public:
    ProgramReplica(const std::string& runFolder, const std::string& program,
                   const std::string& projectRoot, const std::string& binary = std::string()) {
        namespace fs = std::filesystem;
        const fs::path bin = fs::path(root_.path()) / "bin";
        fs::create_directories(bin);
        program_ = (bin / program).string();
        const fs::path self =
            binary.empty() ? fs::read_symlink("/proc/self/exe") : fs::path(binary);
        std::error_code failed;
        fs::create_hard_link(self, program_, failed);
        if (failed) fs::copy_file(self, program_, failed);
        for (const char* folder : {"lib", "share", "bundles"}) {
            fs::create_directory_symlink(fs::path(runFolder) / folder,
                                         fs::path(root_.path()) / folder, failed);
        }
        const std::string config = (bin / "runtime.cfg").string();
        std::ofstream(config) << "runtime{\n    bundles{ bundle{ path='" << runFolder
                              << "/bundles' info='bundles of the run tree' } }\n"
                              << "    aliases{ alias{ name='lib' path='" << runFolder
                              << "/share/kivlib' }\n             alias{ name='prj' path='"
                              << projectRoot << "' } }\n}\n";
        ::chmod(config.c_str(), 0600);
    }

    const std::string& programPath() const { return program_; }
    bool isValid() const { return std::filesystem::exists(program_); }

private:
    TempDir root_;
    std::string program_;
};

// Lets the GUI application and the runtime deliver what is queued for a while.
inline void serveEvents(int milliseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        kiv_runlater_run();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Serves events until `done` holds; false after 15 s.
template <typename Done>
bool serveUntil(Done done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        serveEvents(20);
    }
    return done();
}

namespace detail {

inline std::function<void()>& pendingScenario() {
    static std::function<void()> scenario;
    return scenario;
}

inline bool desktopRuns() {
    bool shown = false;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(top) != nullptr && top->isVisible()) shown = true;
    }
    if (!shown) return false;
    kiv::Component workbench(kiv_component_create("kiv.workbench.Workbench", nullptr));
    int count = 0;
    return kiv::callProcedure(workbench.component(), "getApplicationCount", count) ==
               kiv::RESULT_OK &&
           count > 0;
}

// Once the scenario ended nobody answers a dialog (a scenario that stopped half-way leaves a
// changed editor, whose save question the end asks): one still shown two seconds on is a
// failure, answered No (a message box) or rejected, so that the program still ends. A dialog
// the program closes itself (a progress shown while it ends) is left alone.
inline void answerDialogsAtEnd() {
    constexpr int kPollsUnanswered = 40;  // of 50 ms
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, [seen = QPointer<QWidget>(), polls = 0]() mutable {
        QWidget* shown = QApplication::activeModalWidget();
        if (shown == nullptr || shown != seen) {
            seen = shown;
            polls = 0;
            return;
        }
        if (++polls < kPollsUnanswered) return;
        seen = nullptr;
        polls = 0;
        auto* box = qobject_cast<QMessageBox*>(shown);
        ADD_FAILURE() << "a dialog asked after the scenario: " << shown->windowTitle().toStdString()
                      << (box != nullptr ? ": " + box->text().toStdString() : std::string());
        if (box != nullptr && box->button(QMessageBox::No) != nullptr) {
            box->button(QMessageBox::No)->click();
        } else if (auto* dialog = qobject_cast<QDialog*>(shown)) {
            dialog->reject();
        } else {
            shown->close();
        }
    });
    timer->start();
}

// Made in the GUI application's constructor: polls until the desktop runs, then runs the
// scenario and asks the workbench to end.
inline void startScenarioPoll() {
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        if (!desktopRuns()) return;
        timer->stop();
        timer->deleteLater();
        std::function<void()> scenario = std::move(pendingScenario());
        if (scenario) scenario();
        answerDialogsAtEnd();
        kiv::Component workbench(kiv_component_create("kiv.workbench.Workbench", nullptr));
        if (kiv::callProcedure(workbench.component(), "requestExit") != kiv::RESULT_OK) {
            ADD_FAILURE() << "the workbench refused to end after the scenario";
            QCoreApplication::exit(1);
        }
    });
    timer->start();
}

}  // namespace detail

// The child's part: the designer's whole program (`run`, its runDesigner) as started from
// `programPath`, the scenario once its desktop runs; answers the program's exit code.
inline int runDesignerScenario(int (*run)(int, char**), std::string programPath,
                               std::function<void()> scenario) {
    detail::pendingScenario() = std::move(scenario);
    qAddPreRoutine(&detail::startScenarioPoll);
    char* arguments[] = {programPath.data(), nullptr};
    return run(1, arguments);
}

// Opens a document in the workbench as its file commands do.
inline bool openInWorkbench(const std::wstring& type, const std::string& path) {
    kiv::Component workbench(kiv_component_create("kiv.workbench.Workbench", nullptr));
    std::wstring kind = type;
    std::wstring url = QString::fromStdString(path).toStdWString();
    kiv::data::Record parameters;
    return kiv::callProcedure(workbench.component(), "openDocument", kind, url, parameters) ==
           kiv::RESULT_OK;
}

// Closes the current editor without asking and lets its widgets go.
inline bool closeCurrentEditor() {
    kiv::Component workbench(kiv_component_create("kiv.workbench.Workbench", nullptr));
    bool ask = false;
    const bool closed = kiv::callProcedure(workbench.component(), "requestCloseCurrentEditor",
                                           ask) == kiv::RESULT_OK;
    serveEvents(300);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return closed;
}

// The parent's part: the replica started as a child that runs the one test `test` with the
// scenario variable and `variables` set, the user's data folder its own; its exit code, -1 when
// it did not end within four minutes (it is killed then).
inline int runScenarioChild(const ProgramReplica& replica, const std::string& dataFolder,
                            const std::string& test,
                            const std::vector<std::pair<std::string, std::string>>& variables) {
    std::vector<std::pair<std::string, std::string>> set = variables;
    set.emplace_back(kDesignerScenarioVariable, replica.programPath());
    ChildProcess child(replica.programPath(), dataFolder, freshTestRunArguments(test),
                       freshTestRunEnvironment(set));
    if (!child.started() || !child.endsWithin(std::chrono::minutes(4))) return -1;
    return child.exitCode();
}

// The child's program path, as the parent named it.
inline std::string scenarioProgramPath() {
    const char* path = std::getenv(kDesignerScenarioVariable);
    return path != nullptr ? path : std::string();
}

// The most recent widget of that Qt class name and object name (either empty: any) that is
// shown, or null.
inline QWidget* shownWidget(const char* className, const char* objectName) {
    QWidget* found = nullptr;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (!widget->isVisible()) continue;
        if (className != nullptr && std::string(widget->metaObject()->className()) != className)
            continue;
        if (objectName != nullptr && widget->objectName() != QString::fromUtf8(objectName))
            continue;
        found = widget;
    }
    return found;
}

// A shown widget of that class below the shown widget whose window title is `title` (a dock).
inline QWidget* shownWidgetBelowTitle(const QString& title, const char* className) {
    for (QWidget* widget : QApplication::allWidgets()) {
        if (!widget->isVisible() || widget->windowTitle() != title) continue;
        for (QWidget* child : widget->findChildren<QWidget*>()) {
            if (child->isVisible() && std::string(child->metaObject()->className()) == className)
                return child;
        }
    }
    return nullptr;
}

}  // namespace kivtest
