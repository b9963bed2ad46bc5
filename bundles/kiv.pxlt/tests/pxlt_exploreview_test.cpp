// The explorer dock view: its module, the two plugs it relays into the module in either order,
// the module's button and tool box frame sized with the view, the module's UI definition and
// its dock properties.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "applicationtesting.h"
#include "kiv.gui/widget/nativewidget.h"
#include "kiv.pxlt/docks/exploreviewimpl.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kivtest/kpccall.h"
#include "pxlttesting.h"

namespace {

using kiv::IComponent;

// Fixture with an explorer view, a browser and an application, none of them connected yet. Each
// test installs the plugs it needs, because the order of installation is part of what is tested.
class ExploreViewTest : public pxlttest::PxltComponentTest {
protected:
    void SetUp() override {
        PxltComponentTest::SetUp();
        // The application object has to exist before the view is made, since the view's module
        // brings Qt widgets with it.
        pxlttest::qtApplication();
        kivtest::useRunTreeLibrary();
        pxlttest::saveLibraryFolders(make("kiv.pxlt.PxlUtil"));
        view = make("kiv.pxlt.ExploreView");
        ASSERT_NE(view, nullptr);
        // The interface does not give access to the module, so the tests go through the
        // implementation class to see what the view passes on to it.
        explorer = dynamic_cast<kiv::pxlt::ExploreViewImpl*>(view);
        ASSERT_NE(explorer, nullptr);
        ASSERT_NE(explorer->module(), nullptr);
        browser = make("kiv.pxlt.PXLFolder");
        application = pxlttest::makeQuietApplication();
        ASSERT_NE(application, nullptr);
        // From here the owning member releases the application, and the plain pointer only refers
        // to the same object.
        ownedApplication.reset(application);
    }

    // Looks into the module's slot and not the view's, so a result shows that the view really
    // relayed the plug. Returns the first plug, or null for an empty slot.
    IComponent* modulePlug(const char* slot) {
        std::vector<IComponent*> plugs;
        explorer->module()->getPlugs(slot, plugs);
        return plugs.empty() ? nullptr : plugs.front();
    }

