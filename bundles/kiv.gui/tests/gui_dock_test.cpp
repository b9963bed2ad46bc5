// Dock widgets and dock views: their properties, the content kept by weak reference, the title
// bar, the view's tool bar and the signals of visibility changes and close requests.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDockWidget>
#include <QLayout>
#include <QPointer>
#include <QToolBar>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv/component/action.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace {

using guitest::call;
using guitest::Made;
using guitest::qtWidget;
using kiv::Order;
using kiv::data::Record;
using kiv::data::Variant;
using Texts = std::vector<std::wstring>;

// The cast gives null for any other kind of widget. The callers use the result directly, so pass
// only components whose Qt widget is a QDockWidget.
QDockWidget* dockOf(kiv::IComponent* dock) {
    return qobject_cast<QDockWidget*>(qtWidget(dock));
}

// Properties carry a component as its address in a number. A null component becomes 0.
unsigned long long numberOf(kiv::IComponent* component) {
    return reinterpret_cast<uintptr_t>(component);
}

kiv::RESULT setContent(kiv::IComponent* dock, kiv::IComponent* content) {
    return guitest::setOne(dock, "Widget", "_widget", Variant(numberOf(content)));
}

// The widgets of a dock view's content area, below its tool bar.
std::vector<QWidget*> stacked(kiv::IComponent* view) {
    std::vector<QWidget*> out;
    QLayout* layout = dockOf(view)->widget()->layout();
    // Item 0 is the tool bar, so counting starts at 1. The rest come out in layout order, which
    // lets a test compare the stacking as a plain list.
    for (int i = 1; i < layout->count(); ++i) out.push_back(layout->itemAt(i)->widget());
    return out;
}

class GuiDock : public ::testing::Test {
protected:
    // Fetched in the fixture so that the application exists before a test body makes its first
    // widget.
    kiv::IComponent* application_ = guitest::application();
};

TEST_F(GuiDock, PropertiesReachTheDockWidget) {
    struct Case {
        const char* property;
        const char* key;
        Variant value;
        int set;
        int get;
    };
    // The last two columns are the answers to writing and reading. The size hints are known but
    // refuse both with 0, while AllowedAreas is unknown to both classes and gives 17.
    const Case cases[] = {
        {"Features", "_features", Variant(3), 3, 3},
        {"floating", "_floating", Variant(true), 3, 3},
        {"Id", "_id", Variant("dockLeft"), 3, 3},
        {"SizeHint", "_width", Variant(10), 0, 0},
        {"MinimumSizeHint", "_width", Variant(10), 0, 0},
        {"AllowedAreas", "_areas", Variant(1), 17, 17},
    };
    for (const char* classId : {"kiv.gui.DockWidget", "kiv.gui.DockView"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(classId) + " " + c.property);
            // A new dock for every case keeps one property's value from affecting the next.
            Made dock(classId);
            Record in;
            in.setValueByName(c.key, c.value);
            // The size hints get their second key too, so the 0 cannot come from an incomplete
            // record.
            if (std::string(c.property).find("Size") != std::string::npos) {
                in.setValueByName("_height", 10);
            }
            EXPECT_EQ(dock->setProperty(c.property, in, Order::nil()), c.set);
            Record out;
            Order order;
            EXPECT_EQ(dock->getProperty(c.property, out, order), c.get);
            if (c.get == 3) {
                // Compared as text, so the value may come back in another number type than it was
                // written in.
                EXPECT_EQ(out.getValueByName(c.key).toString(), c.value.toString());
            }
        }
    }
    Made dock("kiv.gui.DockWidget");
    ASSERT_EQ(guitest::setOne(dock.get(), "Features", "_features", Variant(3)), 3);
    // The number is a set of Qt feature flags: 3 = 1 (closable) + 2 (movable), so floating is left
    // out.
    EXPECT_EQ(dockOf(dock.get())->features(),
              QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    ASSERT_EQ(guitest::setOne(dock.get(), "Id", "_id", Variant("dockLeft")), 3);
    // The id becomes the Qt object name, which is also the name QMainWindow uses to find a dock
    // when it restores a saved layout.
    EXPECT_EQ(dockOf(dock.get())->objectName(), QStringLiteral("dockLeft"));
}

TEST_F(GuiDock, TheStyleSheetIsUtf8OnADockWidgetAndUnsupportedOnAView) {
    // The font name is outside ASCII, so the equal text below shows that the bytes pass through Qt
    // and back as UTF-8 without loss.
    const std::string style = "QDockWidget { font-family: \"微软雅黑\"; }";
    Made dock("kiv.gui.DockWidget");
    ASSERT_EQ(guitest::setOne(dock.get(), "StyleSheet", "_style", Variant(style)), 3);
    EXPECT_EQ(guitest::readOne(dock.get(), "StyleSheet", "_style").toString(), style);
    Made view("kiv.gui.DockView");
    // The view answers 0, not 17: it knows the property but does not carry it out.
    EXPECT_EQ(guitest::setOne(view.get(), "StyleSheet", "_style", Variant(style)), 0);
}

