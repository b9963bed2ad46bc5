// Page containers and the splitter: remembered sizes that wait for their panes, tab texts split
// and joined on commas with the modified mark kept, tab-bar shapes, the page module told of page
// switches and asked before a close, tool-box pages by component handle, and the plug glue of
// the single slots.

#include <gtest/gtest.h>

#include <QLayout>
#include <QMetaObject>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <memory>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/componentlist.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace {

using guitest::call;
using guitest::Made;
using guitest::qtWidget;
using guitest::Values;
using kiv::Order;
using kiv::data::Record;

// Components are reached by name through setProperty, getProperty and call, and results are
// checked on their answers, on the Qt widget beneath or in what a spy recorded. In these tests an
// answer of 3 stands for success and 0 for a refusal. Work that is put off runs inside
// guitest::spin, so tests of module switches and released panes spin before they look. Spies are
// connected before the step under test, because they record only what is sent afterwards. Reading
// a property can itself change state: fetching the splitter's sizes through this helper gives up
// sizes still waiting for panes.
std::string sizesOf(kiv::IComponent* splitter) {
    Record out;
    EXPECT_EQ(splitter->getProperty("SizesString", out, Order::nil()), 3);
    return out.getValueByName("_sizes").toString();
}

class GuiSplitter : public ::testing::Test {
protected:
    // The method takes the address of a component pointer, hence the local variable. The order of
    // the calls is the order of the panes.
    void add(Made& pane) {
        kiv::IComponent* component = pane.get();
        ASSERT_EQ(call(splitter_.get(), "addWidget", {&component}), 3);
    }

    // Declared first, so the application is fetched before the components are made. Destruction
    // runs backwards, and the panes go before the splitter.
    kiv::IComponent* application_ = guitest::application();
    Made splitter_{"kiv.gui.Splitter"};
    Made a_{"kiv.gui.Widget"};
    Made b_{"kiv.gui.Widget"};
    Made c_{"kiv.gui.Widget"};
};

TEST_F(GuiSplitter, KeptSizesWaitForTheirLastPane) {
    // The width is the sum 100 + 200 + 400, so the wanted sizes fit almost without scaling and
    // only the handles take something away.
    qtWidget(splitter_.get())->resize(700, 100);
    // Set while the splitter has no pane at all; three numbers mean that they wait for the third
    // add.
    ASSERT_EQ(splitter_->setProperty(
                  "SizesString", Values("_sizes", std::string("100,200,400")).record, Order::nil()),
              3);
    add(a_);
    add(b_);
    add(c_);
    // As far as Qt can honour them beside the handles.
    const QList<int> shown = static_cast<QSplitter*>(qtWidget(splitter_.get()))->sizes();
    const QList<int> wanted = {100, 200, 400};
    ASSERT_EQ(shown.size(), 3);
    // The tolerance covers the pixels the handles take from the panes.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(shown[i], wanted[i], 8) << i;
    // The text comes back exactly as given, although the sizes Qt shows may differ from it by a
    // few pixels.
    EXPECT_EQ(sizesOf(splitter_.get()), "100,200,400");
}

TEST_F(GuiSplitter, AReadBeforeTheLastPaneDiscardsTheWaitingSizes) {
    // Empty fields do not count, so this text stands for 1, 2 and 3 and waits for three panes.
    ASSERT_EQ(splitter_->setProperty(
                  "SizesString", Values("_sizes", std::string(",1,,2,3,")).record, Order::nil()),
              3);
    add(a_);
    add(b_);
    const std::string live = sizesOf(splitter_.get());
    // One comma means two numbers: the read gives the sizes of the two panes present, not the
    // three that were waiting.
    EXPECT_EQ(std::count(live.begin(), live.end(), ','), 1) << live;
    add(c_);
    // The third pane would have completed the set, but the read above has dropped it.
    EXPECT_NE(sizesOf(splitter_.get()), "1,2,3");
}

