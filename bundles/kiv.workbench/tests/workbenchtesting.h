#pragma once
// What the workbench's tests share: the bundle folders, a fixture with a fresh workbench, a test
// desktop plugged into it and a journal, doubles made by id, and the hand-pumped run-later queue.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv.workbench/workbenchimpl.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/runlaterhost.h"
#include "workbenchtest/doubles.h"

namespace workbenchtesting {

using workbenchtest::Journal;

// Makes the runtime find the run tree's bundles and the test bundle; once per process.
inline void useBundles() {
    static const bool added = [] {
        const std::string run = KIV_BUNDLE_ROOT;
        const std::string test = KIV_TEST_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(run.begin(), run.end()), L"bundles");
        kiv::appendResourcePath(std::wstring(test.begin(), test.end()), L"test bundles");
        return true;
    }();
    (void)added;
}

// The bundles unloaded around each test (which deletes the workbench singleton); the doubles
// made by id released before they go.
class WorkbenchTest : public ::testing::Test {
protected:
    void SetUp() override {
        useBundles();
        kiv::BundleManager::instance().unloadAll();
        workbench = dynamic_cast<kiv::workbench::WorkbenchImpl*>(
            kiv::createComponent(std::string("kiv.workbench.Workbench"), nullptr));
        ASSERT_NE(workbench, nullptr);
    }
    void TearDown() override {
        kiv_runlater_run();
        while (!made_.empty()) {
            kiv::IComponent* last = made_.back();
            made_.pop_back();
            last->release();
        }
        kiv::BundleManager::instance().unloadAll();
    }

    // A double made by id, released when the test ends.
    template <class Double>
    Double* make(const char* id, const std::string& name = std::string()) {
        kiv::IComponent* component = kiv::createComponent(std::string(id), nullptr);
        auto* typed = dynamic_cast<Double*>(component);
        EXPECT_NE(typed, nullptr) << id;
        if (component != nullptr) made_.push_back(component);
        if constexpr (std::is_base_of_v<workbenchtest::Scripted, Double>) {
            if (typed != nullptr) {
                typed->journal = &journal;
                typed->name = name;
            }
        }
        return typed;
    }
    // Releases a double before the test ends.
    void release(kiv::IComponent* component) {
        for (auto it = made_.begin(); it != made_.end(); ++it) {
            if (*it == component) {
                made_.erase(it);
                break;
            }
        }
        component->release();
    }

    workbenchtest::TestUi* plugDesktop() {
        auto* ui = make<workbenchtest::TestUi>("kiv.workbenchtest.Ui", "ui");
        EXPECT_TRUE(workbench->installUi(ui));
        return ui;
    }
    workbenchtest::TestApplication* plugApplication(const std::string& name) {
        auto* application =
            make<workbenchtest::TestApplication>("kiv.workbenchtest.Application", name);
        application->id = name;
        EXPECT_TRUE(workbench->installApplication(application));
        return application;
    }

    // The queue is pumped by hand (kiv_runlater_run); the host only lets items in.
    kivtest::RunLaterHost host;
    kiv::workbench::WorkbenchImpl* workbench = nullptr;
    Journal journal;

private:
    std::vector<kiv::IComponent*> made_;
};

}  // namespace workbenchtesting
