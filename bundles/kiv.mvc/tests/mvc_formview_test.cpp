// The form and grid-form views on the view grid's doubles: where their items lie, the grid
// settings and messages of a definition, how each kind of item resolves to its entity, and
// how edits reach the list, its log and the views' data signal.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kivtest/runlaterhost.h"
#include "mvcviewtesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::data::RecordRef;
using kiv::data::Variant;
using kiv::mvc::CellDef;
using kiv::mvc::FormViewImpl;
using kiv::mvc::GridFormViewImpl;
using mvctest::parsedRecord;
using Entries = std::vector<std::string>;

// Accepts 36 lower-case hexadecimal digits and dashes in braces, the length of 32 digits plus four
// dashes. Where the dashes stand is not checked, as the tests need only tell a generated name from
// one that was written out. The expression is compiled once, on the first call.
bool isBracedUuid(const std::string& text) {
    static const QRegularExpression uuid(QStringLiteral("^\\{[0-9a-f-]{36}\\}$"));
    return uuid.match(QString::fromStdString(text)).hasMatch();
}

// Adds helpers that work through the double of the view model, so that reads and commits take the
// same way into the view as those of a real grid.
class MvcFormView : public mvctest::MvcViewTest {
protected:
    // The value the view model double's grid reads for every cell of every row.
    static Entries rowsOf(IComponent* view) {
        // The entries have the form row, cell, value, so "0 body1 n1" is the text n1 in cell body1
        // of row 0. The cast is used unchecked: the view must be a grid view.
        Entries rows;
        auto* grid = dynamic_cast<kiv::mvc::IDBGridView*>(view);
        EXPECT_EQ(kivtest::call(grid->viewModel(), "readRows", rows), RESULT_OK);
        return rows;
    }
    // Lets the view model double carry out the edit and returns what it answered, so a refusal by
    // the view or the list's extension shows up as this result. Row and cell are the grid's: row 0
    // is the form's single row.
    static kiv::RESULT commitCell(IComponent* view, int row, std::string cell, Variant value) {
        auto* grid = dynamic_cast<kiv::mvc::IDBGridView*>(view);
        return kivtest::call(grid->viewModel(), "commitCell", row, cell, value);
    }
    // Installs a recording extension in the list and returns it, so that a test can tell it how to
    // answer and read its journal afterwards.
    IComponent* listExtend(kiv::mvc::BusinessObjectListImpl* list) {
        IComponent* extend = make("kiv.mvctest.RecordingListExtend");
        EXPECT_TRUE(list->installBusinessObjectListExtend(extend));
        return extend;
    }
};

// Positions in a definition count from 1, and the items become the cells body0 and body1 in their
// order. The second item is two units wide, and the second of the three column widths is no
// number; the form and the grid form treat both differently.
const char* const kTwoItems = R"T(form{ string id="f"; string dataset="orders";
  string xscales="100,abc,80";
  content{ dbitem{ int32 x=1; int32 y=1; string binding="@qty"; }
           dbitem{ int32 x=2; int32 y=1; int32 width=2; string binding="@name"; } } })T";

TEST_F(MvcFormView, FormItemsLieOnEverySecondLineWithSpacingLinesBetween) {
    FormViewImpl* form = boundView<FormViewImpl>("kiv.mvc.FormView", orders(2));
    ASSERT_EQ(form->setUIDefine(*parsedRecord(kTwoItems)), RESULT_OK);
    const Entries journal = layoutJournal(form);
    EXPECT_TRUE(contains(journal, "createGrid f"));
    // The numbers are column, row, width and height, counted from 0. A form puts a spacing line
    // after every unit, so x becomes column 2 * (x - 1): x=1 gives 0 and x=2 gives 2. A width of 2
    // spans two units and the line between them, which makes 3.
    EXPECT_EQ(startingWith(journal, "template body field"),
              (Entries{"template body field body0 0,0,1,1 entity=intbox style= required=1",
                       "template body field body1 2,0,3,1 entity=textbox style= required=0"}));
    EXPECT_EQ(startingWith(journal, "hori line"),
              (Entries{"hori line 1=100", "hori line 2=5", "hori line 3=80", "hori line 4=5"}));
    // The view's own cell map counts from 1 while the template counts from 0, so column 2 and row
    // 0 above are column 3 and row 1 here.
    const CellDef& wide = form->core().cells()["body1"];
    EXPECT_EQ(std::vector<int>({wide.column, wide.row, wide.width, wide.height}),
              std::vector<int>({3, 1, 3, 1}));
}

