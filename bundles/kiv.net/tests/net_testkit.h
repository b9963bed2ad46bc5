#pragma once
// For kiv.net's tests: the run tree's bundles found by the runtime, a fixture that unloads them
// around each test, and calls by name.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/kpccall.h"

namespace nettest {

inline void useNetBundle() {
    static const bool added = [] {
        const std::string run = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(run.begin(), run.end()), L"bundles");
        return true;
    }();
    (void)added;
}

using kivtest::call;

// Components made by id are released when the test ends, before the bundles go.
class NetBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        useNetBundle();
        kiv::BundleManager::instance().unloadAll();
    }
    void TearDown() override {
        while (!made_.empty()) {
            made_.back()->release();
            made_.pop_back();
        }
        kiv::BundleManager::instance().unloadAll();
    }

    kiv::IComponent* make(const char* id) {
        kiv::IComponent* component = kiv::createComponent(id, nullptr);
        EXPECT_NE(component, nullptr) << id;
        if (component != nullptr) made_.push_back(component);
        return component;
    }

private:
    std::vector<kiv::IComponent*> made_;
};

}  // namespace nettest
