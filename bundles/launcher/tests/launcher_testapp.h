#pragma once
// The one Qt application of the launcher's tests, made on first use.

#include <QApplication>

namespace launchertest {

inline QApplication& application() {
    static int argc = 1;
    static char name[] = "kiv_launcher_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace launchertest
