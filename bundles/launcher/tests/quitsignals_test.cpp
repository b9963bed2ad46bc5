/*
 * Checks that SIGTERM and SIGINT, once the handlers are installed, end Qt's event loops with
 * status 0 and stop a running TCP server. Each signal is raised from a zero timer, so it arrives
 * while a loop is running. The tests share one QApplication and the process's signal handlers.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/quitrequest.h"
#include "kivtest/kpccall.h"
#include "launcher/platform/quitsignals.h"
#include "launcher_testapp.h"

namespace {

using launchertest::application;

TEST(QuitSignals, NeedAQtApplication) {
    // The shared application is never destroyed, so this check runs only if no earlier test has
    // made it.
    if (QCoreApplication::instance() == nullptr) {
        EXPECT_FALSE(kiv::launcher::platform::installQuitSignals());
    }
}

TEST(QuitSignals, SigtermEndsEveryRunningEventLoopNormally) {
    QApplication& app = application();
    ASSERT_TRUE(kiv::launcher::platform::installQuitSignals());
    ASSERT_TRUE(kiv::launcher::platform::installQuitSignals());  // once is enough
    bool innerEnded = false;
    QTimer::singleShot(0, &app, [&] {
        QEventLoop inner;  // as a modal dialog runs its own loop
        QTimer::singleShot(0, &inner, [] { ::raise(SIGTERM); });
        inner.exec();
        innerEnded = true;
    });
    // One signal has to end both loops: the inner one returns first and sets the flag, then this
    // one returns 0.
    EXPECT_EQ(app.exec(), 0);
    EXPECT_TRUE(innerEnded);
    // Held for the process, so that code after the dialog can tell.
    EXPECT_TRUE(kiv::isQuitRequested());

    // A second signal works the same.
    QTimer::singleShot(0, &app, [] { ::raise(SIGINT); });
    EXPECT_EQ(app.exec(), 0);
}

TEST(QuitSignals, ASignalStopsTheNetworkServersOfTheProcess) {
    kiv::appendResourcePath(kiv::toWString(std::string(KIV_RUN_DIR) + "/bundles"), L"bundles");
    kiv::IComponent* server = kiv::createComponent(std::string("kiv.net.TCPServer"), nullptr);
    ASSERT_NE(server, nullptr);
    kiv::data::Record port;
    // Port 0 lets the system pick a free port, so the test cannot clash with a port in use.
    port.setValueByName("_port", static_cast<unsigned short>(0));
    server->setProperty("Port", port, kiv::Order());
    ASSERT_EQ(kivtest::call(server, "start"), kiv::RESULT_OK);

    QApplication& app = application();
    ASSERT_TRUE(kiv::launcher::platform::installQuitSignals());
    QTimer::singleShot(0, &app, [] { ::raise(SIGTERM); });
    EXPECT_EQ(app.exec(), 0);
    // RESULT_NONE means there was nothing left to stop, so the signal had already stopped the
    // server.
    EXPECT_EQ(kivtest::call(server, "stop"), kiv::RESULT_NONE) << "still running";
    server->release();
}

}  // namespace
