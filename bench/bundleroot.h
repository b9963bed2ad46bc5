#pragma once
// The build's bundle folder on the resource path, added once per process.

#include "kiv/base/textutils.h"
#include "kiv/resources/resourcepath.h"

namespace kivbench {

inline void addBundleRoot() {
    static const bool added = [] {
        kiv::appendResourcePath(kiv::toWString(KIV_BUNDLE_ROOT), L"bench bundles");
        return true;
    }();
    (void)added;
}

}  // namespace kivbench
