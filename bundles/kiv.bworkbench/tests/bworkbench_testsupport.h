#pragma once
// The fixture of the tests that show windows: the bundles found and unloaded around each test,
// the user settings in a temporary $XDG_CONFIG_HOME, and the GUI bundle's application.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kiv/component/componentinfo.h"
#include "kivtest/supportbundles.h"
#include "kivtest/tempdir.h"

namespace bworkbenchtesting {

class GuiBundleTest : public kivtest::SupportBundleTest {
protected:
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
        SupportBundleTest::SetUp();
        ASSERT_NE(kiv::createComponent(std::string("kiv.gui.Application"), nullptr), nullptr);
    }
    void TearDown() override {
        SupportBundleTest::TearDown();
        unsetenv("XDG_CONFIG_HOME");
    }

    kivtest::TempDir dir;
};

}  // namespace bworkbenchtesting
