#pragma once
// A fixture for tests of components made by id from bundles: every bundle is unloaded before
// and after each test, and the components made by make are released when it ends, before the
// bundles go. A derived fixture makes its bundle folders known in prepareBundles.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"

namespace kivtest {

class BundleComponentTest : public ::testing::Test {
protected:
    virtual void prepareBundles() {}

    void SetUp() override {
        prepareBundles();
        kiv::BundleManager::instance().unloadAll();
    }
    void TearDown() override {
        while (!made_.empty()) release(made_.back());
        kiv::BundleManager::instance().unloadAll();
    }

    kiv::IComponent* make(const char* id, kiv::IComponent* parent = nullptr) {
        kiv::IComponent* component = kiv::createComponent(id, parent);
        EXPECT_NE(component, nullptr) << id;
        if (component != nullptr) made_.push_back(component);
        return component;
    }
    // Releases a component made by make before the test ends.
    void release(kiv::IComponent* component) {
        made_.erase(std::find(made_.begin(), made_.end(), component));
        component->release();
    }

private:
    std::vector<kiv::IComponent*> made_;
};

}  // namespace kivtest