TEST_F(GuiSplitter, SizesTravelAsItemRecordsReplacingEarlierOnes) {
    add(a_);
    add(b_);
    Record in;
    in.push("item").setValueByName("value", 30);
    in.push("item").setValueByName("value", 70);
    // The property name is accepted in lower case here and read back below with a capital.
    ASSERT_EQ(splitter_->setProperty("sizes", in, Order::nil()), 3);
    Record out;
    out.push("keep");
    // Read twice into the same record: item records from the first read are replaced, while the
    // "keep" record stays. That leaves 1 + 2 = 3 entries and not 5.
    ASSERT_EQ(splitter_->getProperty("Sizes", out, Order::nil()), 3);
    ASSERT_EQ(splitter_->getProperty("Sizes", out, Order::nil()), 3);
    ASSERT_EQ(out.count(), 3u);
    EXPECT_EQ(out[0u].keyword(), "keep");
    EXPECT_EQ(out[1u].getValueByName("value").toInt32(), 30);
    EXPECT_EQ(out[2u].getValueByName("value").toInt32(), 70);
    Record bad;
    bad.push("item").setValueByName("value", 1);
    // The second item has no value, so the whole list is refused. The first item, 1, is not
    // applied either, and the sizes remain 30 and 70.
    bad.push("item");
    EXPECT_EQ(splitter_->setProperty("Sizes", bad, Order::nil()), 0);
    EXPECT_EQ(sizesOf(splitter_.get()), "30,70");
}

TEST_F(GuiSplitter, ADraggedHandleAnnouncesSizesString) {
    Made spy("kiv.guitest.Spy");
    ASSERT_TRUE(kiv::connectSignal(
        splitter_.get(), kiv::EventId("kiv.common.signal.property.changed", "!ZEkiv.IComponent #B"),
        spy.get(), "onPropertyChanged", false));
    add(a_);
    add(b_);
    // Raises the Qt signal by name with a position and a handle index, which stands in for a drag
    // without moving the mouse.
    QMetaObject::invokeMethod(qtWidget(splitter_.get()), "splitterMoved", Q_ARG(int, 10),
                              Q_ARG(int, 1));
    // The count covers the time since the connection, so adding the two panes must not have
    // announced SizesString either.
    EXPECT_EQ(guitest::countRecords(spy.get(), L"propertyChanged kiv.gui.Splitter SizesString"), 1);
}

TEST_F(GuiSplitter, APaneReleasedElsewhereIsNoLongerListed) {
    add(a_);
    add(b_);
    // Releases the pane without telling the splitter. After the events have run, index 0 has to
    // mean the second pane.
    a_.release();
    guitest::spin(10);
    kiv::IComponent* pane = nullptr;
    int index = 0;
    ASSERT_EQ(call(splitter_.get(), "widget", {&index, &pane}), 3);
    EXPECT_EQ(pane, b_.get());
}

class GuiTabs : public ::testing::Test {
protected:
    // Returns the component the container made. The check inside does not stop the test, so after
    // a failure the result may still be null.
    kiv::IComponent* addPage() {
        kiv::IComponent* page = nullptr;
        EXPECT_EQ(call(tabs_.get(), "addPage", {&page}), 3);
        return page;
    }
    std::wstring label() {
        Record out;
        EXPECT_EQ(tabs_->getProperty("Label", out, Order::nil()), 3);
        return out.getValueByName("_label").toWString();
    }
    QTabWidget* qtTabs() { return static_cast<QTabWidget*>(qtWidget(tabs_.get())); }

    kiv::IComponent* application_ = guitest::application();
    Made tabs_{"kiv.gui.TabWidget"};
};

TEST_F(GuiTabs, TheLabelIsTheTabTextsSplitAndJoinedOnCommas) {
    for (int i = 0; i < 3; ++i) addPage();
    EXPECT_EQ(label(), L"Tab1,Tab2,Tab3");
    // Blanks around a text are trimmed and empty fields skipped, which leaves a, b, c and d. With
    // three tabs the fourth text has no place and is dropped.
    ASSERT_EQ(tabs_->setProperty("Label", Values("_label", std::wstring(L"a, b,,c,d")).record,
                                 Order::nil()),
              3);
    EXPECT_EQ(label(), L"a,b,c");
    // A page's own label reaches its tab through the page container.
    std::wstring text = L"renamed";
    kiv::IComponent* second = nullptr;
    int index = 1;
    ASSERT_EQ(call(tabs_.get(), "widget", {&index, &second}), 3);
    // Set on the page and not on the tabs, yet the joined label must show it in second place.
    ASSERT_EQ(call(second, "setLabel", {&text}), 3);
    EXPECT_EQ(label(), L"a,renamed,c");
}

