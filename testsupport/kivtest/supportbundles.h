#pragma once
// For the support service bundles' tests: the bundle folders (the run tree's bundles and the
// test bundle kiv.supportprobe), a fixture that unloads them around each test, and calls into
// the probe's components.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/config.h"
#include "kivtest/bundlecomponenttest.h"
#include "kivtest/kpccall.h"

namespace kivtest {

// Makes the runtime find the bundles; once per process.
inline void useSupportBundles() {
    static const bool added = [] {
        const std::string run = KIV_BUNDLE_ROOT;
        const std::string test = KIV_TEST_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(run.begin(), run.end()), L"support bundles");
        kiv::appendResourcePath(std::wstring(test.begin(), test.end()), L"support probe");
        return true;
    }();
    (void)added;
}

// What a probe component noted so far.
inline std::vector<std::wstring> journalOf(kiv::IComponent* probe) {
    std::vector<std::wstring> entries;
    if (probe != nullptr) call(probe, "journal", entries);
    return entries;
}

// Names the database file of kiv.database (in the data folder).
inline void useDatabaseFile(const std::string& name) {
    kiv::data::Record settings("kiv.database");
    settings.setValueByName("file", name);
    kiv::writeConfig("kiv.database", settings);
}

// Removes a database file with its journal files.
inline void removeDatabaseFiles(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((path + suffix).c_str());
}

// The bundles unloaded before and after each test; components made by id released when it
// ends, before the bundles go.
class SupportBundleTest : public BundleComponentTest {
protected:
    void prepareBundles() override { useSupportBundles(); }
};

}  // namespace kivtest
