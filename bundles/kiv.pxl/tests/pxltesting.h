#pragma once
// What the tests of kiv.pxl share: the run tree's bundles (and the test bundles) on the
// resource path, the run tree's library modules, components held until the test ends, and the
// one Qt application of the test binary.

#include <QApplication>
#include <memory>
#include <string>

#include "kiv/component/icomponent.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/bundletesting.h"

namespace pxltest {

inline void useBundles() {
    kivtest::useRunTreeBundles();
}

// The run tree's library modules (in the source tree) as the alias "lib".
inline void useRunTreeLibrary() {
    kivtest::useRunTreeLibrary();
}

using Releaser = kivtest::ComponentReleaser;
using Owned = kivtest::OwnedComponent;

inline QApplication& qtApplication() {
    return kivtest::testApplication();
}

}  // namespace pxltest