TEST_F(GuiTabs, TheModifiedMarkStaysThroughNewTexts) {
    addPage();
    int index = 0;
    bool on = true;
    ASSERT_EQ(call(tabs_.get(), "setTabModified", {&index, &on}), 3);
    // Setting the mark again must not add a second star to the text.
    ASSERT_EQ(call(tabs_.get(), "setTabModified", {&index, &on}), 3);
    EXPECT_EQ(qtTabs()->tabText(0), QStringLiteral("Tab1 *"));
    ASSERT_EQ(
        tabs_->setProperty("CurrentTabText",
                           Values("_currentTabText", std::wstring(L"Plan")).record, Order::nil()),
        3);
    EXPECT_EQ(qtTabs()->tabText(0), QStringLiteral("Plan *"));
    // The star belongs to the tab text only; the title of the page stays plain.
    EXPECT_EQ(qtTabs()->widget(0)->windowTitle(), QStringLiteral("Plan"));
    bool off = false;
    ASSERT_EQ(call(tabs_.get(), "setTabModified", {&index, &off}), 3);
    // Taking the mark off leaves the text given while it was on, not the earlier "Tab1".
    EXPECT_EQ(qtTabs()->tabText(0), QStringLiteral("Plan"));
}

TEST_F(GuiTabs, CurrentIndexOutsideTheTabsIsRefusedAndTheSameIndexSendsNothing) {
    Made spy("kiv.guitest.Spy");
    ASSERT_TRUE(kiv::connectSignal(tabs_.get(),
                                   kiv::EventId("kiv.gui.signal.container.currentChanged", "!l"),
                                   spy.get(), "onCurrentChanged", false));
    addPage();
    addPage();
    // With two tabs the valid indexes are 0 and 1, so 2 lies just past the end and -1 just before
    // the start.
    EXPECT_EQ(tabs_->setProperty("CurrentIndex", Values("_index", 2).record, Order::nil()), 0);
    EXPECT_EQ(tabs_->setProperty("CurrentIndex", Values("_index", -1).record, Order::nil()), 0);
    EXPECT_EQ(tabs_->setProperty("CurrentIndex", Values("_index", 1).record, Order::nil()), 3);
    // Setting the index already current succeeds but is no change, so the spy below holds one
    // record for two calls.
    EXPECT_EQ(tabs_->setProperty("CurrentIndex", Values("_index", 1).record, Order::nil()), 3);
    EXPECT_EQ(guitest::countRecords(spy.get(), L"currentChanged 1"), 1);
}

TEST_F(GuiTabs, ExpandingAndIconSizeTakeEffect) {
    ASSERT_EQ(tabs_->setProperty("Expanding", Values("_expanding", false).record, Order::nil()), 3);
    EXPECT_FALSE(qtTabs()->tabBar()->expanding());
    Record size;
    size.setValueByName("_width", 24);
    size.setValueByName("_height", 20);
    ASSERT_EQ(tabs_->setProperty("IconSize", size, Order::nil()), 3);
    EXPECT_EQ(qtTabs()->iconSize(), QSize(24, 20));
    // Both the width and the height are required; one alone is refused.
    EXPECT_EQ(tabs_->setProperty("IconSize", Values("_width", 1).record, Order::nil()), 0);
    // This spelling of the name is answered with 17, neither the 3 of a success nor the 0 of a
    // refused value.
    EXPECT_EQ(tabs_->setProperty("Moveable", Values("_moveable", true).record, Order::nil()), 17);
}

