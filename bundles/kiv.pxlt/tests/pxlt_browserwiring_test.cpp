// The library browser's wiring to its surroundings: its one plug, its three slots by name and
// kind, the library menu following the plugged menu button, the tool box moving between frame
// containers (and outliving one whose widget was deleted) and its working location property.

#include <gtest/gtest.h>
#include <QBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include <string>
#include <vector>

#include "applicationtesting.h"
#include "kiv.gui/widget/nativewidget.h"
#include "kiv.pxlt/library/pxlfolderhelper.h"
#include "kiv.pxlt/library/pxlfolderimpl.h"
#include "kiv.pxlt/library/vtoolbox.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kivtest/bundletesting.h"
#include "kivtest/kpccall.h"
#include "kivtest/tempdir.h"
#include "pxlttesting.h"
#include "symbollibrarytesting.h"

namespace {

using kiv::IComponent;
using kiv::data::Record;
using kiv::pxlt::PXLFolderImpl;

class BrowserWiringTest : public pxlttest::PxltComponentTest {
protected:
    void SetUp() override {
        PxltComponentTest::SetUp();
        pxlttest::qtApplication();
        kivtest::useRunTreeLibrary();
        pxlttest::saveLibraryFolders(make("kiv.pxlt.PxlUtil"));
        // The generic operations are tried on a browser made by id; the one whose widgets the
        // tests look into is made here: the class is final, so the test's calls run this
        // binary's copy of the code, which must also have built it.
        byId = make("kiv.pxlt.PXLFolder");
        ASSERT_NE(byId, nullptr);
        kiv::MetaObject* meta =
            kiv::ComponentFactory::instance().findMetaObject("kiv.pxlt.PXLFolder");
        ASSERT_NE(meta, nullptr);
        browser = new PXLFolderImpl(meta, nullptr);
        owned.reset(browser);
        component = browser;
        root = dir.wfile("");
        root.pop_back();
    }

    void TearDown() override {
        owned.reset();
        application.reset();
        PxltComponentTest::TearDown();
    }

    IComponent* makeApplication() {
        application.reset(pxlttest::makeQuietApplication());
        return application.get();
    }
    // A frame container with a box layout.
    IComponent* makeFrame() {
        IComponent* frame = make("kiv.gui.FrameContainer");
        IComponent* layout = make("kiv.gui.VLayout");
        EXPECT_EQ(kivtest::call(frame, "setLayout", layout), kiv::RESULT_OK);
        return frame;
    }
    std::vector<IComponent*> plugs(const char* slot, IComponent* from = nullptr) {
        std::vector<IComponent*> out;
        EXPECT_TRUE((from != nullptr ? from : component)->getPlugs(slot, out)) << slot;
        return out;
    }
    static QPushButton* pushButton(IComponent* button) {
        return qobject_cast<QPushButton*>(kiv::gui::nativeWidget(button));
    }
    static QLayout* layoutOf(IComponent* frame) {
        QWidget* widget = kiv::gui::nativeWidget(frame);
        return widget != nullptr ? widget->layout() : nullptr;
    }
    QMenu* libMenu() { return &browser->helper()->libMenu(); }