TEST_F(MvcFormView, AFormTallerThanItsItemsGetsAFillerAndOneSizePerRow) {
    FormViewImpl* form = boundView<FormViewImpl>("kiv.mvc.FormView", orders(1));
    ASSERT_EQ(form->setUIDefine(*parsedRecord(R"T(form{ string dataset="orders"; int32 height=10;
      content{ dbitem{ int32 x=1; int32 y=1; string binding="@qty"; }
               label{ int32 x=1; int32 y=3; wstring text="尾"; } } })T")),
              RESULT_OK);
    const Entries journal = layoutJournal(form);
    EXPECT_TRUE(contains(journal, "template body defaultRowHeight 25"));
    // The label at y=3 lies on row 4, counted from 0, which is not enough for a height of 10. The
    // filler cell on row 9, with no entity, stretches the template to ten rows.
    EXPECT_TRUE(contains(journal, "template body field ____ 0,9,1,1 entity= style= required=0"));
    // One size for each of the ten rows, with item rows of 25 and spacing rows of 5 taking turns.
    EXPECT_EQ(
        startingWith(journal, "template body rowSize"),
        (Entries{"template body rowSize 25", "template body rowSize 5", "template body rowSize 25",
                 "template body rowSize 5", "template body rowSize 25", "template body rowSize 5",
                 "template body rowSize 25", "template body rowSize 5", "template body rowSize 25",
                 "template body rowSize 5"}));
    // This definition has no id, so the view makes up a unique name. With an id, as in the test
    // above, the grid is created under that id.
    EXPECT_TRUE(isBracedUuid(form->core().name));
}

TEST_F(MvcFormView, GridFormItemsTakeOneGridCellPerUnit) {
    GridFormViewImpl* view = boundView<GridFormViewImpl>("kiv.mvc.GridFormView", orders(1));
    ASSERT_EQ(view->setUIDefine(*parsedRecord(kTwoItems)), RESULT_OK);
    const Entries journal = layoutJournal(view);
    // No spacing lines here: the column is x - 1 and the width stays as written, so the second
    // item is 1,0,2,1 where the form view has 2,0,3,1.
    EXPECT_EQ(startingWith(journal, "template body field"),
              (Entries{"template body field body0 0,0,1,1 entity=intbox style= required=1",
                       "template body field body1 1,0,2,1 entity=textbox style= required=0"}));
    EXPECT_EQ(startingWith(journal, "hori line"), (Entries{"hori line 1=100", "hori line 3=80"}));
    EXPECT_TRUE(contains(journal, "grid lines 1 1"));
    EXPECT_TRUE(startingWith(journal, "template body rowSize").empty());
}

TEST_F(MvcFormView, AListPluggedIntoTheGridFormViewBindsItAndSendsItsRefreshes) {
    // Set up before the list and the view, so that calls they put off are queued and run when the
    // test asks for them.
    kivtest::RunLaterHost host;
    kiv::mvc::BusinessObjectListImpl* list = orders(2);
    GridFormViewImpl* view = boundView<GridFormViewImpl>("kiv.mvc.GridFormView", list);
    EXPECT_EQ(view->isModelReady(), RESULT_OK);
    std::vector<IComponent*> views;
    // Binding works in both directions: the list also has the view among its plugs, which is how
    // its refreshes find the view.
    ASSERT_TRUE(list->getPlugs("GridView", views));
    EXPECT_EQ(views, std::vector<IComponent*>{view});
    ASSERT_EQ(view->setUIDefine(*parsedRecord(kTwoItems)), RESULT_OK);
    // Empties the queue of what setting up the view has put off, so that the next run carries the
    // work of moveTo.
    kiv_runlater_run();
    ASSERT_EQ(list->moveTo(1, false), RESULT_OK);
    kiv_runlater_run();
    EXPECT_TRUE(contains(layoutJournal(view), "grid resetRenders 100 '' 1 0"));
    // After the move to the second object its values appear in row 0, because this view too shows
    // one object at a time.
    EXPECT_EQ(rowsOf(view), (Entries{"0 body0 1", "0 body1 n1"}));
}

TEST_F(MvcFormView, TheFormSetsItsGridAsItsDefinitionSays) {
    // extra is put into the definition's text after the data set. expected lists journal entries
    // in the order in which they must occur, and other entries are ignored.
    struct Case {
        const char* extra;
        Entries expected;
    };
    // The defaults are written first and the definition's values after them, so selectMode 2
    // appears before the mode asked for. The policy is compared with regard to case: multiple
    // gives mode 1, but Multiple is unknown and gives 0. yscale reaches both the vertical default
    // and the template's row height.
    const Case cases[] = {
        {"",
         {"hori header 0", "vert header 0", "grid highlight 0", "grid selectMode 2",
          "grid dragHori 0", "grid dragVert 0", "grid background 0", "grid lines 0 0"}},
        {R"T(string selectpolicy="multiple"; bool showxscale=true;)T",
         {"grid selectMode 2", "grid lines 1 0", "grid selectMode 1"}},
        {R"T(string selectpolicy="Multiple"; int32 xscale=70; int32 yscale=30;)T",
         {"grid selectMode 2", "hori default 70", "vert default 30", "grid selectMode 0",
          "template body defaultRowHeight 30"}},
    };
    for (const Case& c : cases) {
        FormViewImpl* form = boundView<FormViewImpl>("kiv.mvc.FormView", orders(1));
        const std::string text = std::string("form{ string dataset=\"orders\"; ") + c.extra + " }";
        ASSERT_EQ(form->setUIDefine(*parsedRecord(text.c_str())), RESULT_OK) << text;
        Entries relevant;
        // Keeps the journal's order and its repetitions. Comparing the filtered list with the
        // expected one therefore fails on a wrong order or an entry written twice, and not just on
        // a missing one.
        for (const std::string& entry : layoutJournal(form)) {
            for (const std::string& wanted : c.expected) {
                if (entry == wanted) relevant.push_back(entry);
            }
        }
        EXPECT_EQ(relevant, c.expected) << c.extra;
    }
}

