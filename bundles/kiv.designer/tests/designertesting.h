#pragma once
// What the tests of kiv.designer share: the run tree's bundles and the test bundles on the
// resource path, the run tree's library modules, and the one Qt application of the test binary.

#include <QApplication>
#include <string>

#include "kivtest/bundletesting.h"

namespace designertest {

inline void useBundles() {
    kivtest::useRunTreeBundles(kivtest::TestBundles::Last);
}
inline void useRunTreeLibrary() {
    kivtest::useRunTreeLibrary();
}
inline QApplication& qtApplication() {
    return kivtest::testApplication();
}

}  // namespace designertest
