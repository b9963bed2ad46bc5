// A whole screen from the run tree: the UI view loads a definition whose tab holds a navigator
// above a table over the main list (a record file behind the list's extension); the
// navigator's buttons add and save an object the table edits.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QWidget>
#include <set>
#include <string>

#include "kiv.gui/widget/nativewidget.h"
#include "kiv.mvc/view/navigatorimpl.h"
#include "kiv.mvc/view/tableviewimpls.h"
#include "kivtest/runlaterhost.h"
#include "screentesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_OK;
using kiv::data::Record;

// The class name "Order" ties the texts together: kScreen's dataset names it as classname and
// kOrders uses it for its records. The attribute names qty and name are what the bindings "@qty"
// and "@name" in kTableElement refer to.
const char* const kOrderMeta = R"T(meta{ metaclassdefines{
  c{ string name="Order"; string primarykey="____guid";
     attribute{ string name="qty"; string datatype="integer"; wstring label="数量"; }
     attribute{ string name="name"; string datatype="wstring"; wstring label="名称"; } }
} })T";

// The types of the first two entries, integer and wstring, are the datatypes of the two attributes
// in kOrderMeta. An attribute of another datatype would need its own entry here.
const char* const kOrderEntities = R"T(entities{ gridview{
  g{ string name="intcell"; string type="integer"; render{ wstring name="text"; } }
  g{ string name="textcell"; string type="wstring"; render{ wstring name="text"; } }
  g{ string name="header"; string type="caption"; render{ wstring name="text"; } }
  g{ string name="label"; string type="caption"; render{ wstring name="text"; } }
} })T";

// The stored quantities 1 and 2 must stay different from the 7 the test commits, since the final
// check tells the orders apart by quantity alone.
const char* const kOrders = R"T(ROOT{
  Order{ string ____guid="o1"; int32 qty=1; wstring name="甲"; }
  Order{ string ____guid="o2"; int32 qty=2; wstring name="乙"; }
})T";

// Used twice: spliced into kScreen, and given alone to the table's setUIDefine(). It must stay
// above kScreen, because strings of one source file are initialised in the order of their
// definitions and kScreen copies this one.
const std::string kTableElement = R"T(tableview{ string id="table"; string dataset="orders";
  headers{ header{ int32 x=1; int32 y=1; string binding="@qty"; }
           header{ int32 x=2; int32 y=1; string binding="@name"; } }
  body{ dbitem{ int32 x=1; int32 y=1; string binding="@qty"; }
        dbitem{ int32 x=2; int32 y=1; string binding="@name"; } } })T";