TEST_F(MvcFormView, DefinitionErrorsAreLoggedInTheViewsOwnWords) {
    struct Case {
        const char* id;
        const char* define;
        kiv::RESULT result;
        std::vector<std::wstring> messages;
    };
    // A missing data set ends the definition with RESULT_NONE. Faults in the background or in
    // single items are logged one by one, background first and then the items in order, and the
    // definition still succeeds. The messages carry the class name of the view, so the two views
    // cannot share one fixed text.
    const Case cases[] = {
        {"kiv.mvc.FormView",
         "form{}",
         RESULT_NONE,
         {L"错误：FormViewImpl::setUIDefine: <tableview> dataset属性为空！"}},
        {"kiv.mvc.GridFormView",
         "form{}",
         RESULT_NONE,
         {L"错误：GridFormViewImpl::setUIDefine: <tableview> dataset属性为空！"}},
        {"kiv.mvc.FormView",
         R"T(form{ string dataset="orders"; bool alternatecolor=true; int32 color1=5;
                  content{ label{ int32 y=1; } dbitem{ int32 x=1; int32 y=1; } } })T",
         RESULT_OK,
         {L"错误：FormViewImpl::setUIDefine: <background> color2属性为空！",
          L"错误：FormViewImpl::界面格式定义错误，label控件 x不能为空！",
          L"错误：FormViewImpl::dbitem定义错误缺失Binding定义！"}},
        {"kiv.mvc.GridFormView",
         R"T(form{ string dataset="orders"; bool alternatecolor=true;
                  content{ metalabel{ int32 x=1; } } })T",
         RESULT_OK,
         {L"错误：GridFormViewImpl::setUIDefine: <background> color1属性为空！",
          L"错误：GridFormViewImpl::setUIDefine: <background> color2属性为空！",
          L"错误：GridFormViewImpl::界面格式定义错误，metalabel控件 y不能为空！"}},
    };
    for (const Case& c : cases) {
        // The listener gathers messages for the whole test, so it is emptied here to let the
        // comparison cover one case alone.
        listener_.events.clear();
        IComponent* view = make(c.id);
        ASSERT_TRUE(view->installPlugToSlot("MetaManager", metaManager()));
        auto* grid = dynamic_cast<kiv::mvc::IDBGridView*>(view);
        EXPECT_EQ(grid->setUIDefine(*parsedRecord(c.define)), c.result) << c.define;
        EXPECT_EQ(logged(), c.messages) << c.define;
    }
}

TEST_F(MvcFormView, AManagerWithoutTheDataSetStopsTheDefinitionWithItsMessage) {
    // The manager holds no lists, so the search for the data set fails in the manager and not for
    // want of one.
    IComponent* lists = make(kiv::mvc::kBusinessObjectListManagerClass);
    FormViewImpl* form = boundView<FormViewImpl>("kiv.mvc.FormView", nullptr);
    ASSERT_TRUE(form->installPlugToSlot("BusinessObjectListManager", lists));
    EXPECT_EQ(form->setUIDefine(*parsedRecord(R"T(form{ string dataset="nowhere"; })T")),
              RESULT_NONE);
    EXPECT_EQ(logged(),
              (std::vector<std::wstring>{
                  L"错误：FormViewImpl::setUIDefine: <tableview> 找不到dataset= nowhere ！"}));
    // The definition stopped before a layout grid was built.
    EXPECT_EQ(form->core().layoutGrid(), nullptr);
}

// By name, "setDataset" takes no arguments and binds; the data set comes from the property.
TEST_F(MvcFormView, SetDatasetByNameBindsToTheDataSetThePropertyNamed) {
    struct Case {
        const char* id;
        const wchar_t* unknown;
    };
    const Case cases[] = {
        {"kiv.mvc.FormView", L"错误：FormViewImpl::setDataset: dataset nowhere不存在！"},
        {"kiv.mvc.GridFormView", L"错误：GridFormViewImpl::setDataset: dataset nowhere不存在！"},
    };
    // The first slot of an argument array holds the number of arguments; pointers to the arguments
    // would follow it.
    void* none[] = {kiv::ProcArgs::countSlot(0)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        IComponent* view = make(c.id);
        const std::size_t before = logged().size();
        // Preset to a text that cannot be the answer, so that the empty key below is known to have
        // been written.
        std::string key = "?";
        ASSERT_TRUE(view->metaObject().getKpcKey("setDataset", key));
        EXPECT_EQ(key, "");
        // Without a data-set manager nothing happens.
        EXPECT_EQ(view->kpc("setDataset", none), RESULT_OK);
        EXPECT_EQ(logged().size(), before);

        IComponent* lists = make(kiv::mvc::kBusinessObjectListManagerClass);
        ASSERT_TRUE(view->installPlugToSlot("BusinessObjectListManager", lists));
        Record values;
        values.setValueByName("_dataset", std::string("nowhere"));
        // Setting the property stores the name without looking the data set up, so it succeeds for
        // a name the manager does not know. The failure comes with the binding call below.
        ASSERT_EQ(view->setProperty("Dataset", values, kiv::Order::nil()), RESULT_OK);
        EXPECT_EQ(view->kpc("setDataset", none), RESULT_NONE);
        const std::vector<std::wstring> texts = logged();
        // Exactly one message has been added; the count is taken against before because the
        // messages of the earlier round are still there.
        ASSERT_EQ(texts.size(), before + 1);
        EXPECT_EQ(texts.back(), c.unknown);
    }
}