// A page showing a stand-in UI view with a module.
struct ModulePage {
    // The order matters: the page is added first, the view builds its widget inside it, and the
    // module has its name before it is plugged, so the recorded calls can tell the modules apart.
    ModulePage(kiv::IComponent* tabs, const char* name) {
        kiv::IComponent* made = nullptr;
        call(tabs, "addPage", {&made});
        page = made;
        kiv::IComponent* parent = page;
        call(view.get(), "createWidget", {&parent});
        std::string text = name;
        call(module.get(), "setName", {&text});
        kiv::IComponent* plugged = module.get();
        call(view.get(), "setModule", {&plugged});
    }
    // A plain pointer, which this struct does not release, unlike the view and the module below.
    kiv::IComponent* page = nullptr;
    Made view{"kiv.guitest.PageView"};
    Made module{"kiv.guitest.PageModule"};
};

// Reading also empties the list, so a test can throw away what its setup recorded and then see
// only new calls. The modules share one list: read through the first module, it also shows what
// happened to the second.
std::vector<std::string> moduleCalls(kiv::IComponent* module) {
    std::vector<std::string> out;
    call(module, "calls", {&out});
    return out;
}

TEST_F(GuiTabs, TheNewPagesModuleIsShownBeforeTheOldOneIsHidden) {
    ModulePage first(tabs_.get(), "one");
    ModulePage second(tabs_.get(), "two");
    addPage();  // no view
    guitest::spin(20);
    // Discards what adding the pages recorded.
    moduleCalls(first.module.get());
    int index = 1;
    ASSERT_EQ(call(tabs_.get(), "setCurrentPage", {&index}), 3);
    EXPECT_TRUE(moduleCalls(first.module.get()).empty());  // not before the run-later queue
    guitest::spin(20);
    // The new module is shown first and the old one hidden after it. Both steps run in the queue,
    // not inside setCurrentPage.
    EXPECT_EQ(moduleCalls(first.module.get()), (std::vector<std::string>{"show two", "hide one"}));
    index = 2;
    ASSERT_EQ(call(tabs_.get(), "setCurrentPage", {&index}), 3);
    guitest::spin(20);
    // The third page has no module, so there is nothing to show and only the old module hears of
    // the switch.
    EXPECT_EQ(moduleCalls(first.module.get()), (std::vector<std::string>{"hide two"}));
}

TEST_F(GuiTabs, APageModuleMayRefuseTheClose) {
    Made spy("kiv.guitest.Spy");
    ASSERT_TRUE(kiv::connectSignal(tabs_.get(),
                                   kiv::EventId("kiv.gui.signal.tab.closeRequested", "!l"),
                                   spy.get(), "onCloseRequested", false));
    ModulePage page(tabs_.get(), "one");
    addPage();
    // The module answers 0 to refuse the close and 3 to agree.
    int refuse = 0;
    call(page.module.get(), "setCloseAnswer", {&refuse});
    // Raises Qt's own signal, as a click on a close button would. Page 0 has a module that
    // refuses, while page 1 has none to ask, so only the second request is passed on.
    Q_EMIT qtTabs()->tabCloseRequested(0);
    Q_EMIT qtTabs()->tabCloseRequested(1);
    EXPECT_EQ(guitest::records(spy.get()), (std::vector<std::wstring>{L"closeRequested 1"}));
    int agree = 3;
    call(page.module.get(), "setCloseAnswer", {&agree});
    // The module is asked again at every request; the earlier refusal is not remembered.
    Q_EMIT qtTabs()->tabCloseRequested(0);
    EXPECT_EQ(guitest::countRecords(spy.get(), L"closeRequested 0"), 1);
}

// Holds a shape to start from, the property to set with its value, and the shape that must come
// out, as numbers of QTabBar::Shape.
struct ShapeCase {
    int shape;
    const char* property;
    int value;
    int expected;
};