TEST_F(GuiDock, ADockWidgetShowsOneContentAViewStacksThemBelowItsToolBar) {
    Made dock("kiv.gui.DockWidget");
    Made view("kiv.gui.DockView");
    Record out;
    Order order;
    // Without a content the read itself fails with 0 and names no key. It does not succeed with a
    // null number.
    EXPECT_EQ(dock->getProperty("Widget", out, order), 0);  // none yet
    EXPECT_EQ(order.count(), 0);
    for (kiv::IComponent* owner : {dock.get(), view.get()}) {
        // Both contents live only for one pass of the loop. They are gone when the reads after it
        // run, while the two docks are still alive.
        Made first("kiv.gui.Widget");
        Made second("kiv.gui.Label");
        ASSERT_EQ(setContent(owner, first.get()), 3);
        ASSERT_EQ(setContent(owner, second.get()), 3);
        // Both kinds name the content set last, even though the view still shows the earlier one
        // as well.
        EXPECT_EQ(guitest::readOne(owner, "Widget", "_widget").toUInt64(), numberOf(second.get()));
        if (owner == dock.get()) {
            EXPECT_EQ(dockOf(owner)->widget(), qtWidget(second.get()));
        } else {
            EXPECT_EQ(stacked(owner),
                      (std::vector<QWidget*>{qtWidget(first.get()), qtWidget(second.get())}));
        }
    }
    // Released contents read as none: the dock held them only weakly.
    EXPECT_EQ(dock->getProperty("Widget", out, order), 0);
    EXPECT_EQ(view->getProperty("Widget", out, order), 0);
}

TEST_F(GuiDock, AContentMustBeALiveWidgetComponent) {
    Made dock("kiv.gui.DockWidget");
    Made pen("kiv.gui.Pen");
    Made widget("kiv.gui.Widget");
    // Null is refused here and does not clear the content, unlike the title bar, where 0 clears. A
    // pen is a component but no widget, and a dock cannot hold itself.
    EXPECT_EQ(setContent(dock.get(), nullptr), 0);
    EXPECT_EQ(setContent(dock.get(), pen.get()), 0);
    EXPECT_EQ(setContent(dock.get(), dock.get()), 0);
    // Eight bytes into a live component is a plausible address but no component. The 0 shows that
    // the number is checked and not simply cast to a pointer.
    const unsigned long long forged = numberOf(widget.get()) + 8;
    EXPECT_EQ(guitest::setOne(dock.get(), "Widget", "_widget", Variant(forged)), 0);
    EXPECT_EQ(dockOf(dock.get())->widget(), nullptr);
}

TEST_F(GuiDock, ATitleBarWidgetReplacesTheTitleBarUntilCleared) {
    Made dock("kiv.gui.DockWidget");
    Made title("kiv.gui.Label");
    // With no title bar widget set, the number reads as 0, the same value that clears it further
    // down.
    EXPECT_EQ(guitest::readOne(dock.get(), "TitleBarWidget", "_titleBarWidget").toUInt64(), 0u);
    ASSERT_EQ(guitest::setOne(dock.get(), "TitleBarWidget", "_titleBarWidget",
                              Variant(numberOf(title.get()))),
              3);
    EXPECT_EQ(dockOf(dock.get())->titleBarWidget(), qtWidget(title.get()));
    EXPECT_EQ(guitest::readOne(dock.get(), "TitleBarWidget", "_titleBarWidget").toUInt64(),
              numberOf(title.get()));
    ASSERT_EQ(guitest::setOne(dock.get(), "TitleBarWidget", "_titleBarWidget", Variant(0ULL)), 3);
    // Null here means that Qt draws its own title bar again.
    EXPECT_EQ(dockOf(dock.get())->titleBarWidget(), nullptr);
}

TEST_F(GuiDock, ADockMadeWithoutParentIsMovedNotRebuiltByCreateDock) {
    // The window is declared first so that it is released last: by the end of the test the dock is
    // its child, and a Qt parent deletes its children.
    Made window("kiv.gui.Widget");
    Made dock("kiv.gui.DockWidget");
    Made content("kiv.gui.Widget");
    // A QPointer turns null if its widget is deleted, so a dock that was rebuilt could not pass
    // the comparison after the call.
    QPointer<QDockWidget> built = dockOf(dock.get());
    ASSERT_FALSE(built.isNull());
    EXPECT_EQ(built->parentWidget(), nullptr);
    std::wstring title = L"属性";
    // Arguments go by address, so the component pointers need variables of their own.
    kiv::IComponent* contentArg = content.get();
    kiv::IComponent* parentArg = window.get();
    ASSERT_EQ(call(dock.get(), "createWithTitle", {&title, &contentArg, &parentArg}), 3);
    EXPECT_EQ(dockOf(dock.get()), built.data());
    EXPECT_EQ(built->parentWidget(), qtWidget(window.get()));
    EXPECT_EQ(built->windowTitle(), QStringLiteral("属性"));
    EXPECT_EQ(built->widget(), qtWidget(content.get()));
}

