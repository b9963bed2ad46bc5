// Debugging a module from the solution explorer's menu in the assembled desktop, offscreen: the
// menu's 调试J+模块 reaches the application's debug launch through the script bundle's
// notification, which is known before that bundle starts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "designerroadtesting.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kivtest/dialoganswer.h"
#include "kivtest/menuanswer.h"

namespace {

using kiv::callProcedure;
using kiv::RESULT_OK;

class DebugRoadTest : public designertest::RoadTest {
protected:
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
    // A solution with the application project "app" and its module main.jm, made through the
    // explorer's menus.
    void makeModule() {
        ASSERT_NE(startDesktop(), nullptr);
        ASSERT_EQ(newSolution(L"demo"), RESULT_OK);
        turn();
        ASSERT_NE(recordView(), nullptr);
        {
            kivtest::DialogAnswer answer({"app"}, "确定");
            choose(rowOf(L"demo"), L"新建J+工程");
        }
        {
            kivtest::DialogAnswer answer({"main"}, "确定");
            choose(rowOf(L"app"), L"创建J+模块");
        }
        ASSERT_FALSE(rowOf(L"main.jm").empty());
        ASSERT_EQ(hub->closeAllEditors(false), RESULT_OK);
        turn();
    }
};

TEST_F(DebugRoadTest, TheModulesMenuReachesTheDebugLaunchWhichSaysWhyItCannotStart) {
    makeModule();
    // The bundle's launch looks in the program folder of this test binary, which holds no
    // runner: its message box is the answer the menu gives.
    QStringList boxes;
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [&boxes] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        boxes << box->windowTitle() + ":" + box->text();
        box->accept();
    });
    answer.start();
    choose(rowOf(L"main.jm"), L"调试J+模块");
    serve([&boxes] { return !boxes.isEmpty(); }, 5000);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("调试:未能找到runner")});
}

}  // namespace