// Qt numbers the four rounded shapes 0 to 3 and the four triangular ones 4 to 7, in the same order
// of sides. The shape is thus 4 * Shape + TabPosition: from 5, position 2 gives 4 + 2 = 6, and
// from 6, Shape 0 gives 0 + 2 = 2. A position outside 0 to 3, such as 7, is answered with 3 but
// leaves the shape at 5.
TEST(GuiTabBar, PositionAndShapeAreTheTwoHalvesOfTheShape) {
    guitest::application();
    const ShapeCase cases[] = {
        {5, "TabPosition", 2, 6}, {6, "Shape", 0, 2},       {2, "TabPosition", 0, 0},
        {1, "Shape", 1, 5},       {5, "TabPosition", 7, 5},
    };
    for (const ShapeCase& c : cases) {
        Made bar("kiv.gui.Tab");
        auto* qtBar = static_cast<QTabBar*>(qtWidget(bar.get()));
        // The start is set on the Qt widget directly, so the property under test has to read the
        // other half from there.
        qtBar->setShape(static_cast<QTabBar::Shape>(c.shape));
        EXPECT_EQ(bar->setProperty(
                      c.property,
                      Values(c.property[0] == 'S' ? "_shape" : "_tabPosition", c.value).record,
                      Order::nil()),
                  3);
        EXPECT_EQ(static_cast<int>(qtBar->shape()), c.expected) << c.shape << " " << c.property;
    }
    Made bar("kiv.gui.Tab");
    // As with the tab widget, the name is answered with 17; here it is the other spelling.
    EXPECT_EQ(bar->setProperty("Movable", Values("_movable", true).record, Order::nil()), 17);
}

TEST(GuiToolBox, CurrentWidgetIsAComponentHandleLookedUp) {
    guitest::application();
    Made box("kiv.gui.ToolBox");
    Record out;
    EXPECT_EQ(box->getProperty("CurrentWidget", out, Order::nil()), 0);  // no item
    kiv::IComponent* first = nullptr;
    kiv::IComponent* second = nullptr;
    ASSERT_EQ(call(box.get(), "addPage", {&first}), 3);
    ASSERT_EQ(call(box.get(), "addPage", {&second}), 3);
    // The handle is the address of the component as a 64-bit number, the form in which the
    // property carries it.
    const auto handle = static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(second));
    ASSERT_EQ(box->setProperty("CurrentWidget", Values("_widget", handle).record, Order::nil()), 3);
    ASSERT_EQ(box->getProperty("CurrentIndex", out, Order::nil()), 3);
    EXPECT_EQ(out.getValueByName("_index").toInt32(), 1);
    ASSERT_EQ(box->getProperty("CurrentWidget", out, Order::nil()), 3);
    EXPECT_EQ(out.getValueByName("_widget").toUInt64(), handle);
    // A number that names no live component is refused and changes nothing.
    EXPECT_EQ(box->setProperty("CurrentWidget", Values("_widget", handle + 8).record, Order::nil()),
              0);
    // A zero handle does not mean "no current page"; it is refused like an unknown one.
    EXPECT_EQ(box->setProperty("CurrentWidget", Values("_widget", 0ull).record, Order::nil()), 0);
    ASSERT_EQ(box->getProperty("CurrentItemText", out, Order::nil()), 3);
    // The second page is still current, so neither refused handle has moved the selection.
    EXPECT_EQ(out.getValueByName("_currentItemText").toWString(), L"Page2");
    int zero = 0;
    // Removing the first page moves the second from index 1 to 0. It stays current and its handle
    // is the same, since the handle names the component and not its place.
    ASSERT_EQ(call(box.get(), "removePage", {&zero}), 3);
    ASSERT_EQ(box->getProperty("CurrentWidget", out, Order::nil()), 3);
    EXPECT_EQ(out.getValueByName("_widget").toUInt64(), handle);
}