// One item for every way an entity is found: an attribute whose type has one, an enumeration, a
// reference, an unknown attribute, a label for a meta name, a plain label, an attribute with its
// own settings and a list. Names count the items and not the cells, so a skipped item leaves a
// gap.
const char* const kEveryKind = R"T(form{ string dataset="orders";
  content{
    dbitem{ int32 x=1; int32 y=1; string binding="@qty"; }
    dbitem{ int32 x=1; int32 y=2; string binding="@tint"; }
    dbitem{ int32 x=1; int32 y=3; string binding="customer"; }
    dbitem{ int32 x=1; int32 y=4; string binding="@ghost"; }
    metalabel{ int32 x=1; int32 y=5; string binding="@qty"; wstring display="(font 12 true)"; }
    label{ int32 x=1; int32 y=6; wstring text="标题"; }
    dbitem{ int32 x=1; int32 y=7; string binding="@note"; }
    dbitem{ int32 x=1; int32 y=8; string binding="lines"; }
  } })T";

TEST_F(MvcFormView, EachKindOfItemResolvesToItsEntity) {
    struct Expected {
        const char* cell;
        const char* renderName;  // "uuid" for a generated entity
        int valueType;
        const char* typeName;
        int bindingKind;
        const char* entityAttributes;  // render and editor attribute counts of a generated one
    };
    // body3 and body7 are missing on purpose: @ghost is unknown to the meta and lines yields no
    // cell, which leaves six cells from eight items. A valueType of -1 is not compared. The
    // binding kind is 1 for a binding with @, 2 for a reference and 0 for the two labels.
    const Expected expected[] = {
        {"body0", "intbox", 5, "integer", 1, ""},
        {"body1", "colorbox", -1, "color", 1, ""},
        {"body2", "customer", 14, "Customer", 2, ""},
        {"body4", "uuid", 12, "", 0, "1 0"},
        {"body5", "label", 12, "", 0, ""},
        {"body6", "uuid", 11, "string", 1, "1 1"},
    };
    FormViewImpl* form = boundView<FormViewImpl>("kiv.mvc.FormView", orders(1));
    ASSERT_EQ(form->setUIDefine(*parsedRecord(kEveryKind)), RESULT_OK);
    kiv::mvc::CellMap& cells = form->core().cells();
    EXPECT_EQ(cells.size(), 6u);
    for (const Expected& e : expected) {
        ASSERT_EQ(cells.count(e.cell), 1u) << e.cell;
        const CellDef& cell = cells[e.cell];
        if (std::string(e.renderName) == "uuid") {
            EXPECT_TRUE(isBracedUuid(cell.renderName)) << e.cell << " " << cell.renderName;
            std::string entity = cell.renderName;
            std::string counts;
            // Asks the view model double how many render and editor attributes the generated
            // entity was given. The label for the meta name has a font for its render and nothing
            // for an editor, hence "1 0"; the note has one of both.
            EXPECT_EQ(kivtest::call(form->viewModel(), "entityAttributes", entity, counts),
                      RESULT_OK);
            EXPECT_EQ(counts, e.entityAttributes) << e.cell;
        } else {
            EXPECT_EQ(cell.renderName, e.renderName) << e.cell;
        }
        if (e.valueType >= 0) {
            EXPECT_EQ(cell.valueType, e.valueType) << e.cell;
        }
        EXPECT_EQ(cell.typeName, e.typeName) << e.cell;
        EXPECT_EQ(cell.bindingKind, e.bindingKind) << e.cell;
    }
    EXPECT_EQ(cells["body0"].toolTip, L"件数");
    EXPECT_TRUE(cells["body0"].required);
    EXPECT_EQ(cells["body1"].dbDataType, 5);
    EXPECT_EQ(cells["body2"].referenceName, "customer");
    EXPECT_EQ(cells["body2"].toolTip, L"客户");
    // The label shows the attribute's name from the meta, which is not the same text as the tool
    // tip of the cell bound to the same attribute.
    EXPECT_EQ(cells["body4"].staticValue.toWString(), L"数量");
    EXPECT_EQ(cells["body5"].staticValue.toWString(), L"标题");
}

