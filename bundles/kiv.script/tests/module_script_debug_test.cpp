// The script page against a real module runner, offscreen and on loopback: a breakpoint set by
// a click in the design widget's script margin stops the runner's script there, the editor
// marks the stop and brings its line and page forward, and continue runs the module to its end.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "kiv.gui/widget/nativewidget.h"
#include "kiv.script/qsciheaders.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/module/modulefile.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/rmi/rmi.h"
#include "kiv/tasks/task.h"
#include "kivtest/childprocess.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"

namespace modulescriptdebugtest {

using kiv::callProcedure;
using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;

const std::string kRun = KIV_RUN_DIR;
const std::string kFixtures = std::string(KIV_SOURCE_DIR) + "/bundles/kiv.script/tests/fixtures";
// The same name serves three times: the runner is started with it, the editor gets it as its
// document URL, and stoppedLine expects it back from the debugger. A breakpoint only meets the
// running script when these agree.
const std::wstring kModule = L":lib/stepped.jm";
constexpr int kSecondLine = 3;  // local second = first * 3

class ModuleScriptDebugTest : public ::testing::Test {
protected:
    // The application comes first, then the run-later host, task management and RMI, and the
    // debugger last, since startRunner asks it for the access a child process needs.
    void SetUp() override {
        // The static initializer runs once per process, so further tests of this fixture do not
        // append the bundle folder to the resource path again.
        static const bool added = [] {
            const std::string bundles = KIV_BUNDLE_ROOT;
            kiv::appendResourcePath(std::wstring(bundles.begin(), bundles.end()), L"bundles");
            return true;
        }();
        (void)added;
        app_ = kiv::createComponent(std::string("kiv.gui.Application"), nullptr);
        ASSERT_NE(app_, nullptr);
        host_ = std::make_unique<kivtest::RunLaterHost>();
        kiv::startTaskManage();
        kiv::rmi::RMI::instance().start();
        debugger_ = kiv::createComponent("kiv.debug.Debugger", nullptr);
        ASSERT_NE(debugger_, nullptr);
    }
    void TearDown() override {
        // The child process goes before the design widget and the debugger, so neither is released
        // while the runner is still held.
        runner_.reset();
        if (design_ != nullptr) design_->release();
        // The pages' Qt widgets go while the application still runs.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (debugger_ != nullptr) {
            callProcedure(debugger_, "continueRun");
            // The condition is never true, so this is a plain wait of about 50 ms in which queued
            // calls and Qt events still run before the debugger is released.
            serve([] { return false; }, 50);
            debugger_->release();
        }
        kiv::stopTaskManage();
        kiv::startTaskManage();
        host_.reset();
        if (app_ != nullptr) app_->release();
        kiv::BundleManager::instance().unloadAll();
    }

    // Waits by polling while it keeps this thread's run-later queue and Qt events moving; a plain
    // sleep would leave both standing still. The condition is tested before the deadline, so one
    // that already holds returns true at once; false means the time ran out.
    bool serve(const std::function<bool()>& done, int milliseconds = 30000) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            kiv_runlater_run();
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // The debugger issues token, host and port, and the runner gets them through its environment.
    // They are set just before the child starts and removed right after, so this process does not
    // keep them.
    void startRunner() {
        std::string token;
        std::string host;
        int port = 0;
        ASSERT_EQ(callProcedure(debugger_, "issueRunnerAccess", token, host, port), RESULT_OK);
        ::setenv("KIV_DEBUG_TOKEN", token.c_str(), 1);
        ::setenv("KIV_DEBUG_HOST", host.c_str(), 1);
        ::setenv("KIV_DEBUG_PORT", std::to_string(port).c_str(), 1);
        runner_ = std::make_unique<kivtest::ChildProcess>(
            kRun + "/bin/runner", data_.path(),
            std::vector<std::string>{
                ":lib/stepped.jm", "-debug",
                "lib=" + kFixtures + ";atelix=" + kRun + "/share/kivlib/atelix;",
                "lib=" + kRun + "/share/pxllib;sys=" + kRun + "/share/pxlsys"});
        ::unsetenv("KIV_DEBUG_TOKEN");
        ::unsetenv("KIV_DEBUG_HOST");
        ::unsetenv("KIV_DEBUG_PORT");
        ASSERT_TRUE(runner_->started());
    }