// "getPageWidgets" by name on each page container: the page components in page order, a
// list handed in already filled is replaced, the current page as the second out argument
// (-1 for the splitter, which has none), a removed page (a released pane) no longer listed.
TEST(GuiPageContainers, PageWidgetsByNameListThePagesInOrder) {
    struct Case {
        const char* classId;
        bool addsPages;  // "addPage" makes the pages, else "addWidget" takes them
        int current;     // after "setCurrentPage" 1
    };
    const Case cases[] = {
        {"kiv.gui.StackedWidget", true, 1},
        {"kiv.gui.TabWidget", true, 1},
        {"kiv.gui.ToolBox", true, 1},
        {"kiv.gui.Splitter", false, -1},
    };
    guitest::application();
    for (const Case& c : cases) {
        Made container(c.classId);
        // Holds the panes made for the splitter by pointer, so a single one can be released later.
        // Declared after the container, they are destroyed before it.
        std::vector<std::unique_ptr<Made>> panes;
        std::vector<kiv::IComponent*> pages;
        for (int i = 0; i < 3; ++i) {
            kiv::IComponent* page = nullptr;
            if (c.addsPages) {
                ASSERT_EQ(call(container.get(), "addPage", {&page}), 3) << c.classId;
            } else {
                panes.push_back(std::make_unique<Made>("kiv.gui.Widget"));
                page = panes.back()->get();
                ASSERT_EQ(call(container.get(), "addWidget", {&page}), 3) << c.classId;
            }
            pages.push_back(page);
        }
        int one = 1;
        // The answer is left unchecked, because the list includes the splitter, which has no
        // current page.
        call(container.get(), "setCurrentPage", {&one});
        kiv::gui::ComponentList listed;
        // An entry that is no page and the odd index 7 go in, so the check fails if either
        // argument is left as it was.
        listed.push_back(container.get());
        int current = 7;
        ASSERT_EQ(call(container.get(), "getPageWidgets", {&listed, &current}), 3) << c.classId;
        EXPECT_EQ(std::vector<kiv::IComponent*>(listed.begin(), listed.end()), pages) << c.classId;
        EXPECT_EQ(current, c.current) << c.classId;

        if (c.addsPages) {
            int zero = 0;
            ASSERT_EQ(call(container.get(), "removePage", {&zero}), 3) << c.classId;
        } else {
            // Panes are released from outside, while the other containers are asked to remove
            // their page; in both cases the first page has to leave the list.
            panes.front()->release();
        }
        pages.erase(pages.begin());
        guitest::spin(10);
        // The list still holds the three pages of the first call and must come back with two.
        ASSERT_EQ(call(container.get(), "getPageWidgets", {&listed, &current}), 3) << c.classId;
        // Compared with the expected pages after their first entry was erased, so the order of the
        // two that remain counts too.
        EXPECT_EQ(std::vector<kiv::IComponent*>(listed.begin(), listed.end()), pages) << c.classId;
    }
}

// The single plug slots of the containers: the name listed in any case but installed exactly,
// the kind checked, an empty name with no plug emptying the slot, a released plug told once.
struct GlueCase {
    // Class ids of the container and of a plug its slot accepts, with the exact slot name between
    // them.
    const char* owner;
    const char* slot;
    const char* plug;
};

TEST(GuiGlue, SingleSlotsOfTheContainers) {
    guitest::application();
    const GlueCase cases[] = {
        {"kiv.gui.TabWidget", "FocusGroup", "kiv.gui.FocusGroup"},
        {"kiv.gui.StackedWidget", "FocusGroup", "kiv.gui.FocusGroup"},
        {"kiv.gui.FocusWidgetContainer", "FocusGroup", "kiv.gui.FocusGroup"},
        {"kiv.gui.WidgetContainer", "DesignPageContainer", "kiv.gui.TabWidget"},
        {"kiv.gui.ModuleWidget", "module", "kiv.guitest.PageModule"},
    };
    for (const GlueCase& c : cases) {
        Made owner(c.owner);
        // Held by pointer, so the plug can be destroyed below while its owner lives on.
        auto plug = std::make_unique<Made>(c.plug);
        Made wrongKind("kiv.guitest.Probe");
        std::string lower = c.slot;
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        std::vector<kiv::IComponent*> listed;
        ASSERT_TRUE(owner->getPlugs(lower, listed)) << c.owner;
        // An empty slot is listed as one null entry, not as an empty list.
        EXPECT_EQ(listed, std::vector<kiv::IComponent*>{nullptr}) << c.owner;
        // The slot "module" is lower case already, so there is no wrong spelling to try on it.
        if (lower != c.slot) {
            EXPECT_FALSE(owner->installPlugToSlot(lower, plug->get())) << c.owner;
        }
        EXPECT_TRUE(owner->installPlugToSlot(c.slot, plug->get())) << c.owner;
        listed.clear();
        owner->getPlugs(c.slot, listed);
        EXPECT_EQ(listed, std::vector<kiv::IComponent*>{plug->get()}) << c.owner;
        // Whether the wrong kind is turned away is not asserted at this call; the check after the
        // nameless removal is that the slot is empty.
        owner->installPlugToSlot(c.slot, wrongKind.get());
        owner->uninstallPlugFromSlot("", nullptr);
        listed.clear();
        owner->getPlugs(c.slot, listed);
        EXPECT_EQ(listed, std::vector<kiv::IComponent*>{nullptr}) << c.owner << " emptied";
        // Installed once more, which shows that an emptied slot can be filled again and sets up
        // the release that follows.
        EXPECT_TRUE(owner->installPlugToSlot(c.slot, plug->get())) << c.owner;
        plug.reset();  // released while plugged
        listed.clear();
        owner->getPlugs(c.slot, listed);
        // The owner has to notice the release; otherwise the slot would still list a component
        // that no longer exists.
        EXPECT_EQ(listed, std::vector<kiv::IComponent*>{nullptr}) << c.owner << " released";
    }
}

