#pragma once
// What the tests of kiv.designer share: the run tree's bundles and the test bundles on the
// resource path, and the one Qt application of the test binary.

#include <QCoreApplication>
#include <string>

#include "kiv/resources/resourcepath.h"

namespace designertest {

inline void useBundles() {
    static const bool added = [] {
        const std::string run = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(run.begin(), run.end()), L"bundles");
        const std::string test = KIV_TEST_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(test.begin(), test.end()), L"test bundles");
        return true;
    }();
    (void)added;
}

inline QCoreApplication& qtApplication() {
    static int argc = 1;
    static char name[] = "kiv_designer_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    return *app;
}

}  // namespace designertest
