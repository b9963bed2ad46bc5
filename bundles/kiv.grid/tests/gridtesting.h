#pragma once
// What the view grid's tests share: the run tree's bundles and the test bundles on the
// resource path, a Qt application for fonts and painting, components made by id (released when
// a test ends, before the bundles are unloaded) and procedure calls by name.

#include <gtest/gtest.h>

#include <string>

#include "kiv/component/icomponent.h"
#include "kivtest/bundlecomponenttest.h"
#include "kivtest/bundletesting.h"
#include "kivtest/kpccall.h"

namespace gridtest {

class GridTest : public kivtest::BundleComponentTest {
protected:
    void prepareBundles() override {
        kivtest::testApplication();
        // The real kiv.grid before the MVC tests' double of that name.
        kivtest::useRunTreeBundles(kivtest::TestBundles::Last);
    }

    // A style of a table made for the test ("s" unless named otherwise).
    kiv::IComponent* makeStyle(std::string name = "s") {
        kiv::IComponent* table = make("kiv.grid.StyleTable");
        kiv::IComponent* style = nullptr;
        if (table != nullptr) kivtest::call(table, "createStyle", name, style);
        EXPECT_NE(style, nullptr);
        return style;
    }
};

}  // namespace gridtest
