#pragma once
// One Qt application for a whole test binary (offscreen under CTest), made on first use and
// never destroyed, so that widgets, fonts and painting work in every test.

#include <QApplication>

namespace kivtest {

inline QApplication& qtApplication() {
    static int argc = 1;
    static char name[] = "kiv_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace kivtest
