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
#include "kivtest/bundletesting.h"

namespace jasktest {

inline void useBundles() {
    kivtest::useRunTreeBundles();
}

// A path as wide text, through the runtime's UTF-8 conversion (the test's C locale has none).
inline std::wstring wide(const std::filesystem::path& path) {
    return kiv::toWString(path.string());
}

inline std::wstring runTreeShare() {
    const std::string folder = std::string(KIV_SOURCE_DIR) + "/bundles/launcher/runtree";
    return std::wstring(folder.begin(), folder.end());
}

using Owned = kivtest::OwnedComponent;

inline QApplication& qtApplication() {
    return kivtest::testApplication();
}

}  // namespace jasktest
