#pragma once
// What the tests of kiv.jask share: the run tree's bundles on the resource path, the run tree's
// folder, paths as wide text, components released when the test ends and the Qt application.

#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>

#include "kiv/base/textutils.h"
#include "kiv/component/icomponent.h"
#include "kiv/resources/resourcepath.h"

namespace jasktest {

inline void useBundles() {
    static const bool added = [] {
        const std::string run = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(run.begin(), run.end()), L"bundles");
        return true;
    }();
    (void)added;
}

// A path as wide text, through the runtime's UTF-8 conversion (the test's C locale has none).
inline std::wstring wide(const std::filesystem::path& path) {
    return kiv::toWString(path.string());
}

inline std::wstring runTreeShare() {
    const std::string folder = std::string(KIV_SOURCE_DIR) + "/bundles/launcher/runtree";
    return std::wstring(folder.begin(), folder.end());
}

struct Releaser {
    void operator()(kiv::IComponent* component) const {
        if (component != nullptr) component->release();
    }
};
using Owned = std::unique_ptr<kiv::IComponent, Releaser>;

// Made on first use and kept for the process: the GUI bundle's widgets need it.
inline QApplication& qtApplication() {
    static int argc = 1;
    static char name[] = "kiv_jask_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace jasktest
