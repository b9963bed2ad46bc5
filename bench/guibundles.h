#pragma once
// The widget benchmarks' bundles: kiv.gui and its test widgets, found in the build's bundle
// folders.

#include <string>

#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/resources/resourcepath.h"

namespace kivbench {

inline void loadGuiBundles() {
    kiv::appendResourcePath(kiv::toWString(KIV_TEST_BUNDLE_ROOT), L"bench bundles");
    kiv::appendResourcePath(kiv::toWString(KIV_BUNDLE_ROOT), L"bench bundles");
    kiv_bundle_get("kiv.guitest");
    kiv_bundle_get("kiv.gui");
}

// The bundles loaded and the application made, once; false when either failed.
inline bool guiReady() {
    static const bool ok = [] {
        loadGuiBundles();
        return kiv::createComponent(std::string("kiv.gui.Application"), nullptr) != nullptr;
    }();
    return ok;
}

}  // namespace kivbench