TEST_F(MvcFormView, TheExtensionDescribesWhatTheMetaDoesNotKnow) {
    FormViewImpl* form = boundView<FormViewImpl>("kiv.mvc.FormView", orders(1));
    IComponent* extend = make("kiv.mvctest.RecordingViewExtend");
    std::string binding = "@ghost";
    std::string type = "Integer";
    std::wstring display;
    std::string constraints;
    // Prepares the extension's answer for one binding. The type is given with a capital letter and
    // arrives as integer in the cell, which leads to the same entity as an integer attribute of
    // the meta.
    ASSERT_EQ(kivtest::call(extend, "describe", binding, type, display, constraints), RESULT_OK);
    // The extension has to be plugged in before the definition is set, because the view asks it
    // while it resolves the items.
    ASSERT_TRUE(form->installPlugToSlot("ViewExtend", extend));
    ASSERT_EQ(form->setUIDefine(*parsedRecord(kEveryKind)), RESULT_OK);
    kiv::mvc::CellMap& cells = form->core().cells();
    // In the test above this item gave no cell; the extension's description alone brings it into
    // being.
    ASSERT_EQ(cells.count("body3"), 1u);
    EXPECT_EQ(cells["body3"].renderName, "intbox");
    EXPECT_EQ(cells["body3"].typeName, "integer");
    EXPECT_EQ(cells["body3"].toolTip, L"外部提示");
    // The cell is bound to no attribute of the object, which is why its value cannot be asked for
    // below.
    EXPECT_EQ(cells["body3"].bindingKind, 0);
    EXPECT_TRUE(contains(journalOf(extend), "describe @ghost"));
    // A cell of the extension has no value to show or commit.
    Record values;
    EXPECT_EQ(form->cellParameters(nullptr, form->core().placeholder(), "body3", values),
              RESULT_NONE);
}

TEST_F(MvcFormView, TheGridReadsTheCurrentObjectOrThePlaceholder) {
    kiv::mvc::BusinessObjectListImpl* list = orders(3);
    FormViewImpl* form = boundView<FormViewImpl>("kiv.mvc.FormView", list);
    ASSERT_EQ(form->setUIDefine(*parsedRecord(kTwoItems)), RESULT_OK);
    ASSERT_EQ(list->moveTo(1, false), RESULT_OK);
    EXPECT_EQ(rowsOf(form), (Entries{"0 body0 1", "0 body1 n1"}));
    int count = 0;
    EXPECT_EQ(form->rowCount(nullptr, count), RESULT_OK);
    // The list holds three objects, but the form reports one row: the current object.
    EXPECT_EQ(count, 1);

    FormViewImpl* empty = boundView<FormViewImpl>("kiv.mvc.FormView", orders(0));
    ASSERT_EQ(empty->setUIDefine(*parsedRecord(kTwoItems)), RESULT_OK);
    EXPECT_EQ(rowsOf(empty), (Entries{"0 body0 none", "0 body1 none"}));
    RecordRef row;
    // With an empty list the view hands out its placeholder instead of failing, so the grid still
    // has a row to draw. That row must not be edited, as its values would belong to no object in
    // the list.
    ASSERT_EQ(empty->rowObject(nullptr, 0, row), RESULT_OK);
    bool editable = true;
    EXPECT_EQ(empty->canEdit(nullptr, row.record(), "body0", editable), RESULT_OK);
    EXPECT_FALSE(editable);
    EXPECT_EQ(empty->isModelReady(), RESULT_OK);
}

TEST_F(MvcFormView, ACommitReachesTheListsLogAndTheExtensionSeesTheValue) {
    kiv::mvc::BusinessObjectListImpl* list = orders(2);
    IComponent* extend = listExtend(list);
    FormViewImpl* form = boundView<FormViewImpl>("kiv.mvc.FormView", list);
    ASSERT_EQ(form->setUIDefine(*parsedRecord(kTwoItems)), RESULT_OK);
    ASSERT_EQ(commitCell(form, 0, "body0", Variant(42)), RESULT_OK);
    int qty = 0;
    // Read from the list's own record and not through the view, which shows that the edit reached
    // the data.
    EXPECT_TRUE(rootOf(list).at(0).getValueByName("qty", qty));
    EXPECT_EQ(qty, 42);
    RecordRef entry;
    EXPECT_EQ(list->findLogEntry("g0", entry), RESULT_OK);
    // The extension is asked with the new value, so it can decide on what would be stored.
    EXPECT_TRUE(contains(journalOf(extend), "approve body0 42"));

    // A refusal has to come back as the result of the commit and leave the object alone: the
    // quantity stays at the 42 of the accepted edit.
    bool refuse = true;
    ASSERT_EQ(kivtest::call(extend, "refuseEdits", refuse), RESULT_OK);
    EXPECT_EQ(commitCell(form, 0, "body0", Variant(7)), RESULT_NONE);
    EXPECT_TRUE(rootOf(list).at(0).getValueByName("qty", qty));
    EXPECT_EQ(qty, 42);
}

