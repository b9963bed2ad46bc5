#pragma once
// What the tests of kiv.designer share: the run tree's bundles and the test bundles on the
// resource path, the run tree's library modules, and the one Qt application of the test binary.

#include <QApplication>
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

// The run tree's library modules (in the source tree) as the alias "lib".
inline void useRunTreeLibrary() {
    const std::string folder =
        std::string(KIV_SOURCE_DIR) + "/bundles/launcher/runtree/share/kivlib";
    kiv::appendResourceAlias(L"lib", std::wstring(folder.begin(), folder.end()));
}

// Made on first use and kept for the process.
inline QApplication& qtApplication() {
    static int argc = 1;
    static char name[] = "kiv_designer_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace designertest
