#pragma once
// What the tests of kiv.pxl share: the run tree's bundles (and the test bundles) on the
// resource path, the run tree's library modules, components held until the test ends, and the
// one Qt application of the test binary.

#include <QApplication>
#include <memory>
#include <string>

#include "kiv/component/icomponent.h"

#include "kiv/resources/resourcepath.h"

namespace pxltest {

inline void useBundles() {
    static const bool added = [] {
        // The test bundles first: the option manager's double bears the project tool's name.
#ifdef KIV_TEST_BUNDLE_ROOT
        const std::string test = KIV_TEST_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(test.begin(), test.end()), L"test bundles");
#endif
        const std::string run = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(run.begin(), run.end()), L"bundles");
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

// A component released when the holder goes.
struct Releaser {
    void operator()(kiv::IComponent* component) const {
        if (component != nullptr) component->release();
    }
};
using Owned = std::unique_ptr<kiv::IComponent, Releaser>;

// Made on first use and kept for the process.
inline QApplication& qtApplication() {
    static int argc = 1;
    static char name[] = "kiv_pxl_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace pxltest