// The focus-group slot lets its group go for a removal with no component or with any focus
// group, by its exact name or none; another kind or another name leaves it.
TEST(GuiGlue, TheFocusGroupSlotKeepsItsGroupAgainstOtherRemovals) {
    guitest::application();
    for (const char* classId : {"kiv.gui.TabWidget", "kiv.gui.StackedWidget",
                                "kiv.gui.FocusWidgetContainer", "kiv.gui.LogWidget"}) {
        SCOPED_TRACE(classId);
        Made owner(classId);
        Made group("kiv.gui.FocusGroup");
        Made otherGroup("kiv.gui.FocusGroup");
        Made wrongKind("kiv.guitest.Probe");
        // Gives the component in the slot, or null for an empty one, and checks that the slot is
        // listed with exactly one entry.
        const auto held = [&owner] {
            std::vector<kiv::IComponent*> listed;
            EXPECT_TRUE(owner->getPlugs("FocusGroup", listed));
            EXPECT_EQ(listed.size(), 1u);
            return listed.empty() ? nullptr : listed.front();
        };
        EXPECT_FALSE(owner->installPlugToSlot("FocusGroup", wrongKind.get()));
        EXPECT_EQ(held(), nullptr);
        ASSERT_TRUE(owner->installPlugToSlot("FocusGroup", group.get()));
        // Four removals that must change nothing: a wrong kind with no name and with the exact
        // name, the slot name in the wrong case, and another slot's name even with the right
        // group.
        owner->uninstallPlugFromSlot("", wrongKind.get());
        owner->uninstallPlugFromSlot("FocusGroup", wrongKind.get());
        owner->uninstallPlugFromSlot("focusgroup", nullptr);
        owner->uninstallPlugFromSlot("Widget", group.get());
        EXPECT_EQ(held(), group.get());
        // The kind is what counts, not the identity: a focus group that was never plugged still
        // empties the slot.
        owner->uninstallPlugFromSlot("", otherGroup.get());
        EXPECT_EQ(held(), nullptr);
        // The slot was just emptied, so the group goes back in before the removal by name alone is
        // tried.
        ASSERT_TRUE(owner->installPlugToSlot("FocusGroup", group.get()));
        owner->uninstallPlugFromSlot("FocusGroup", nullptr);
        EXPECT_EQ(held(), nullptr);
    }
}

TEST(GuiModuleWidget, ShowsThePluggedModulesScene) {
    guitest::application();
    Made holder("kiv.gui.ModuleWidget");
    Made module("kiv.guitest.PageModule");
    Made scene("kiv.gui.Widget");
    kiv::IComponent* sceneComponent = scene.get();
    // The module gets its scene before it is plugged, so the holder finds it at the install.
    ASSERT_EQ(call(module.get(), "setScene", {&sceneComponent}), 3);
    ASSERT_TRUE(holder->installPlugToSlot("module", module.get()));
    QLayout* layout = qtWidget(holder.get())->layout();
    ASSERT_NE(layout, nullptr);
    // Index 0 shows that the scene's widget is in the holder's own layout, in first place.
    EXPECT_EQ(layout->indexOf(qtWidget(scene.get())), 0);
    holder->uninstallPlugFromSlot("module", nullptr);
    // Qt gives -1 for a widget that is not in the layout: unplugging the module takes its scene
    // out again.
    EXPECT_EQ(layout->indexOf(qtWidget(scene.get())), -1);
}

}  // namespace