// The ids are the test's handles: "tabs", "nav" and "table" are looked up in the view, and
// "orders" is the data set that both the navigator's _dataset property and the table name. The
// extend entry chooses the component that later receives the record file's path.
const std::string kScreen = R"T(ui{ wstring name="订单";
  model{ dataset{ string id="orders"; string classname="Order";
    extend{ string componentname="kiv.mvctest.RecordFileListExtend"; } } }
  content{ widget{ string component="TabWidget"; string id="tabs";
    tab{ wstring title="订单"; widget{ string component="Widget"; string id="page";
      vlayout{ string id="column";
        customview{ string component="kiv.mvc.DBNavigator"; string id="nav";
          property{ string name="Dataset"; string _dataset="orders"; } }
        )T" + kTableElement +
                            R"T( } } } } } })T";

QWidget* screenWidgetOf(IComponent* component) {
    return kiv::gui::nativeObject<QWidget>(component, kiv::gui::IWidget::kInterfaceId);
}

// Adds to the shared screen fixture a checked lookup by id and a count of the objects a list still
// has to save.
class ScreenEndToEnd : public mvctest::ScreenTest {
protected:
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
    // lookup the result is normally still null, which passes through the callers' casts and stops
    // at their ASSERT_NE.
    IComponent* registered(kiv::mvc::IUIView* view, const std::string& id) {
        IComponent* found = nullptr;
        EXPECT_EQ(view->findComponent(id, found), RESULT_OK) << id;
        return found;
    }
    // Counts the entries under NEWOBJECTS in the list's change record. If that section is not
    // valid the answer is 0, so a list without pending objects needs no special case in the test.
    static int newObjects(kiv::mvc::IBusinessObjectList* list) {
        Record changes("LOG");
        list->getChanges(changes);
        const Record& added = changes.at("NEWOBJECTS");
        return added.isValid() ? static_cast<int>(added.count()) : 0;
    }
};

// Runs in four stages that depend on each other: build the screen with its managers, load two
// orders from a file, add and save a third through the navigator, then draw the screen and look
// for the bar in the picture.
TEST_F(ScreenEndToEnd, TheNavigatorAddsAndSavesWhatTheTableEdits) {
    // Deferred work is driven by hand: kiv_runlater_run() follows each click and the cell commit,
    // before their results are read.
    kivtest::RunLaterHost host;
    auto* meta = kiv::mvc::IMetaManager::cast(make(kiv::mvc::kMetaManagerClass));
    ASSERT_EQ(meta->loadMetaDefine(defineFile("ometa.xml", *mvctest::parsedRecord(kOrderMeta))),
              RESULT_OK);
    ASSERT_EQ(
        meta->loadEntityDefine(defineFile("oentity.xml", *mvctest::parsedRecord(kOrderEntities))),
        RESULT_OK);
    IComponent* parent = make("kiv.gui.Widget");
    ASSERT_EQ(kiv::gui::IWidget::cast(parent)->create(nullptr), RESULT_OK);
    auto* view = kiv::mvc::IUIView::cast(make(kiv::mvc::kUIViewClass));
    ASSERT_NE(view, nullptr);
    // The same meta manager goes to the view and to its list manager, and both get it before
    // loadUIDefine() reads a model section that names the class "Order".
    ASSERT_TRUE(view->setMetaManager(meta));
    IComponent* lists = view->businessObjectListManager();
    auto* manager = kiv::mvc::IBusinessObjectListManager::cast(lists);
    ASSERT_TRUE(manager->installMetaManager(meta));
    ASSERT_EQ(view->create(parent), RESULT_OK);
    ASSERT_EQ(view->loadUIDefine(defineFile("screen.xml", *mvctest::parsedRecord(kScreen.c_str()))),
              RESULT_OK);

    IComponent* found = nullptr;
    ASSERT_EQ(view->businessObjectList("orders", found), RESULT_OK);
    // The implementation class is needed because the test goes on to set the prompts, reach the
    // extension through getPlug() and update the actions.
    auto* list = dynamic_cast<kiv::mvc::BusinessObjectListImpl*>(found);
    ASSERT_NE(list, nullptr);
    list->setPrompts(&prompts_);
    // The file has to exist before load(), and the extension has to know its path by then: write,
    // setFile, load, in that order.
    ASSERT_TRUE(mvctest::parsedRecord(kOrders)->writeToRecordFile(pathOf("orders.rec")));
    std::wstring file = pathOf("orders.rec");
    ASSERT_EQ(kivtest::call(list->getPlug("BusinessObjectListExtend"), "setFile", file), RESULT_OK);
    ASSERT_EQ(list->load(), RESULT_OK);
    ASSERT_EQ(list->moveTo(0, false), RESULT_OK);

    // The view set's part: the managers go into the table and the navigator.
    auto* table = dynamic_cast<kiv::mvc::TableViewImpl*>(registered(view, "table"));
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->installPlugToSlot("MetaManager", meta));
    ASSERT_TRUE(table->installPlugToSlot("BusinessObjectListManager", lists));
    // The table receives its element only after both managers are plugged in, since the element
    // names a data set and attributes.
    ASSERT_EQ(table->setUIDefine(*mvctest::parsedRecord(kTableElement.c_str())), RESULT_OK);
    auto* navigator = dynamic_cast<kiv::mvc::DBNavigatorImpl*>(registered(view, "nav"));
    ASSERT_NE(navigator, nullptr);
    ASSERT_TRUE(navigator->installPlugToSlot("BusinessObjectListManager", lists));
    ASSERT_TRUE(navigator->isReady());
    int rows = 0;
    // Three rows are one header row and the two stored orders, so the count is always one more
    // than the list's.
    table->rowCount(nullptr, rows);
    EXPECT_EQ(rows, 3);

    // The application grants the rights; the browsing state then enables "new".
    ASSERT_EQ(list->setRights(true, true, true, true, true), RESULT_OK);
    list->updateActions(2);
    auto button = [navigator](int index) {
        return qobject_cast<QAbstractButton*>(screenWidgetOf(navigator->button(index)));
    };
    ASSERT_TRUE(button(kiv::mvc::DBNavigatorImpl::kNewButton)->isEnabled());
    button(kiv::mvc::DBNavigatorImpl::kNewButton)->click();
    kiv_runlater_run();
    table->rowCount(nullptr, rows);
    EXPECT_EQ(rows, 4);
    // The order exists in the list but is not saved yet: the table shows 1 + 3 rows and the change
    // record holds one new object.
    EXPECT_EQ(newObjects(list), 1);

    int cursor = -1;
    list->getCursor(cursor);
    // The cursor counts objects from 0 while table row 0 is the header, so cursor 2, the third
    // order, is row 3.
    int row = cursor + 1;
    // The first body cell, which kTableElement binds to "@qty"; the 7 therefore ends up in the
    // quantity.
    std::string cell = "body0";
    kiv::data::Variant value(7);
    ASSERT_EQ(kivtest::call(table->viewModel(), "commitCell", row, cell, value), RESULT_OK);
    kiv_runlater_run();
    ASSERT_TRUE(button(kiv::mvc::DBNavigatorImpl::kSaveButton)->isEnabled());
    button(kiv::mvc::DBNavigatorImpl::kSaveButton)->click();
    kiv_runlater_run();
    EXPECT_TRUE(prompts_.shown.empty());
    EXPECT_EQ(newObjects(list), 0);
    // Reads the file back into a fresh record, so the checks see what was written and not what the
    // list holds in memory.
    Record stored;
    ASSERT_TRUE(stored.loadFromRecordFile(pathOf("orders.rec")));
    // The count is checked first because the set below would merge equal quantities. The set also
    // leaves the order of the stored records open.
    ASSERT_EQ(stored.count(), 3u);
    std::set<int> quantities;
    for (unsigned int i = 0; i < stored.count(); ++i) {
        quantities.insert(stored.at(i).getValueByName("qty").toInt32());
    }
    EXPECT_EQ(quantities, (std::set<int>{1, 2, 7}));

    // The screen's picture holds the bar: its buttons are drawn where the bar lies.
    QWidget* main = screenWidgetOf(view->widget());
    QWidget* bar = screenWidgetOf(navigator->widget());
    ASSERT_NE(main, nullptr);
    ASSERT_NE(bar, nullptr);
    // mapTo() below requires main to be an ancestor of bar.
    EXPECT_TRUE(main->isAncestorOf(bar));
    // The tab widget is no item of a layout: it is sized to the screen, which is then shown.
    QWidget* tabs = screenWidgetOf(registered(view, "tabs"));
    ASSERT_NE(tabs, nullptr);
    // Tabs, main widget and picture share the size 400 by 300, so a position in main is also a
    // pixel position in the picture.
    tabs->resize(400, 300);
    main->resize(400, 300);
    main->show();
    // Lets pending show, resize and layout events run before the bar's geometry is read.
    QApplication::processEvents();
    IComponent* image = nullptr;
    ASSERT_EQ(kiv::gui::IWidget::cast(view->widget())->renderToImage(400, 300, Record(), image),
              RESULT_OK);
    ASSERT_NE(image, nullptr);
    // The image's owner() value is taken as the address of its QImage, so the pixels are read
    // before image->release() at the end.
    const auto* picture = reinterpret_cast<const QImage*>(static_cast<uintptr_t>(image->owner()));
    ASSERT_NE(picture, nullptr);
    const QRect place(bar->mapTo(main, QPoint(0, 0)), bar->size());
    EXPECT_EQ(place.height(), 35);
    std::set<QRgb> colours;
    // QRect::bottom() is top + height - 1, so <= covers the last row: a top of 0 and a height of
    // 35 give rows 0 to 34. The second condition keeps pixel() inside the picture.
    for (int y = place.top(); y <= place.bottom() && y < picture->height(); ++y) {
        for (int x = place.left(); x <= place.right() && x < picture->width(); ++x) {
            colours.insert(picture->pixel(x, y));
        }
    }
    // A bar painted in one flat colour, or in one colour with a plain border, would give at most
    // two; more means something is drawn on it.
    EXPECT_GT(colours.size(), 2u);
    image->release();
}

}  // namespace
