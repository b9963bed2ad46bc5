#pragma once
// The QApplication of a benchmark program: made on first use and kept for the whole process,
// so it never goes after the bundles whose widgets it holds; the offscreen platform unless
// QT_QPA_PLATFORM names another.

#include <QApplication>

namespace kivbench {

inline QApplication& application() {
    static int argc = 1;
    static char name[] = "kiv_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* made = new QApplication(argc, argv);
    return *made;
}

}  // namespace kivbench