TEST_F(MvcFormView, OnlyACompleteObjectSendsViewDataChangedOncePerCommit) {
    kiv::mvc::BusinessObjectListImpl* list = orders(1);
    FormViewImpl* form = boundView<FormViewImpl>("kiv.mvc.FormView", list);
    ASSERT_EQ(form->setUIDefine(*parsedRecord(kTwoItems)), RESULT_OK);
    IComponent* listener = make("kiv.mvctest.ViewDataListener");
    ASSERT_TRUE(kiv::connectSignal(form, kiv::EventId(kiv::mvc::kViewDataChangedSignal, "!7"),
                                   listener, "onViewDataChanged", false));
    // The required quantity is missing: the name commits, nothing is sent.
    rootOf(list).at(0).removeProperty("qty");
    // The commit itself succeeds although the object is incomplete. Completeness decides on the
    // signal and not on whether an edit is stored.
    ASSERT_EQ(commitCell(form, 0, "body1", Variant(std::wstring(L"甲"))), RESULT_OK);
    bool valid = true;
    EXPECT_EQ(form->validateCurrent(valid), RESULT_NONE);
    EXPECT_FALSE(valid);
    EXPECT_TRUE(journalOf(listener).empty());
    ASSERT_EQ(commitCell(form, 0, "body0", Variant(3)), RESULT_OK);
    ASSERT_EQ(commitCell(form, 0, "body1", Variant(std::wstring(L"乙"))), RESULT_OK);
    // The commit of the quantity makes the object complete and sends the first signal, and the
    // name after it sends the second. The first name commit left no entry.
    EXPECT_EQ(journalOf(listener), (Entries{"changed 1", "changed 1"}));
}

// The binding has no @, so it names the whole customer reference and not an attribute of the
// order.
const char* const kReference = R"T(form{ string dataset="orders";
  content{ dbitem{ int32 x=1; int32 y=1; string binding="customer"; } } })T";

TEST_F(MvcFormView, AReferenceCommitFillsItsContainerOrLeavesNone) {
    kiv::mvc::BusinessObjectListImpl* list = orders(1);
    IComponent* extend = listExtend(list);
    FormViewImpl* form = boundView<FormViewImpl>("kiv.mvc.FormView", list);
    ASSERT_EQ(form->setUIDefine(*parsedRecord(kReference)), RESULT_OK);
    Record customer("Customer");
    customer.setValueByName("title", std::string("acme"));
    bool refuse = true;
    ASSERT_EQ(kivtest::call(extend, "refuseChanges", refuse), RESULT_OK);
    prompts_.shown.clear();
    EXPECT_EQ(commitCell(form, 0, "body0", Variant(customer)), RESULT_NONE);
    // The refused change must not leave an empty customer container behind, which would read as a
    // reference that is set.
    EXPECT_FALSE(rootOf(list).at(0).find("customer").isValid());

    refuse = false;
    ASSERT_EQ(kivtest::call(extend, "refuseChanges", refuse), RESULT_OK);
    ASSERT_EQ(commitCell(form, 0, "body0", Variant(customer)), RESULT_OK);
    const Record& stored = rootOf(list).at(0).find("customer");
    ASSERT_TRUE(stored.isValid());
    std::string title;
    EXPECT_TRUE(stored.getValueByName("title", title));
    EXPECT_EQ(title, "acme");
    // A value that is no record is not taken.
    EXPECT_EQ(commitCell(form, 0, "body0", Variant(5)), RESULT_NONE);
}

TEST_F(MvcFormView, AReferenceEditorGetsTheReferencedClassesDefinition) {
    FormViewImpl* form = boundView<FormViewImpl>("kiv.mvc.FormView", orders(1));
    ASSERT_EQ(form->setUIDefine(*parsedRecord(kReference)), RESULT_OK);
    Record values;
    // The placeholder serves as the row: the parameters come from the definition of the referenced
    // class, so no order with a customer is needed.
    ASSERT_EQ(form->editorParameters(nullptr, form->core().placeholder(), "body0", values),
              RESULT_OK);
    std::string filter;
    std::wstring selector;
    int width = 0;
    EXPECT_TRUE(values.getValueByName("filter", filter));
    EXPECT_TRUE(values.getValueByName("selectorModule", selector));
    EXPECT_TRUE(values.getValueByName("width", width));
    EXPECT_EQ(filter, "my.Filter");
    EXPECT_EQ(selector, L"pick");
    EXPECT_EQ(width, 30);
}

// A render that is not ready takes an enumeration's or a reference's editor parameters as
// attributes before the value; a cell of a plain attribute takes its value only.
TEST_F(MvcFormView, EnumerationAndReferenceRendersTakeTheirParametersFirst) {
    FormViewImpl* form = boundView<FormViewImpl>("kiv.mvc.FormView", orders(1));
    ASSERT_EQ(form->setUIDefine(*parsedRecord(R"T(form{ string dataset="orders";
      content{ dbitem{ int32 x=1; int32 y=1; string binding="@qty"; }
               dbitem{ int32 x=2; int32 y=1; string binding="@tint"; }
               dbitem{ int32 x=3; int32 y=1; string binding="customer"; } } })T")),
              RESULT_OK);
    Entries rows;
    ASSERT_EQ(kivtest::call(form->viewModel(), "readTree", rows), RESULT_OK);
    ASSERT_EQ(rows.size(), 3u);
    // The double lists the attributes a render took in square brackets, so a row without a bracket
    // is a cell that got its value alone.
    EXPECT_EQ(rows[0].find('['), std::string::npos) << rows[0];
    EXPECT_NE(rows[1].find("[define]"), std::string::npos) << rows[1];
    EXPECT_NE(rows[2].find("[editAttribute editAttributeType editorValidatorCondition "
                           "editorValidatorName extendData filter height selectorModule width]"),
              std::string::npos)
        << rows[2];
}