    IComponent* view = nullptr;
    kiv::pxlt::ExploreViewImpl* explorer = nullptr;
    IComponent* browser = nullptr;
    IComponent* application = nullptr;
    kivtest::OwnedComponent ownedApplication;
};

TEST_F(ExploreViewTest, RelaysBothPlugsInEitherOrder) {
    // Both rounds use the same objects, so the second one also shows that uninstalling leaves the
    // view ready to be connected again.
    for (bool browserFirst : {true, false}) {
        SCOPED_TRACE(browserFirst ? "browser first" : "application first");
        if (browserFirst) {
            ASSERT_TRUE(view->installPlugToSlot("PXLFolder", browser));
            // The first plug reaches the module at once and does not wait for the second, while
            // isConnected stays at RESULT_NONE until both are there.
            EXPECT_EQ(modulePlug("PXLFolder"), browser);
            EXPECT_EQ(kivtest::call(view, "isConnected"), kiv::RESULT_NONE);
            ASSERT_TRUE(view->installPlugToSlot("Application", application));
        } else {
            ASSERT_TRUE(view->installPlugToSlot("Application", application));
            EXPECT_EQ(modulePlug("Application"), application);
            EXPECT_EQ(kivtest::call(view, "isConnected"), kiv::RESULT_NONE);
            ASSERT_TRUE(view->installPlugToSlot("PXLFolder", browser));
        }
        EXPECT_EQ(modulePlug("PXLFolder"), browser);
        EXPECT_EQ(modulePlug("Application"), application);
        EXPECT_EQ(kivtest::call(view, "isConnected"), kiv::RESULT_OK);
        // The view has to take the plugs back out of the module as well, or the module would keep
        // pointers to components it no longer has a claim on.
        view->uninstallPlugFromSlot("PXLFolder", browser);
        view->uninstallPlugFromSlot("Application", application);
        EXPECT_EQ(modulePlug("PXLFolder"), nullptr);
        EXPECT_EQ(modulePlug("Application"), nullptr);
        EXPECT_EQ(kivtest::call(view, "isConnected"), kiv::RESULT_NONE);
    }
}

// The module hands its button and frame to the browser it is given, and takes them back.
TEST_F(ExploreViewTest, TheModulePlugsItsButtonAndFrameIntoTheBrowser) {
    // Reads the browser's own slots, because here the plugs travel the other way: the module fills
    // slots of the component plugged into the view.
    auto browserPlug = [this](const char* slot) {
        std::vector<IComponent*> plugs;
        browser->getPlugs(slot, plugs);
        return plugs.empty() ? nullptr : plugs.front();
    };
    ASSERT_TRUE(view->installPlugToSlot("PXLFolder", browser));
    IComponent* button = browserPlug("MenuButton");
    IComponent* frame = browserPlug("ToolBoxContainer");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(button, frame);
    // The browser's tool box sits in the frame's own box layout.
    IComponent* layout = nullptr;
    ASSERT_EQ(kivtest::call(frame, "layout", layout), kiv::RESULT_OK);
    EXPECT_NE(layout, nullptr);
    // Uninstalling the browser must empty both of its slots too. Otherwise it would keep a button
    // and a frame that belong to this view's module.
    view->uninstallPlugFromSlot("PXLFolder", browser);
    EXPECT_EQ(browserPlug("MenuButton"), nullptr);
    EXPECT_EQ(browserPlug("ToolBoxContainer"), nullptr);
}

// The library button and the tool box frame follow the size of the view's scene, as a dock
// or window gives it: the button keeps its height, the frame takes the rest.
TEST_F(ExploreViewTest, TheButtonAndTheToolBoxFrameFollowTheScenesSize) {
    // The scene is the widget a dock or window resizes. The button and the frame are placed inside
    // it, so the test resizes the scene and never the two widgets themselves.
    QWidget* scene = kiv::gui::nativeWidget(explorer->module()->getPlug("scene"));
    ASSERT_NE(scene, nullptr);
    // The button and the frame are reached through the browser's slots, which are filled only
    // while it is installed in the view.
    ASSERT_TRUE(view->installPlugToSlot("PXLFolder", browser));
    auto pluggedWidget = [this](const char* slot) {
        std::vector<IComponent*> plugs;
        browser->getPlugs(slot, plugs);
        return plugs.empty() ? nullptr : kiv::gui::nativeWidget(plugs.front());
    };
    QWidget* button = pluggedWidget("MenuButton");
    QWidget* frame = pluggedWidget("ToolBoxContainer");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(frame, nullptr);
    // Qt holds back the resize event of a hidden widget until it is shown, so the geometry would
    // not follow without this.
    scene->show();
    // Two ordinary sizes, and one smaller than the margins to reach the limits at zero.
    for (const QSize size : {QSize(500, 700), QSize(200, 240), QSize(6, 30)}) {
        SCOPED_TRACE(size.width());
        scene->resize(size);
        QCoreApplication::processEvents();
        // A window may not get quite as small as asked.
        const int width = scene->width();
        const int height = scene->height();
        // The margin is 4 on each side, so the width loses 8. The button covers y 4 to 30, the
        // frame starts at 34 after a gap of 4, and its height loses 34 + 4 = 38. At 500x700 the
        // button is 492x26 and the frame 492x662. The limits keep a tiny scene from giving
        // negative sizes.
        EXPECT_EQ(button->geometry(), QRect(4, 4, std::max(width - 8, 0), 26));
        EXPECT_EQ(frame->geometry(),
                  QRect(4, 34, std::max(width - 8, 0), std::max(height - 38, 0)));
    }
    scene->hide();
    view->uninstallPlugFromSlot("PXLFolder", browser);
}

TEST_F(ExploreViewTest, ABrowserReleasedElsewhereDisconnects) {
    ASSERT_TRUE(view->installPlugToSlot("Application", application));
    ASSERT_TRUE(view->installPlugToSlot("PXLFolder", browser));
    ASSERT_EQ(kivtest::call(view, "isConnected"), kiv::RESULT_OK);
    // The browser is released without being uninstalled first. The view has to drop it by itself,
    // or isConnected would still count a component that is gone.
    release(browser);
    EXPECT_EQ(kivtest::call(view, "isConnected"), kiv::RESULT_NONE);
}

TEST_F(ExploreViewTest, OffersTheModulesUiDefinitionAndItsDockValues) {
    // The view passes on the very object its module offers, not a copy. The two names differ in
    // the case of their first letter.
    EXPECT_EQ(view->getPlug("uiDefine"), explorer->module()->getPlug("UiDefine"));
    // Plug and slot names are exact.
    EXPECT_EQ(view->getPlug("UiDefine"), nullptr);
    // A refused plug is reported by a false result, so a misspelled slot name does not connect
    // anything.
    EXPECT_FALSE(view->installPlugToSlot("application", application));
    EXPECT_FALSE(view->installPlugToSlot("pxlfolder", browser));
    EXPECT_NE(view->getPlug("focusUnit"), nullptr);
    std::wstring title;
    EXPECT_EQ(kivtest::call(view, "getTitle", title), kiv::RESULT_OK);
    EXPECT_EQ(title, L"图元库管理");
    int area = 0;
    kivtest::call(view, "getDockArea", area);
    EXPECT_EQ(area, 3);
    kiv::data::Record value;
    value.setValueByName("_closeable", false);
    kiv::Order order;
    // The value can be read but not set. The refused write carried false, and the read below still
    // gives true, which shows that nothing was stored.
    EXPECT_EQ(view->setProperty("Closeable", value, order), kiv::RESULT_NO_PROPERTY);
    kiv::data::Record out;
    ASSERT_EQ(view->getProperty("Closeable", out, order), kiv::RESULT_OK);
    // Starts as false, so the true expected below can only come from the record.
    bool closeable = false;
    EXPECT_TRUE(out.getValueByName("_closeable", closeable));
    EXPECT_TRUE(closeable);
}

}  // namespace
// The workbench places only a component that offers its view feature and the plugs it reads.
TEST_F(ExploreViewTest, OffersTheWorkbenchViewFeature) {
    // The feature is looked up by its exact id on the component, and isValid() tells whether the
    // view offers it.
    kiv::Feature feature("kiv.workbench.feature.View", view);
    EXPECT_TRUE(feature.isValid());
    // The procedures are called by name, so a renamed one would still compile and fail only when
    // it is called. The list guards against that.
    for (const char* procedure : {"createView", "getTitle", "getDockArea", "show"}) {
        EXPECT_TRUE(view->supportKpc(procedure)) << procedure;
    }
}