    // Gives the one-based line of the current stop, or 0 when the debugger reports none, which is
    // why callers can test for != 0. A stop in another file is recorded as a failure, but its line
    // is still returned.
    int stoppedLine() {
        std::wstring file;
        int line = 0;
        if (callProcedure(debugger_, "stopLocation", file, line) != RESULT_OK) return 0;
        EXPECT_EQ(file, kModule);
        return line;
    }
    std::string runLog() { return kivtest::readWholeFile(data_.file("runner/runner.log")); }

    IComponent* app_ = nullptr;
    std::unique_ptr<kivtest::RunLaterHost> host_;
    IComponent* debugger_ = nullptr;
    IComponent* design_ = nullptr;
    // Holds the runner's files, among them the log that failing assertions print. It is declared
    // before runner_, so it is destroyed after it.
    kivtest::TempDir data_;
    std::unique_ptr<kivtest::ChildProcess> runner_;
};

TEST_F(ModuleScriptDebugTest, AMarginBreakpointStopsTheRunnerOnItsLine) {
    design_ = kiv::createComponent(std::string("kiv.gui.DesignWidget"), nullptr);
    ASSERT_NE(design_, nullptr);
    auto* tabs = qobject_cast<QTabWidget*>(kiv::gui::nativeWidget(design_));
    ASSERT_NE(tabs, nullptr);
    tabs->resize(800, 600);
    tabs->show();
    kiv::data::Record module("stepped");
    ASSERT_TRUE(kiv::loadModuleFile(
        std::wstring(kFixtures.begin(), kFixtures.end()) + L"/stepped.jm", module));
    ASSERT_EQ(callProcedure(design_, "load", module), RESULT_OK);
    IComponent* editor = design_->getPlug("scriptEditor");
    ASSERT_NE(editor, nullptr);
    std::wstring url = kModule;
    ASSERT_EQ(callProcedure(editor, "setDocUrl", url), RESULT_OK);
    auto* edit = qobject_cast<QsciScintilla*>(kiv::gui::nativeWidget(editor));
    ASSERT_NE(edit, nullptr);
    // The script page has to be in front and laid out before the click, because margin widths and
    // line height are turned into pixel positions below.
    tabs->setCurrentIndex(2);
    QApplication::processEvents();

    // The user's click beside the line, in the breakpoint margin.
    const int row = kSecondLine - 1;
    const int height = edit->textHeight(row);
    QTest::mouseClick(
        edit->viewport(), Qt::LeftButton, Qt::NoModifier,
        QPoint(edit->marginWidth(0) + edit->marginWidth(1) / 2, row * height + height / 2));
    // Leaves the script page, so that finding page 2 in front later shows that the stop brought it
    // there.
    tabs->setCurrentIndex(0);

    startRunner();
    // Also ends when the runner exits, so a script that never stops fails here quickly, with its
    // log, and not after the full 30 seconds.
    ASSERT_TRUE(serve([&] { return stoppedLine() != 0 || runner_->ended(); })) << runLog();
    ASSERT_EQ(stoppedLine(), kSecondLine) << runLog();
    // The editor shows the stop: its mark, the caret on the line and the script page in front.
    EXPECT_NE(edit->markersAtLine(row) & (1u << 2), 0u);
    int line = 0;
    int index = 0;
    edit->getCursorPosition(&line, &index);
    EXPECT_EQ(line, row);
    EXPECT_EQ(tabs->currentIndex(), 2);

    ASSERT_EQ(callProcedure(debugger_, "continueRun"), RESULT_OK);
    ASSERT_TRUE(serve([&] { return runner_->ended(); })) << runLog();
    EXPECT_EQ(runner_->exitCode(), 0) << runLog();
    EXPECT_EQ(edit->markersAtLine(row) & (1u << 2), 0u) << "the stop mark goes with the stop";
}

}  // namespace modulescriptdebugtest
