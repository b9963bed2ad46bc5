// The screen builders: a table of definitions, each with the registry, view list and widget
// tree it gives, built over the view grid's doubles and the GUI bundle's containers.

#include <gtest/gtest.h>

#include <QTabBar>
#include <QTabWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kiv.gui/container/ipagecontainers.h"
#include "kiv.gui/widget/nativewidget.h"
#include "screentesting.h"

namespace {

using kiv::RESULT_OK;
using kiv::mvc::IUIView;

// Both expectations are exact. A probed id that is missing from the map must not be registered, so
// an absent entry states that the builder skipped that element.
struct BuildCase {
    const char* what;
    const char* definition;
    std::map<std::string, std::string> registered;  // id -> class id
    int listedViews;
    std::function<void(IUIView*)> check;  // more to look at, or empty
};

// The result code is not looked at; found starts as null, so a lookup that writes nothing reads as
// not registered.
kiv::IComponent* registeredAs(IUIView* view, const std::string& id) {
    kiv::IComponent* found = nullptr;
    view->findComponent(id, found);
    return found;
}

QTabWidget* tabsOf(IUIView* view, const std::string& id) {
    return kiv::gui::nativeObject<QTabWidget>(registeredAs(view, id),
                                              kiv::gui::ITabWidget::kInterfaceId);
}

// Starts as true, so a call that writes nothing cannot pass for a hidden widget in the check that
// expects false.
bool visible(kiv::IComponent* widget) {
    bool shown = true;
    kiv::gui::IWidget::cast(widget)->isVisible(shown);
    return shown;
}

// The ids looked up for every case. An id used in a new definition has to be added here, or its
// absence goes unnoticed; "inner", "lay", "tv" and "nameless" are here only to show that nothing
// was registered under them.
const std::vector<std::string> kProbedIds = {
    "outer", "inner", "lbl",  "tabs", "page",  "p1",   "p2",    "plain", "lay",     "tv",
    "hid",   "nav",   "form", "tree", "table", "pane", "stack", "split", "nameless"};

class BuilderTest : public mvctest::ScreenTest {};

// Runs the table row by row: load the definition, compare the registry and the view count, then
// run the row's own check.
TEST_F(BuilderTest, DefinitionsBuildTheirComponentTrees) {
    const std::vector<BuildCase> cases = {
        {"a layout inside a layout is skipped, a custom view in it is built",
         R"T(ui{ content{ hlayout{ string id="outer";
               hlayout{ string id="inner"; }
               customview{ string component="Label"; string id="lbl"; } } } })T",
         {{"outer", "kiv.gui.HLayout"}, {"lbl", "kiv.gui.Label"}},
         0,
         {}},
        {"only the short name selects the tab kind",
         R"T(ui{ content{ widget{ string component="kiv.gui.TabWidget"; string id="tabs";
               tab{ wstring title="甲"; widget{ string component="Widget"; string id="page"; } }
             } } })T",
         {{"tabs", "kiv.gui.TabWidget"}},
         0,
         [](IUIView* view) {
             // The dotted name still makes a tab widget, but its tab record is not read: there are
             // no pages, and "page" is missing from the expected registry. An ASSERT in a lambda
             // leaves only the lambda, so the loop goes on to the next case.
             ASSERT_NE(tabsOf(view, "tabs"), nullptr);
             EXPECT_EQ(tabsOf(view, "tabs")->count(), 0);
         }},
        {"a tab without a child adds no page; without closed it shows a close button",
         R"T(ui{ content{ widget{ string component="TabWidget"; string id="tabs";
               tab{ wstring title="空"; }
               tab{ wstring title="一"; widget{ string component="Widget"; string id="p1"; } }
               tab{ wstring title="二"; bool closed=false;
                    widget{ string component="Widget"; string id="p2"; } }
             } } })T",
         {{"tabs", "kiv.gui.TabWidget"}, {"p1", "kiv.gui.Widget"}, {"p2", "kiv.gui.Widget"}},
         0,
         [](IUIView* view) {
             QTabWidget* tabs = tabsOf(view, "tabs");
             ASSERT_NE(tabs, nullptr);
             // Three tab records give two pages. The first has no child and takes no position, so
             // "一" is at 0 and "二" at 1.
             ASSERT_EQ(tabs->count(), 2);
             EXPECT_EQ(tabs->tabText(0), QStringLiteral("一"));
             EXPECT_NE(tabs->tabBar()->tabButton(0, QTabBar::RightSide), nullptr);
             // A tab with closed=false may have no button at all or a hidden one; both count as
             // not closable.
             const QWidget* second = tabs->tabBar()->tabButton(1, QTabBar::RightSide);
             EXPECT_TRUE(second == nullptr || second->isHidden());
         }},
        {"a plain widget with a layout and a view builds neither",
         R"T(ui{ content{ widget{ string component="Widget"; string id="plain";
               hlayout{ string id="lay"; }
               tableview{ string id="tv"; string dataset="orders"; } } } })T",
         {{"plain", "kiv.gui.Widget"}},
         0,
         {}},
        {"a container of the views section comes out hidden and listed",
         R"T(ui{ views{ widget{ string component="Widget"; string id="hid"; }
                        widget{ string component="Widget"; } } })T",
         {{"hid", "kiv.gui.Widget"}},
         1,
         [](IUIView* view) { EXPECT_FALSE(visible(registeredAs(view, "hid"))); }},
        {"a custom view's short name is a GUI class, a dotted one is taken whole",
         R"T(ui{ content{ customview{ string component="Label"; string id="lbl"; }
                          customview{ string component="kiv.mvc.DBNavigator"; string id="nav"; }
                          customview{ string id="nameless"; } } })T",
         {{"lbl", "kiv.gui.Label"}, {"nav", "kiv.mvc.DBNavigator"}},
         0,
         {}},
        {"data views of the views section are listed, tree views too, in order",
         R"T(ui{ views{ formview{ string id="form"; }
                        treeview{ string id="tree"; }
                        tableview{ string id="table"; }
                        formview{ } } })T",
         {{"form", "kiv.mvc.FormView"},
          {"tree", "kiv.mvc.TreeView"},
          {"table", "kiv.mvc.TableView"}},
         3,
         [](IUIView* view) {
             kiv::mvc::ComponentList views;
             // The null put in first shows that dataViews appends and does not clear. The size is
             // 3 from that null, the form and the table; the tree counts among the three listed
             // views but is not handed out as a data view, and the formview without an id is in
             // neither.
             views.push_back(nullptr);
             EXPECT_EQ(view->dataViews(views), RESULT_OK);
             ASSERT_EQ(views.size(), 3u);
             EXPECT_EQ(views[1], registeredAs(view, "form"));
             EXPECT_EQ(views[2], registeredAs(view, "table"));
             kiv::IComponent* form = nullptr;
             // The number 7 is beyond any position in this definition, and the form is still the
             // answer.
             EXPECT_EQ(view->formView(7, form), RESULT_OK);
             // The expected side is converted to IFormView as well, because an interface pointer
             // need not equal the pointer the registry gives.
             EXPECT_EQ(form, registeredAs(view, "form")->as("kiv.mvc.IFormView"));
         }},
        {"stacked widgets and splitters take their children as pages and panes",
         R"T(ui{ content{ widget{ string component="StackedWidget"; string id="stack";
               widget{ string component="Widget"; string id="page"; }
               hlayout{ string id="lay"; } }
             widget{ string component="Splitter"; string id="split";
               widget{ string component="Widget"; string id="pane"; } } } })T",
         {{"stack", "kiv.gui.StackedWidget"},
          {"page", "kiv.gui.Widget"},
          {"split", "kiv.gui.Splitter"},
          {"pane", "kiv.gui.Widget"}},
         0,
         [](IUIView* view) {
             // Starts at 0, so the expected 1 has to come from the call. The stack has two
             // children, but the layout "lay" adds no page and is not registered.
             int pages = 0;
             kiv::gui::IStackedWidget::cast(registeredAs(view, "stack"))->count(pages);
             EXPECT_EQ(pages, 1);
         }},
    };
    for (const BuildCase& c : cases) {
        // Adds the case's description to each failure below, including those raised inside its
        // check.
        SCOPED_TRACE(c.what);
        // Counts and registries are compared exactly and ids such as "lbl" and "page" recur, so
        // the screen must hold nothing from the case before.
        IUIView* view = screen();
        // The file name repeats, but defineFile gives a new define id each time. A definition that
        // fails to load ends the whole table, not just its row.
        ASSERT_EQ(view->loadUIDefine(defineFile("case.xml", *mvctest::parsedRecord(c.definition))),
                  RESULT_OK);
        EXPECT_EQ(registry(view, kProbedIds), c.registered);
        // No case expects -1, so a call that writes nothing fails even where 0 views are expected.
        int listed = -1;
        view->viewCount(listed);
        EXPECT_EQ(listed, c.listedViews);
        // Rows with {} hold an empty function; calling it would throw.
        if (c.check) c.check(view);
    }
}