TEST_F(GuiDock, ClosingSendsTheCloseRequestThenTheVisibilityAndUnchecksTheAction) {
    Made spy("kiv.guitest.Spy");
    Made dock("kiv.gui.DockWidget");
    ASSERT_TRUE(guitest::listen(dock.get(), spy.get(),
                                {kiv::gui::kDestroyEventSignal, kiv::gui::kDockVisibilitySignal}));
    QDockWidget* widget = dockOf(dock.get());
    widget->setFloating(true);
    widget->show();
    unsigned long long handle = 0;
    ASSERT_EQ(call(dock.get(), "getActionHandle", {&handle}), 3);
    // The handle is only a number. It has to be looked up to get the action, and an unknown one is
    // expected to give null.
    kiv::Action* action = kiv::findActionHandle(handle);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->checkable());
    EXPECT_TRUE(action->checked());
    // Showing the dock changed its visibility too. Clearing the spy here leaves only what closing
    // sends.
    call(spy.get(), "clear");
    ASSERT_TRUE(widget->close());
    EXPECT_FALSE(widget->isVisible());
    // The list is compared in order: the close request must be heard before the dock reports
    // itself hidden (0).
    EXPECT_EQ(guitest::heard(spy.get()),
              (Texts{L"widget.destoryEvent kiv.gui.DockWidget",
                     L"dockwidget.visibilityChanged kiv.gui.DockWidget 0"}));
    // The action's check mark follows the visibility, so it goes out although nobody ran the
    // action.
    EXPECT_FALSE(action->checked());
}

TEST_F(GuiDock, AViewToolBarIsShownOnlyWhenItsDefineBuildsSomething) {
    Made view("kiv.gui.DockView");
    Made ui("kiv.gui.UiDefine");
    QToolBar* toolBar = dockOf(view.get())->widget()->findChild<QToolBar*>();
    ASSERT_NE(toolBar, nullptr);
    kiv::IComponent* uiArg = ui.get();
    EXPECT_EQ(call(view.get(), "setUiDefine", {&uiArg}), 0);  // no tool-bar define ""
    // Nothing was built from the empty definition, so the bar stays hidden and takes no room above
    // the contents.
    EXPECT_TRUE(toolBar->isHidden());

    kiv::Action run;
    run.create("run", L"运行", nullptr, "");
    kiv::Action* handle = &run;
    ASSERT_EQ(call(ui.get(), "addAction", {&handle}), 3);
    // Tool bar definitions are made through this plug of the UI definition, not through the
    // definition itself.
    kiv::IComponent* resource = ui->getPlug("resource");
    std::string empty;
    kiv::IComponent* define = nullptr;
    ASSERT_EQ(call(resource, "createToolBarDefine", {&empty, &define}), 3);
    std::string id = "run";
    std::wstring title = L"运行";
    std::string icon;
    // The item refers to its action by id, so "run" must match the id that the action was created
    // and added with.
    ASSERT_EQ(call(define, "addActionItem", {&id, &title, &icon}), 3);
    EXPECT_EQ(call(view.get(), "setUiDefine", {&uiArg}), 3);
    EXPECT_FALSE(toolBar->isHidden());
    ASSERT_EQ(toolBar->actions().size(), 1);
    // Trimmed, so blanks around the text do not matter to the test.
    EXPECT_EQ(toolBar->actions().front()->text().trimmed(), QStringLiteral("运行"));
    kiv::IComponent* none = nullptr;
    // A null definition empties the view's choice: it answers 0, as nothing was built, and hides
    // the bar.
    EXPECT_EQ(call(view.get(), "setUiDefine", {&none}), 0);
    EXPECT_TRUE(toolBar->isHidden());
    // The action goes while the tool bar still shows it.
    run.destroy();
    // Qt carries out deferred deletions from an event loop, and none runs here, so they are sent
    // by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The definition still lists the item, but its action is gone, so the bar has nothing to build
    // and the answer is 0 again.
    EXPECT_EQ(call(view.get(), "setUiDefine", {&uiArg}), 0);
}

TEST_F(GuiDock, OnceQtDeletedTheDockEveryOperationAnswersNothing) {
    Made window("kiv.gui.Widget");
    Made dock("kiv.gui.DockWidget", window.get());
    ASSERT_EQ(guitest::setOne(dock.get(), "Id", "_id", Variant("left")), 3);
    EXPECT_EQ(guitest::readOne(dock.get(), "Id", "_id").toString(), "left");
    // Deletes only the Qt widget, as a Qt parent would, while the component lives on and must
    // notice.
    delete dockOf(dock.get());
    EXPECT_EQ(dock->owner(), 0u);
    Record out;
    Order order;
    // The id was readable a moment ago and now gives 0. The component still knows its properties
    // but has no widget to ask.
    EXPECT_EQ(dock->getProperty("Id", out, order), 0);
    EXPECT_EQ(dock->getProperty("Floating", out, order), 0);
    EXPECT_EQ(guitest::setOne(dock.get(), "Features", "_features", Variant(1)), 0);
    Made content("kiv.gui.Widget");
    EXPECT_EQ(setContent(dock.get(), content.get()), 0);
}

}  // namespace