    kivtest::TempDir dir;
    std::wstring root;
    IComponent* byId = nullptr;
    IComponent* component = nullptr;
    PXLFolderImpl* browser = nullptr;
    kivtest::OwnedComponent application;
    kivtest::OwnedComponent owned;
};

TEST_F(BrowserWiringTest, TheApplicationIsItsOnlyPlugByItsExactName) {
    IComponent* app = makeApplication();
    ASSERT_NE(app, nullptr);
    EXPECT_FALSE(byId->installPlugToSlot("application", app));
    EXPECT_EQ(byId->getPlug("Application"), nullptr);
    ASSERT_TRUE(byId->installPlugToSlot("Application", app));
    EXPECT_EQ(byId->getPlug("Application"), app);
    for (const char* other : {"application", "MenuButton", "uiDefine", ""}) {
        EXPECT_EQ(byId->getPlug(other), nullptr) << other;
    }
    // Slot names are listed in any case; an empty slot lists one null entry.
    EXPECT_EQ(plugs("application", byId), std::vector<IComponent*>{app});
    EXPECT_EQ(plugs("MENUBUTTON", byId), std::vector<IComponent*>{nullptr});
    EXPECT_EQ(plugs("toolboxcontainer", byId), std::vector<IComponent*>{nullptr});
    std::vector<IComponent*> untouched{app};
    EXPECT_FALSE(byId->getPlugs("PXLFolder", untouched));
    EXPECT_EQ(untouched, std::vector<IComponent*>{app});
}

// Installing and uninstalling by name and by kind, the slots' contents read back each time.
TEST_F(BrowserWiringTest, SlotsTakeOnlyTheirKindAndEmptyByNameOrByKind) {
    IComponent* app = makeApplication();
    IComponent* first = make("kiv.gui.Button");
    IComponent* second = make("kiv.gui.Button");
    IComponent* frame = makeFrame();
    auto fill = [&] {
        ASSERT_TRUE(byId->installPlugToSlot("Application", app));
        ASSERT_TRUE(byId->installPlugToSlot("MenuButton", first));
        ASSERT_TRUE(byId->installPlugToSlot("ToolBoxContainer", frame));
    };
    auto contents = [&] {
        return std::vector<IComponent*>{plugs("Application", byId)[0], plugs("MenuButton", byId)[0],
                                        plugs("ToolBoxContainer", byId)[0]};
    };
    struct Case {
        const char* what;
        const char* name;
        IComponent* component;
        std::vector<IComponent*> left;
    };
    const std::vector<Case> uninstalls = {
        {"another button by the slot's name", "MenuButton", second, {app, nullptr, frame}},
        {"no component by the slot's name", "ToolBoxContainer", nullptr, {app, first, nullptr}},
        {"a component of another kind", "MenuButton", frame, {app, first, frame}},
        {"a name in another case", "menubutton", first, {app, first, frame}},
        {"an unknown name", "Other", nullptr, {app, first, frame}},
        {"no name and a button", "", second, {app, nullptr, frame}},
        {"no name and a frame", "", frame, {app, first, nullptr}},
        {"no name and nothing", "", nullptr, {nullptr, nullptr, nullptr}},
    };
    for (const Case& c : uninstalls) {
        SCOPED_TRACE(c.what);
        fill();
        byId->uninstallPlugFromSlot(c.name, c.component);
        EXPECT_EQ(contents(), c.left);
    }
    // A component of the wrong kind is refused and the one plugged before stays.
    fill();
    EXPECT_FALSE(byId->installPlugToSlot("MenuButton", frame));
    EXPECT_FALSE(byId->installPlugToSlot("ToolBoxContainer", first));
    EXPECT_FALSE(byId->installPlugToSlot("Application", first));
    EXPECT_FALSE(byId->installPlugToSlot("MenuButton", nullptr));
    EXPECT_EQ(contents(), (std::vector<IComponent*>{app, first, frame}));
    // The direct plug operation empties the slot for a component of the wrong kind.
    ASSERT_TRUE(component->installPlugToSlot("MenuButton", first));
    EXPECT_TRUE(browser->plugMenuButton(frame));
    EXPECT_EQ(plugs("MenuButton"), std::vector<IComponent*>{nullptr});
}

// The library menu goes with the slot: a button plugged shows it (at once when the libraries
// are known), a button unplugged or replaced loses it and is not given it again.
TEST_F(BrowserWiringTest, TheLibraryMenuFollowsThePluggedMenuButton) {
    IComponent* first = make("kiv.gui.Button");
    IComponent* second = make("kiv.gui.Button");
    ASSERT_TRUE(component->installPlugToSlot("MenuButton", first));
    EXPECT_EQ(pushButton(first)->styleSheet(), QString("QPushButton { text-align: left; }"));
    EXPECT_EQ(pushButton(first)->menu(), nullptr);  // no libraries yet
    ASSERT_TRUE(pxlttest::writeDrawing(dir.file("pumps/a.pxl")));
    ASSERT_EQ(browser->changeWorkingLocation(root), kiv::RESULT_OK);
    browser->reload();
    EXPECT_EQ(pushButton(first)->menu(), libMenu());

    // Plugging the second button lets the first go.
    ASSERT_TRUE(component->installPlugToSlot("MenuButton", second));
    EXPECT_EQ(pushButton(first)->menu(), nullptr);
    EXPECT_EQ(pushButton(second)->menu(), libMenu());
    browser->reload();
    EXPECT_EQ(pushButton(first)->menu(), nullptr);
    EXPECT_EQ(pushButton(second)->menu(), libMenu());

    component->uninstallPlugFromSlot("MenuButton", nullptr);
    EXPECT_EQ(pushButton(second)->menu(), nullptr);
    browser->reload();
    EXPECT_EQ(pushButton(second)->menu(), nullptr);

    // A plugged button whose Qt widget is deleted elsewhere is not reached any more.
    IComponent* third = make("kiv.gui.Button");
    ASSERT_TRUE(component->installPlugToSlot("MenuButton", third));
    delete pushButton(third);
    EXPECT_EQ(browser->reload(), kiv::RESULT_OK);
    component->uninstallPlugFromSlot("MenuButton", third);
    EXPECT_EQ(plugs("MenuButton"), std::vector<IComponent*>{nullptr});
}

// The tool box leaves the first container's layout when a second container is plugged, and
// a container released or deleted while it holds the tool box leaves the browser a tool box.
TEST_F(BrowserWiringTest, TheToolBoxMovesBetweenContainersAndOutlivesThem) {
    IComponent* first = makeFrame();
    IComponent* second = makeFrame();
    ASSERT_NE(layoutOf(first), nullptr);
    ASSERT_NE(layoutOf(second), nullptr);
    browser->changeWorkingLocation(root);
    QPointer<kiv::pxlt::VToolBox> box = browser->toolBox();

    ASSERT_TRUE(component->installPlugToSlot("ToolBoxContainer", first));
    EXPECT_GE(layoutOf(first)->indexOf(box), 0);
    EXPECT_EQ(box->parentWidget(), kiv::gui::nativeWidget(first));
    ASSERT_TRUE(component->installPlugToSlot("ToolBoxContainer", second));
    EXPECT_EQ(layoutOf(first)->indexOf(box), -1);
    EXPECT_EQ(layoutOf(first)->count(), 0);
    EXPECT_GE(layoutOf(second)->indexOf(box), 0);
    EXPECT_EQ(box->parentWidget(), kiv::gui::nativeWidget(second));

    // Released elsewhere: the tool box is handed back whole.
    release(second);
    ASSERT_FALSE(box.isNull());
    EXPECT_EQ(box->parentWidget(), nullptr);
    EXPECT_EQ(plugs("ToolBoxContainer"), std::vector<IComponent*>{nullptr});
    EXPECT_EQ(browser->reload(), kiv::RESULT_OK);
    EXPECT_EQ(box->count(), 4);

    // Deleted by Qt with the tool box inside: the next build makes a new one.
    ASSERT_TRUE(component->installPlugToSlot("ToolBoxContainer", first));
    delete kiv::gui::nativeWidget(first);
    EXPECT_TRUE(box.isNull());
    EXPECT_EQ(browser->reload(), kiv::RESULT_OK);
    ASSERT_NE(browser->toolBox(), nullptr);
    EXPECT_EQ(browser->toolBox()->count(), 4);
    int index = -1;
    EXPECT_FALSE(browser->openLibraryPage("none", index));
    component->uninstallPlugFromSlot("ToolBoxContainer", nullptr);
    EXPECT_EQ(browser->toolBox()->parentWidget(), nullptr);
}

TEST_F(BrowserWiringTest, WorkingLocationIsItsOnePropertyUnderAnyCase) {
    Record value;
    value.setValueByName("_workingLocation", std::wstring(L"/libs/a"));
    Record elsewhere;
    elsewhere.setValueByName("_where", std::wstring(L"/libs/b"));
    struct Set {
        const char* name;
        const Record* values;
        const char* firstKey;
        int result;
        std::wstring location;
    };
    const Set sets[] = {
        {"workingLOCATION", &value, nullptr, 3, L"/libs/a"},
        {"WorkingLocation", &elsewhere, "_where", 3, L"/libs/b"},
        {"WorkingLocation", &elsewhere, nullptr, 0, L"/libs/b"},
        {"Location", &value, nullptr, 17, L"/libs/b"},
    };
    for (const Set& s : sets) {
        kiv::Order order;
        if (s.firstKey != nullptr) order.addItem(s.firstKey);
        EXPECT_EQ(static_cast<int>(byId->setProperty(s.name, *s.values, order)), s.result)
            << s.name;
        std::wstring location;
        kivtest::call(byId, "getWorkingLocation", location);
        EXPECT_EQ(location, s.location) << s.name;
    }
    Record out;
    kiv::Order order;
    EXPECT_EQ(byId->getProperty("Location", out, order), kiv::RESULT_NO_PROPERTY);
    EXPECT_EQ(order.count(), 0);
    ASSERT_EQ(byId->getProperty("workinglocation", out, order), kiv::RESULT_OK);
    EXPECT_EQ(out.getValueByName("_workingLocation").toWString(), L"/libs/b");
    ASSERT_EQ(order.count(), 1);
    EXPECT_EQ(order.getItem(0, ""), "_workingLocation");
}

}  // namespace