TEST_F(MvcFormView, EditabilityNeedsAnEditableListCellAndObjectAndTheExtensionsWord) {
    struct Case {
        bool listReadOnly;
        bool cellReadOnly;
        bool placeholder;
        int extensionAnswer;  // -1 leaves the view's answer
        bool editable;
    };
    // The view, the list and the extension must all agree. The extension can forbid an edit the
    // view would allow, but the last case shows that its yes does not open a read-only list.
    const Case cases[] = {
        {false, false, false, -1, true}, {true, false, false, -1, false},
        {false, true, false, -1, false}, {false, false, true, -1, false},
        {false, false, false, 0, false}, {false, false, false, 1, true},
        {true, false, false, 1, false},
    };
    for (const Case& c : cases) {
        kiv::mvc::BusinessObjectListImpl* list = orders(1);
        IComponent* extend = listExtend(list);
        int answer = c.extensionAnswer;
        // The extension, the list's read-only state and the cell's own flag are all set before
        // canEdit is asked, and every case gets a new list so that none of them carries over.
        ASSERT_EQ(kivtest::call(extend, "answerEditable", answer), RESULT_OK);
        list->setReadOnly(c.listReadOnly);
        FormViewImpl* form = boundView<FormViewImpl>("kiv.mvc.FormView", list);
        const std::string text = std::string(R"T(form{ string dataset="orders"; content{
            dbitem{ int32 x=1; int32 y=1; string binding="@qty"; bool readonly=)T") +
                                 (c.cellReadOnly ? "true" : "false") + "; } } }";
        ASSERT_EQ(form->setUIDefine(*parsedRecord(text.c_str())), RESULT_OK);
        Record& row = c.placeholder ? form->core().placeholder() : rootOf(list).at(0);
        // Starts as the opposite of the expected answer, so canEdit has to write the variable for
        // the case to pass.
        bool editable = !c.editable;
        EXPECT_EQ(form->canEdit(nullptr, row, "body0", editable), RESULT_OK);
        EXPECT_EQ(editable, c.editable)
            << c.listReadOnly << c.cellReadOnly << c.placeholder << c.extensionAnswer;
        // A cell the view does not know is not an error: the call succeeds and the answer is no.
        EXPECT_EQ(form->canEdit(nullptr, row, "unknown", editable), RESULT_OK);
        EXPECT_FALSE(editable);
    }
}

TEST_F(MvcFormView, AReleasedListReadsAsNone) {
    kiv::mvc::BusinessObjectListImpl* list = orders(1);
    FormViewImpl* form = boundView<FormViewImpl>("kiv.mvc.FormView", list);
    ASSERT_EQ(form->setUIDefine(*parsedRecord(kTwoItems)), RESULT_OK);
    // The form stays bound while its list goes away. Every later call has to notice this and
    // answer RESULT_NONE instead of reaching for the released list.
    release(list);
    RecordRef row;
    EXPECT_EQ(form->rowObject(nullptr, 0, row), RESULT_NONE);
    bool accepted = true;
    // No editor is passed; the call must fail on the missing list and still set accepted to false,
    // which is why it starts as true.
    EXPECT_EQ(form->commitEditor(nullptr, form->core().placeholder(), "body0", nullptr, accepted),
              RESULT_NONE);
    EXPECT_FALSE(accepted);
}

TEST_F(MvcFormView, WithoutAWidgetTheViewHasNoGeometryPictureOrDevice) {
    FormViewImpl* form = boundView<FormViewImpl>("kiv.mvc.FormView", orders(1));
    EXPECT_EQ(form->setGeometry(0, 0, 10, 10), RESULT_NONE);
    // The output pointers and the flag start with values that are not the expected ones, so the
    // checks prove that a failing call clears them.
    IComponent* image = form;
    EXPECT_EQ(form->renderImage(10, 10, 0, image), RESULT_NONE);
    EXPECT_EQ(image, nullptr);
    IComponent* device = form;
    bool flag = true;
    EXPECT_EQ(form->renderDevice(10, 10, 0, 0, 0, device, flag), RESULT_NONE);
    EXPECT_EQ(device, nullptr);
    EXPECT_FALSE(flag);
    EXPECT_NE(form->designUiComponent(), nullptr);
}

TEST_F(MvcFormView, RefreshingTheRowDropsTheCachedCellsOfRowItemZero) {
    FormViewImpl* form = boundView<FormViewImpl>("kiv.mvc.FormView", orders(1));
    // Before a definition there is no layout grid whose cells could be dropped, so the call
    // answers RESULT_NONE.
    EXPECT_EQ(form->refreshRow(Record(), 3), RESULT_NONE);
    ASSERT_EQ(form->setUIDefine(*parsedRecord(kTwoItems)), RESULT_OK);
    // The row number 3 has no effect on what is dropped: the form has the single row 0, and the
    // journal shows the same entry as after a refresh from the list.
    EXPECT_EQ(form->refreshRow(Record(), 3), RESULT_OK);
    EXPECT_TRUE(contains(layoutJournal(form), "grid resetRenders 100 '' 1 0"));
}

// A meta manager plugged into a view defines its grid-view entities, the UI view's its form-view
// ones; binding to the data set uses the view's own set and loading by URL the grid-view set.
TEST_F(MvcFormView, TheEntitiesAViewDefinesFollowTheWayItsMetaManagerCame) {
    // How the meta manager reaches the view, or which call makes the view define its entities
    // again. The numeric value appears in the failure messages.
    enum class Way { Plugged, UIView, Dataset, LoadUI };
    struct Case {
        const char* id;
        Way way;
        Entries defined;
    };
    // Names as the meta manager keeps them (lower case), sorted.
    const Entries gridSet{"customer", "header", "intcell", "label", "textcell"};
    // The two sets share customer, header and label; the box entities belong to forms and the cell
    // entities to grids.
    const Entries formSet{"colorbox", "customer", "header", "intbox",
                          "label",    "notebox",  "textbox"};
    const Case cases[] = {
        {"kiv.mvc.FormView", Way::Plugged, gridSet},
        {"kiv.mvc.GridFormView", Way::Plugged, gridSet},
        {"kiv.mvc.FormView", Way::UIView, formSet},
        {"kiv.mvc.GridFormView", Way::UIView, formSet},
        {"kiv.mvc.FormView", Way::Dataset, formSet},
        {"kiv.mvc.GridFormView", Way::Dataset, gridSet},
        {"kiv.mvc.FormView", Way::LoadUI, gridSet},
        {"kiv.mvc.GridFormView", Way::LoadUI, gridSet},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.id) + " " + std::to_string(static_cast<int>(c.way));
        IComponent* view = make(c.id);
        auto* grid = dynamic_cast<kiv::mvc::IDBGridView*>(view);
        auto* form = dynamic_cast<FormViewImpl*>(view);
        auto* gridForm = dynamic_cast<GridFormViewImpl*>(view);
        ASSERT_TRUE(grid != nullptr && (form != nullptr || gridForm != nullptr)) << name;
        IComponent* lists = managerOf(orders(1));
        size_t before = 0;
        // For the last two ways the manager is plugged in beforehand, which already defines
        // entities. The journal's length is noted so that those entries are left out of the
        // comparison.
        if (c.way != Way::Plugged && c.way != Way::UIView) {
            ASSERT_TRUE(view->installPlugToSlot("MetaManager", metaManager()));
            before = journalOf(grid->viewModel()).size();
        }
        switch (c.way) {
            case Way::Plugged:
                ASSERT_TRUE(view->installPlugToSlot("MetaManager", metaManager()));
                break;
            case Way::UIView: {
                IComponent* ui = make("kiv.mvc.UIView");
                ASSERT_TRUE(ui->installPlugToSlot("MetaManager", metaManager()));
                EXPECT_EQ(grid->setUIView(ui), RESULT_OK) << name;
                break;
            }
            case Way::Dataset:
                ASSERT_TRUE(view->installPlugToSlot("BusinessObjectListManager", lists));
                ASSERT_EQ(grid->setDataset("orders"), RESULT_OK);
                // The mark is taken again, because the direct setDataset call may have written to
                // the journal as well. What counts is what the call by name defines.
                before = journalOf(grid->viewModel()).size();
                {
                    void* none[] = {kiv::ProcArgs::countSlot(0)};
                    view->kpc("setDataset", none);
                }
                break;
            case Way::LoadUI:
                // Without a definition file the load fails after the entities were defined.
                {
                    // One argument, passed as the address of the variable that holds the list
                    // manager.
                    void* args[] = {kiv::ProcArgs::countSlot(1), &lists};
                    EXPECT_EQ(view->kpc("loadUI", args), RESULT_NONE) << name;
                }
                break;
        }
        const Entries journal = journalOf(grid->viewModel());
        Entries defined;
        for (size_t i = before; i < journal.size(); ++i) {
            const std::string& entry = journal[i];
            if (entry.rfind("addCellType ", 0) != 0) continue;
            // The entity's name is the word after the prefix, up to the next blank; without a
            // further blank the whole rest is taken.
            const std::string rest = entry.substr(std::strlen("addCellType "));
            defined.push_back(rest.substr(0, rest.find(' ')));
        }
        // Sorted because the sets are compared by their content; the order in which a view defines
        // its entities is left open.
        std::sort(defined.begin(), defined.end());
        EXPECT_EQ(defined, c.defined) << name;
        // The assertion at the top of the round guarantees that one of the two casts succeeded, so
        // gridForm is valid whenever form is null.
        const kiv::mvc::DataGridCore& core = form != nullptr ? form->core() : gridForm->core();
        // Whichever way was taken, the view must end up with the same shared meta manager.
        EXPECT_EQ(core.metaManager(), metaManager()) << name;
    }
}

}  // namespace
