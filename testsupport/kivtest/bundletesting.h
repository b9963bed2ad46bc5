#pragma once
// What a bundle's tests need of the run tree: its bundle folder (and the test bundle folder when
// the binary has one) on the resource path, components released when their holder goes, and
// the one Qt application of the test binary.

#include <QApplication>
#include <memory>
#include <string>

#include "kiv/component/icomponent.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/tasks/guithread.h"

namespace kivtest {

// Where the test bundles stand on the resource path: first, so that a double bearing a real
// bundle's name stands in for it; or last, when a bundle's own tests must find the real one.
enum class TestBundles { First, Last };

// Once per process (the first call's order holds).
inline void useRunTreeBundles(TestBundles order = TestBundles::First) {
    static const bool added = [order] {
        const std::string run = KIV_BUNDLE_ROOT;
#ifdef KIV_TEST_BUNDLE_ROOT
        const std::string test = KIV_TEST_BUNDLE_ROOT;
        if (order == TestBundles::First) {
            kiv::appendResourcePath(std::wstring(test.begin(), test.end()), L"test bundles");
        }
#endif
        kiv::appendResourcePath(std::wstring(run.begin(), run.end()), L"bundles");
#ifdef KIV_TEST_BUNDLE_ROOT
        if (order == TestBundles::Last) {
            kiv::appendResourcePath(std::wstring(test.begin(), test.end()), L"test bundles");
        }
#endif
        return true;
    }();
    (void)added;
}

#ifdef KIV_SOURCE_DIR
// The run tree's library modules (in the source tree) as the alias "lib".
inline void useRunTreeLibrary() {
    const std::string folder =
        std::string(KIV_SOURCE_DIR) + "/bundles/launcher/runtree/share/kivlib";
    kiv::appendResourceAlias(L"lib", std::wstring(folder.begin(), folder.end()));
}
#endif

// A component released when the holder goes.
struct ComponentReleaser {
    void operator()(kiv::IComponent* component) const {
        if (component != nullptr) component->release();
    }
};
using OwnedComponent = std::unique_ptr<kiv::IComponent, ComponentReleaser>;

// Made on first use and kept for the process; the thread that makes it is the GUI thread.
inline QApplication& testApplication() {
    static int argc = 1;
    static char name[] = "kiv_bundle_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        auto* made = new QApplication(argc, argv);
        kiv::setGuiThread();
        return made;
    }();
    return *app;
}

}  // namespace kivtest
