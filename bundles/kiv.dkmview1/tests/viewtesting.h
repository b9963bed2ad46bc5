#pragma once
// What the tests of kiv.dkmview1 share: the run tree's bundles on the resource path, a Qt
// application for the widgets, and components made by id that are released when a test ends.

#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/resources/resourcepath.h"

namespace viewtest {

inline void useBundles() {
    static const bool added = [] {
        const std::string run = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(run.begin(), run.end()), L"bundles");
        const std::string test = KIV_TEST_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(test.begin(), test.end()), L"test bundles");
        return true;
    }();
    (void)added;
}

inline QApplication& application() {
    static int argc = 1;
    static char name[] = "kiv_dkmview1_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

class ViewBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        application();
        useBundles();
    }
    void TearDown() override { releaseAll(); }

    // Releases the components made so far, newest first, and lets Qt delete what they let go.
    void releaseAll() {
        while (!made_.empty()) {
            made_.back()->release();
            made_.pop_back();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    kiv::IComponent* make(const char* id) {
        kiv::IComponent* component = kiv::createComponent(std::string(id), nullptr);
        EXPECT_NE(component, nullptr) << id;
        if (component != nullptr) made_.push_back(component);
        return component;
    }

    // The last component made was released by the test itself.
    void forgetLast() { made_.pop_back(); }

private:
    std::vector<kiv::IComponent*> made_;
};

}  // namespace viewtest