// Properties reach a container after its children; one without a name changes nothing.
TEST_F(BuilderTest, PropertyRecordsWithANameReachTheContainer) {
    IUIView* view = screen();
    ASSERT_EQ(view->loadUIDefine(defineFile("props.xml", *mvctest::parsedRecord(R"T(ui{
      content{ widget{ string component="Widget"; string id="plain";
        property{ string name="ToolTip"; wstring _tooltip="提示"; }
        property{ wstring _tooltip="无名"; } } } })T"))),
              RESULT_OK);
    std::wstring tip;
    kiv::gui::IWidget::cast(registeredAs(view, "plain"))->toolTip(tip);
    // The nameless record comes second, so if it were applied the text would read "无名".
    EXPECT_EQ(tip, L"提示");
}

TEST_F(BuilderTest, ViewWidgetAnswersZeroWithoutARegisteredListedView) {
    IUIView* view = screen();
    kiv::IComponent* widget = nullptr;
    // Nothing is loaded yet, so position 0 has no view to answer with.
    EXPECT_EQ(view->viewWidget(0, widget), kiv::RESULT_NONE);
    ASSERT_EQ(view->loadUIDefine(defineFile("hidden.xml", *mvctest::parsedRecord(R"T(ui{
      views{ widget{ string component="Widget"; string id="hid"; } } })T"))),
              RESULT_OK);
    EXPECT_EQ(view->viewWidget(0, widget), RESULT_OK);
    // The view is hidden but still found at position 0, and it is handed out as its IWidget
    // interface, hence the conversion on the expected side.
    EXPECT_EQ(widget, registeredAs(view, "hid")->as(kiv::gui::IWidget::kInterfaceId));
}

}  // namespace
