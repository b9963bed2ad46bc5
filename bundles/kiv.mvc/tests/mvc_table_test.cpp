// The table view over the view grid's doubles: its cells resolved through the meta manager,
// the tab order, the heading row, editability, commits, the current row and the refresh of a
// row an edit elsewhere changed.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kiv.grid/gridids.h"
#include "kiv.mvc/view/tableviewimpls.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kivtest/runlaterhost.h"
#include "mvcviewtesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::mvc::CellDef;
using kiv::mvc::CellMap;
using kiv::mvc::TableViewImpl;
using Entries = std::vector<std::string>;

// The classes the bindings refer to. Each attribute of Order stands for one way a cell gets its
// type: a plain integer, a plain text, a text with constraints, a temporary one, and a reference
// to Customer. Only qty and name have labels.
const char* const kTableMeta = R"T(meta{ metaclassdefines{
  c{ string name="Order";
     attribute{ string name="qty"; string datatype="integer"; wstring label="数量"; }
     attribute{ string name="name"; string datatype="wstring"; wstring label="名称"; }
     attribute{ string name="note"; string datatype="string"; string constrains="(max 10)"; }
     attribute{ string name="memo"; string datatype="wstring"; bool temp=true; }
     reference{ string name="customer"; string referencetype="Customer"; } }
  c{ string name="Customer"; attribute{ string name="title"; string datatype="string"; } }
} })T";

// Two entities share the type integer, and the default one stands second, so a cell that takes
// intdefault took it for its flag and not for its place. wstring has a single entity, which needs
// no flag.
const char* const kTableEntities = R"T(entities{ gridview{
  g{ string name="intcell"; string type="integer"; }
  g{ string name="intdefault"; string type="integer"; bool isdefault=true; }
  g{ string name="textcell"; string type="wstring"; }
  g{ string name="notecell"; string type="string"; }
  g{ string name="header"; string type="caption"; }
  g{ string name="label"; string type="caption"; }
  g{ string name="Customer"; string type="string"; }
} })T";

// The heading row, then one body cell per binding the tests use.
const char* const kTable = R"T(tableview{ string id="orders1"; string dataset="orders";
  headers{ header{ int32 x=1; int32 y=1; string binding="@qty"; }
           label{ int32 y=1; wstring text="无x"; }
           label{ int32 x=2; int32 y=1; wstring text="名称"; } }
  body{ dbitem{ int32 x=1; int32 y=1; string binding="@qty"; }
        dbitem{ int32 x=2; int32 y=1; string binding="@qty"; string entity="intcell"; }
        dbitem{ int32 x=3; int32 y=1; string binding="@name"; }
        dbitem{ int32 x=4; int32 y=1; string binding="@note"; }
        dbitem{ int32 x=5; int32 y=1; string binding="@name"; wstring format="(align 1)"; }
        dbitem{ int32 x=6; int32 y=1; string binding="customer"; }
        dbitem{ int32 x=7; int32 y=1; string binding="@memo"; }
        dbitem{ int32 x=8; int32 y=1; string binding="@name"; bool readonly=true; } }
})T";

// Tables over real lists, with a meta manager shared by all tables of one test. The order in
// table() matters to the tests: managers are plugged in first, then the definition is set, which
// reads the meta data and names the list as its dataset.
class MvcTable : public mvctest::MvcViewTest {
protected:
    // Made on the first call and kept, so that a list and every view over it resolve against the
    // same manager. Both definitions go through files because the manager loads them from there.
    kiv::mvc::IMetaManager* tableMeta() {
        if (tableMeta_ != nullptr) return tableMeta_;
        tableMeta_ = kiv::mvc::IMetaManager::cast(make(kiv::mvc::kMetaManagerClass));
        EXPECT_EQ(
            tableMeta_->loadMetaDefine(defineFile("tmeta.xml", *mvctest::parsedRecord(kTableMeta))),
            RESULT_OK);
        EXPECT_EQ(tableMeta_->loadEntityDefine(
                      defineFile("tentity.xml", *mvctest::parsedRecord(kTableEntities))),
                  RESULT_OK);
        return tableMeta_;
    }
    // A list of `count` orders and a table over it, loaded from the definition.
    TableViewImpl* table(kiv::mvc::BusinessObjectListImpl* list, const char* define = kTable) {
        // The local name hides the base's view() already in its own initializer, hence this->.
        auto* view = this->view<TableViewImpl>("kiv.mvc.TableView");
        EXPECT_TRUE(list->installMetaManager(tableMeta()));
        EXPECT_TRUE(view->installPlugToSlot("MetaManager", tableMeta()));
        EXPECT_TRUE(view->installPlugToSlot("BusinessObjectListManager", managerOf(list)));
        EXPECT_EQ(view->setUIDefine(*mvctest::parsedRecord(define)), RESULT_OK);
        return view;
    }
    // The index counts the heading as row 0, so the list's first object is row 1. The handle ends
    // with the call; the reference stays good only while the list or the view keeps the record.
    // Meant for rows that exist.
    static Record& objectOf(TableViewImpl* view, int index) {
        kiv::data::RecordRef row;
        EXPECT_EQ(view->rowObject(nullptr, index, row), RESULT_OK);
        return row.record();
    }

    kiv::mvc::IMetaManager* tableMeta_ = nullptr;
};

TEST_F(MvcTable, CellTypesComeFromTheEntityByNameByTypeOrTheCellsOwnParameters) {
    TableViewImpl* view = table(filledList(1));
    const CellMap& cells = view->bodyCells();
    struct Case {
        const char* cell;
        // The name of the entity found, or "{" where the cell carries parameters of its own; of
        // such a name only the first character is compared.
        const char* cellType;  // "{" for a generated one
        int valueKind;
        bool transient;
    };
    // body0 and body1 are both bound to qty and differ only in the entity named in the item:
    // without one the type decides and gives intdefault, with one it is intcell. body2 and body6
    // get the same cell type and differ in being temporary.
    const Case cases[] = {
        {"body0", "intdefault", kiv::type::TYPE_INT32, false},  // by type: the default wins
        {"body1", "intcell", kiv::type::TYPE_INT32, false},     // by name
        {"body2", "textcell", kiv::type::TYPE_WSTR, false},
        {"body3", "{", kiv::type::TYPE_STR, false},            // constraints
        {"body4", "{", kiv::type::TYPE_WSTR, false},           // format
        {"body5", "customer", kiv::type::TYPE_RECORD, false},  // reference
        {"body6", "textcell", kiv::type::TYPE_WSTR, true},     // a temporary attribute
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        // Ends the test when the cell is missing, since at() below would throw.
        ASSERT_EQ(cells.count(c.cell), 1u);
        const CellDef& cell = cells.at(c.cell);
        if (std::string(c.cellType) == "{") {
            EXPECT_EQ(cell.renderName.substr(0, 1), "{");
        } else {
            EXPECT_EQ(cell.renderName, c.cellType);
        }
        EXPECT_EQ(cell.valueType, c.valueKind);
        EXPECT_EQ(cell.transient, c.transient);
    }
}

TEST_F(MvcTable, TheHeadingRowIsRowZeroAndItsItemsNeedXAndY) {
    TableViewImpl* view = this->table(filledList(2));
    int rows = 0;
    EXPECT_EQ(view->rowCount(nullptr, rows), RESULT_OK);
    // Two objects and the heading row, so rows 0 to 2 exist and -1 and 3 are refused below.
    EXPECT_EQ(rows, 3);
    EXPECT_TRUE(view->isHeader(objectOf(view, 0)));
    kiv::data::RecordRef row;
    EXPECT_EQ(view->rowObject(nullptr, -1, row), RESULT_NONE);
    EXPECT_EQ(view->rowObject(nullptr, 3, row), RESULT_NONE);
    // Three heading items are defined, but the label without x is left out and logged. header0 has
    // no text of its own and shows the label of the attribute it is bound to.
    EXPECT_EQ(view->headerCells().size(), 2u);
    EXPECT_EQ(view->headerCells().at("header0").staticValue.toWString(), L"数量");
    const std::vector<std::wstring> texts = logged();
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        L"错误：TableBody::界面格式定义错误，label控件 x不能为空！"),
              texts.end());
    // An unknown cell renders nothing and is not added to the cells.
    const std::size_t cells = view->bodyCells().size();
    IComponent* render = make(kiv::grid::kTextRenderClass);
    EXPECT_EQ(view->fillRender(nullptr, objectOf(view, 1), "nothing", render), RESULT_NONE);
    Record values;
    EXPECT_EQ(view->cellParameters(nullptr, objectOf(view, 1), "nothing", values), RESULT_NONE);
    EXPECT_EQ(view->bodyCells().size(), cells);
    // Starts as the opposite of the first expected answer, and the second call has to turn it
    // back, so both calls must really write the flag.
    bool selectable = true;
    view->isRowEnabled(nullptr, objectOf(view, 0), selectable);
    EXPECT_FALSE(selectable);
    view->isRowEnabled(nullptr, objectOf(view, 1), selectable);
    EXPECT_TRUE(selectable);
}

// The grid as a table's definition sets it: colours whenever both are given, selection always
// multiple, the filler at row height - 1.
TEST_F(MvcTable, TheGridIsSetAsTheTableDefinitionSays) {
    // The extra text goes in among the attributes of the tableview, ahead of its body. Entries in
    // present must match a journal line whole; those in absent are beginnings, and no line may
    // start with them.
    struct Case {
        const char* extra;
        Entries present;
        Entries absent;
        const char* message;  // logged, or empty
    };
    // Colours count even with alternatecolor=false, and one colour alone sets nothing but is
    // logged. A policy of "single" still gives select mode 1. A height of 3 puts the filler at row
    // 2, and without a height there is none.
    const Case cases[] = {
        {R"T(bool alternatecolor=false; uint32 color1=4278190335; uint32 color2=4278255360;)T",
         {"grid alternate 4278190335 4278255360 1"},
         {},
         ""},
        {R"T(bool alternatecolor=true; uint32 color1=4278190335;)T",
         {},
         {"grid alternate"},
         "错误：TableBody::setUIDefine: <background> color2属性为空！"},
        {R"T(string selectpolicy="single";)T", {"grid selectMode 1"}, {"grid selectMode 0"}, ""},
        {R"T(int32 height=3;)T",
         {"template body field ____ 0,2,1,1 entity= style= required=0"},
         {},
         ""},
        {"", {}, {"template body field ____"}, ""},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that the journal of one table cannot satisfy or spoil the
        // checks of the next.
        listener_.events.clear();
        auto* view = this->view<TableViewImpl>("kiv.mvc.TableView");
        ASSERT_TRUE(view->installPlugToSlot("MetaManager", tableMeta()));
        const std::string text =
            std::string(R"T(tableview{ string dataset="orders"; )T") + c.extra +
            R"T( body{ dbitem{ int32 x=1; int32 y=1; string binding="@qty"; } } })T";
        ASSERT_EQ(view->setUIDefine(*mvctest::parsedRecord(text.c_str())), RESULT_OK) << text;
        const Entries journal = layoutJournal(view);
        for (const std::string& entry : c.present) EXPECT_TRUE(contains(journal, entry)) << entry;
        for (const std::string& entry : c.absent) {
            EXPECT_TRUE(startingWith(journal, entry).empty()) << entry;
        }
        if (*c.message != 0) {
            const std::vector<std::wstring> texts = logged();
            // The messages in the cases are UTF-8 while the log holds wide strings, so the text is
            // converted before it is looked for.
            const QString wanted = QString::fromUtf8(c.message);
            EXPECT_NE(std::find(texts.begin(), texts.end(), wanted.toStdWString()), texts.end())
                << c.extra;
        }
    }
}

// A row goes into the handle given, whatever it held; a row the list lacks leaves the handle
// as it was.
TEST_F(MvcTable, ARowGoesIntoTheHandleGivenAndAMissingRowLeavesItAsItWas) {
    TableViewImpl* view = table(filledList(2));
    const Record* first = &objectOf(view, 1);
    const Record* second = &objectOf(view, 2);
    // Were both rows the same object, the case of a handle that holds another one would prove
    // nothing.
    ASSERT_NE(first, second);
    struct Case {
        const char* what;
        const Record* held;  // null: an empty handle
        int index;
        kiv::RESULT result;
        const Record* after;  // null: empty
    };
    const Case cases[] = {
        {"empty, an object", nullptr, 2, RESULT_OK, second},
        {"holding another, an object", first, 2, RESULT_OK, second},
        {"empty, past the end", nullptr, 3, RESULT_NONE, nullptr},
        {"holding one, past the end", first, 3, RESULT_NONE, first},
        {"holding one, before the heading", second, -1, RESULT_NONE, second},
    };
    for (const Case& c : cases) {
        kiv::data::RecordRef row;
        // An empty handle is left as constructed; otherwise it refers to the given object before
        // the call, so that an overwritten or cleared handle shows.
        if (c.held != nullptr) row = *c.held;
        EXPECT_EQ(view->rowObject(nullptr, c.index, row), c.result) << c.what;
        if (c.after == nullptr) {
            EXPECT_TRUE(row.isEmpty()) << c.what;
        } else {
            ASSERT_FALSE(row.isEmpty()) << c.what;
            // Compared by address: the handle has to refer to the list's own object, not to an
            // equal copy.
            EXPECT_EQ(&row.record(), c.after) << c.what;
        }
    }
}

// Nothing is plugged in and no definition is set, yet the heading row is counted, so a row count
// of 1 means no objects.
TEST_F(MvcTable, AFreshViewHasOnlyTheHeadingRow) {
    auto* view = this->view<TableViewImpl>("kiv.mvc.TableView");
    int rows = 0;
    view->rowCount(nullptr, rows);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(view->isModelReady(), RESULT_NONE);
}

TEST_F(MvcTable, TheTabOrderFollowsRowsThenColumnsAndNamesOnEqualKeys) {
    // Takes the column first, then the row, as x and y stand in a definition.
    auto cell = [](int x, int y) {
        CellDef def;
        def.column = x;
        def.row = y;
        return def;
    };
    struct Case {
        const char* what;
        CellMap cells;
        Entries order;
    };
    // The row leads: column 2 of row 1 comes before column 1 of row 2. Where row and column are
    // equal the names are compared as text, which puts body10 before body2 because '1' sorts
    // before '2'.
    const Case cases[] = {
        {"1002 before 2001", {{"body0", cell(1, 2)}, {"body1", cell(2, 1)}}, {"body1", "body0"}},
        {"equal keys in name order",
         {{"body2", cell(1, 1)}, {"body10", cell(1, 1)}},
         {"body10", "body2"}},
        {"one row, by column",
         {{"a", cell(3, 1)}, {"b", cell(1, 1)}, {"c", cell(2, 1)}},
         {"b", "c", "a"}},
    };
    for (const Case& c : cases) EXPECT_EQ(kiv::mvc::tabOrder(c.cells), c.order) << c.what;
}

TEST_F(MvcTable, EditabilityFollowsTheListTheAttributeTheItemAndTheExtension) {
    struct Case {
        bool readOnlyList;
        int extensionAnswer;  // -1: no extension
        const char* cell;
        bool editable;
    };
    // body0 is an ordinary attribute, body6 a temporary one and body7 an item marked readonly. A
    // read-only list or an extension answering 0 locks body0 but not body6, and body7 stays locked
    // even in a list that can be edited.
    const Case cases[] = {
        {false, -1, "body0", true}, {false, -1, "body6", true}, {false, -1, "body7", false},
        {true, -1, "body0", false}, {true, -1, "body6", true},  {true, -1, "body7", false},
        {false, 0, "body0", false}, {false, 0, "body6", true},  {false, 1, "body0", true},
    };
    for (const Case& c : cases) {
        kiv::mvc::BusinessObjectListImpl* list = filledList(1);
        TableViewImpl* view = table(list);
        // Set after the view was loaded, so the answer has to follow the list's present state and
        // not the one found while loading.
        list->setReadOnly(c.readOnlyList);
        if (c.extensionAnswer >= 0) {
            IComponent* extend = make("kiv.mvctest.RecordingListExtend");
            ASSERT_TRUE(list->installBusinessObjectListExtend(extend));
            int answer = c.extensionAnswer;
            ASSERT_EQ(kivtest::call(extend, "answerEditable", answer), RESULT_OK);
        }
        // Starts as the wrong answer; a canEdit that left the flag untouched would fail the case.
        bool editable = !c.editable;
        view->canEdit(nullptr, objectOf(view, 1), c.cell, editable);
        EXPECT_EQ(editable, c.editable)
            << c.cell << " read-only " << c.readOnlyList << " extension " << c.extensionAnswer;
    }
    TableViewImpl* view = table(filledList(1));
    bool editable = true;
    EXPECT_EQ(view->canEdit(nullptr, objectOf(view, 1), "nothing", editable), RESULT_NONE);
}

TEST_F(MvcTable, ACommitOnTheHeadingRowAnUnknownCellOrWithoutAValueAnswersZeroAndRefuses) {
    TableViewImpl* view = table(filledList(1));
    IComponent* editor = make("kiv.grid.TextEditor");
    // Set to true again before each of the three calls, so that every refusal must be written by
    // the call itself.
    bool accepted = true;
    EXPECT_EQ(view->commitEditor(nullptr, objectOf(view, 0), "body0", editor, accepted),
              RESULT_NONE);
    EXPECT_FALSE(accepted);
    accepted = true;
    EXPECT_EQ(view->commitEditor(nullptr, objectOf(view, 1), "nothing", editor, accepted),
              RESULT_NONE);
    EXPECT_FALSE(accepted);
    // No editor, so no value: nothing committed, and the view must not keep what it shows.
    accepted = true;
    EXPECT_EQ(view->commitEditor(nullptr, objectOf(view, 1), "body0", nullptr, accepted),
              RESULT_NONE);
    EXPECT_FALSE(accepted);
}

TEST_F(MvcTable, OnlyOneSelectedRowThatIsNotCurrentMovesTheList) {
    kivtest::RunLaterHost host;
    struct Case {
        std::vector<int> selected;
        kiv::RESULT answer;
        int cursor;
    };
    // Selected rows count the heading, the cursor does not: row 2 is the object at cursor 1. Row 1
    // is already current, so selecting it moves nothing, and neither does a selection of two rows,
    // though the last of them is not current.
    const Case cases[] = {
        {{}, RESULT_NONE, 0}, {{1}, RESULT_NONE, 0}, {{2}, RESULT_OK, 1}, {{1, 2}, RESULT_NONE, 0}};
    for (const Case& c : cases) {
        kiv::mvc::BusinessObjectListImpl* list = filledList(2);
        TableViewImpl* view = table(list);
        std::vector<int> rows = c.selected;
        ASSERT_EQ(kivtest::call(view->viewModel(), "select", rows), RESULT_OK);
        // With nothing selected the view is still told of row 2, which is not current, so that it
        // is the empty selection and not the row that keeps the cursor at 0. It also keeps back()
        // from being called on an empty vector.
        const int index = c.selected.empty() ? 2 : c.selected.back();
        EXPECT_EQ(view->currentChanged(view->viewModel(), objectOf(view, index), "body0"),
                  c.answer);
        int cursor = -1;
        list->getCursor(cursor);
        EXPECT_EQ(cursor, c.cursor) << c.selected.size();
    }
}

// An edit made through another view refreshes the row here and leaves the selection alone.
TEST_F(MvcTable, AnEditElsewhereRefreshesTheRowAndKeepsTheSelection) {
    kivtest::RunLaterHost host;
    kiv::mvc::BusinessObjectListImpl* list = filledList(2);
    TableViewImpl* editing = table(list);
    // A second view of the same list, with an id of its own and a single column.
    TableViewImpl* watching = table(list, R"T(tableview{ string id="orders2";
      string dataset="orders"; body{ dbitem{ int32 x=1; int32 y=1; string binding="@qty"; } } })T");
    // Lets the work queued while loading finish first, so that its entries fall before the mark
    // taken next and are not mistaken for the effect of the edit.
    kiv_runlater_run();
    const std::size_t before = layoutJournal(watching).size();
    int index = 2;
    std::string cell = "body0";
    kiv::data::Variant value(41);
    ASSERT_EQ(kivtest::call(editing->viewModel(), "commitCell", index, cell, value), RESULT_OK);
    kiv_runlater_run();
    const Entries journal = layoutJournal(watching);
    // Only what the edit caused. Row 102 is the journal's number for the view's row 2, the same
    // that selecting that object gives.
    const Entries since(journal.begin() + static_cast<long>(before), journal.end());
    EXPECT_TRUE(contains(since, "grid resetRenders 102 '' 1 0"));
    EXPECT_TRUE(startingWith(since, "grid selectRow").empty());
    // Read through the watching view, the value is already 41 because both views show the same
    // object.
    EXPECT_EQ(objectOf(watching, 2).getValueByName("qty").toInt32(), 41);
}

// Cells that share an attribute give the object's value of the moment, after an edit through
// the grid, a property removed, or rows read in another order.
TEST_F(MvcTable, CellsSharingAnAttributeGiveTheValueOfTheMoment) {
    kiv::mvc::BusinessObjectListImpl* list = filledList(2);
    TableViewImpl* view = table(list);
    auto read = [view](Record& row) {
        Entries texts;
        // The first two cells share qty and the other three share name, so every change must show
        // in all cells of its group and in no other.
        for (const char* cell : {"body0", "body1", "body2", "body4", "body7"}) {
            Record values;
            EXPECT_EQ(view->cellParameters(nullptr, row, cell, values), RESULT_OK) << cell;
            const kiv::data::Variant& value = values("value");
            std::string text = "-";
            // A variant without a type stands for an attribute the object lacks; it is written "-"
            // to keep it apart from an empty text.
            if (value.type() != kiv::type::TYPE_UNKNOW) value.convertToString(text);
            texts.push_back(text);
        }
        return texts;
    };
    Record& first = objectOf(view, 1);
    Record& second = objectOf(view, 2);
    EXPECT_EQ(read(first), (Entries{"0", "0", "n0", "n0", "n0"}));
    EXPECT_EQ(read(second), (Entries{"1", "1", "n1", "n1", "n1"}));
    int index = 2;
    std::string cell = "body1";
    kiv::data::Variant value(41);
    // Committed through body1, but body0 has to give 41 as well, since the value belongs to the
    // object and not to the cell.
    ASSERT_EQ(kivtest::call(view->viewModel(), "commitCell", index, cell, value), RESULT_OK);
    EXPECT_EQ(read(second), (Entries{"41", "41", "n1", "n1", "n1"}));
    // Taken from the object directly, without telling the view, so its next read has to notice by
    // itself. The first row, read right after, must still find its own name.
    second.removeProperty("name");
    EXPECT_EQ(read(second), (Entries{"41", "41", "-", "-", "-"}));
    EXPECT_EQ(read(first), (Entries{"0", "0", "n0", "n0", "n0"}));
    second.setValueByName("name", std::wstring(L"又有了"));
    EXPECT_EQ(read(second), (Entries{"41", "41", "又有了", "又有了", "又有了"}));
}

// A reader that keeps its value records, one for every cell or one a cell, gets each read
// whole: a long text over a short one and back, a number over a text, nothing over a value,
// and the new bindings once the definition changed.
TEST_F(MvcTable, KeptValueRecordsTakeEachReadWhole) {
    kiv::mvc::BusinessObjectListImpl* list = filledList(2);
    TableViewImpl* view = table(list);
    const std::string longText = "一个相当长的名称，远长于放得进字符串本身的文本";
    objectOf(view, 1).setValueByName("name", QString::fromStdString(longText).toStdWString());
    // shared goes through every cell in turn and so changes between number and text within one
    // row. Each record of perCell stays with its cell and changes only from row to row.
    Record shared;
    Record perCell[3];
    auto read = [&](int index) {
        Record& row = objectOf(view, index);
        Entries texts;
        const char* const cells[] = {"body0", "body2", "body7"};
        for (int c = 0; c < 3; ++c) {
            for (Record* values : {&shared, &perCell[c]}) {
                EXPECT_EQ(view->cellParameters(nullptr, row, cells[c], *values), RESULT_OK);
                // Exactly one property, "value": whatever an earlier read left in the record would
                // raise the count.
                EXPECT_EQ(values->propertyCount(), 1u) << cells[c];
                const kiv::data::Variant& value = (*values)("value");
                std::string text = "-";
                if (value.type() != kiv::type::TYPE_UNKNOW) value.convertToString(text);
                texts.push_back(text);
            }
        }
        return texts;
    };
    // Six entries for three cells, each read into the shared record first and then into the cell's
    // own.
    const Entries firstRow{"0", "0", longText, longText, longText, longText};
    EXPECT_EQ(read(1), firstRow);
    EXPECT_EQ(read(2), (Entries{"1", "1", "n1", "n1", "n1", "n1"}));
    EXPECT_EQ(read(1), firstRow);
    Record& second = objectOf(view, 2);
    second.setValueByName("qty", 41);
    second.removeProperty("name");
    EXPECT_EQ(read(2), (Entries{"41", "41", "-", "-", "-", "-"}));
    second.setValueByName("name", std::wstring(L"又有了"));
    EXPECT_EQ(read(2), (Entries{"41", "41", "又有了", "又有了", "又有了", "又有了"}));
    // Eight items again, so that body0, body2 and body7 still exist under their old names. body0
    // changes from qty to name and body2 from name to qty, while body7 keeps name; a binding
    // remembered from before would show the wrong attribute.
    ASSERT_EQ(view->setUIDefine(*mvctest::parsedRecord(R"T(tableview{ string dataset="orders";
      body{ dbitem{ int32 x=1; int32 y=1; string binding="@name"; }
            dbitem{ int32 x=2; int32 y=1; string binding="@qty"; }
            dbitem{ int32 x=3; int32 y=1; string binding="@qty"; }
            dbitem{ int32 x=4; int32 y=1; string binding="@qty"; }
            dbitem{ int32 x=5; int32 y=1; string binding="@qty"; }
            dbitem{ int32 x=6; int32 y=1; string binding="@qty"; }
            dbitem{ int32 x=7; int32 y=1; string binding="@qty"; }
            dbitem{ int32 x=8; int32 y=1; string binding="@name"; } } })T")),
              RESULT_OK);
    EXPECT_EQ(read(1), (Entries{longText, longText, "0", "0", longText, longText}));
    EXPECT_EQ(read(2), (Entries{"又有了", "又有了", "41", "41", "又有了", "又有了"}));
}

// The parameters asked right after a cell's render was prepared give the value of the moment:
// changed, removed or added in between, another row or cell, or the cells defined anew.
TEST_F(MvcTable, ParametersAfterARenderFollowWhatChangedInBetween) {
    kiv::mvc::BusinessObjectListImpl* list = filledList(2);
    TableViewImpl* view = table(list);
    // One render for all steps, as a grid would reuse it, so each fill follows upon the one of the
    // step before.
    IComponent* render = make(kiv::grid::kTextRenderClass);
    const std::wstring longText = L"一个相当长的名称，远长于放得进字符串本身的文本";
    const char* const redefined = R"T(tableview{ string dataset="orders";
      body{ dbitem{ int32 x=1; int32 y=1; string binding="@name"; }
            dbitem{ int32 x=2; int32 y=1; string binding="@qty"; }
            dbitem{ int32 x=3; int32 y=1; string binding="@qty"; } } })T";
    struct Step {
        // A step fills the render for renderRow and renderCell, makes its change, then asks the
        // parameters of row and cell, which may be others than those just prepared.
        const char* what;
        int renderRow;
        const char* renderCell;
        std::function<void(Record& first, Record& second)> between;
        int row;
        const char* cell;
        std::string expected;
    };
    // The steps build on each other because the list is kept: the name added again to the second
    // object is what "another cell" and the last step expect. In the last one body0 has changed
    // from qty to name, so it gives that text and no longer 1.
    const Step steps[] = {
        {"as prepared", 1, "body0", nullptr, 1, "body0", "0"},
        {"changed in place", 1, "body0",
         [](Record& first, Record&) { first.setValueByName("qty", 7); }, 1, "body0", "7"},
        {"a long text over a short one", 1, "body2",
         [&longText](Record& first, Record&) { first.setValueByName("name", longText); }, 1,
         "body2", QString::fromStdWString(longText).toStdString()},
        {"a number over the text", 1, "body2",
         [](Record& first, Record&) { first.setValueByName("name", 12); }, 1, "body2", "12"},
        {"removed", 2, "body2", [](Record&, Record& second) { second.removeProperty("name"); }, 2,
         "body2", "-"},
        {"added again", 2, "body2",
         [](Record&, Record& second) { second.setValueByName("name", std::wstring(L"又有了")); }, 2,
         "body2", "又有了"},
        {"another row", 1, "body0", nullptr, 2, "body0", "1"},
        {"another cell", 2, "body0", nullptr, 2, "body2", "又有了"},
        {"the cells defined anew", 2, "body0",
         [view, redefined](Record&, Record&) {
             // ASSERT returns only from this lambda; the step still goes on to ask the parameters,
             // and the failure is reported beside theirs.
             ASSERT_EQ(view->setUIDefine(*mvctest::parsedRecord(redefined)), RESULT_OK);
         },
         2, "body0", "又有了"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        view->fillRender(nullptr, objectOf(view, step.renderRow), step.renderCell, render);
        // Both objects are fetched after the fill, so the change hits the very records the render
        // was prepared from.
        if (step.between) step.between(objectOf(view, 1), objectOf(view, 2));
        Record values;
        ASSERT_EQ(view->cellParameters(nullptr, objectOf(view, step.row), step.cell, values),
                  RESULT_OK);
        const kiv::data::Variant& value = values("value");
        std::string text = "-";
        if (value.type() != kiv::type::TYPE_UNKNOW) value.convertToString(text);
        EXPECT_EQ(text, step.expected);
    }
}

// The grid reads a cell's value in place where the render's fill would give it that value
// alone: the heading's, an attribute's (the nil variant for one the object lacks), never a
// reference's, whose render takes its parameters, nor an unknown cell's.
TEST_F(MvcTable, ACellsValueIsReadInPlaceWhereTheFillGivesNothingElse) {
    TableViewImpl* view = table(filledList(2));
    // Gives the second object a bound cell without a value, which must answer the nil variant in
    // place and not a refusal.
    objectOf(view, 2).removeProperty("name");
    struct Case {
        int row;
        const char* cell;
        bool inPlace;
        std::string expected;  // "-" for the nil variant
    };
    // An unknown cell is treated differently by row: in the heading it reads as nil in place, in a
    // body row it is refused. The reference in body5 is refused as well, though the cell exists.
    const Case cases[] = {
        {0, "header0", true, "数量"}, {0, "nothing", true, "-"}, {1, "body0", true, "0"},
        {2, "body1", true, "1"},      {1, "body2", true, "n0"},  {2, "body2", true, "-"},
        {1, "body6", true, "-"},      {1, "body5", false, ""},   {1, "nothing", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + c.cell);
        Record& row = objectOf(view, c.row);
        const kiv::data::Variant* value = nullptr;
        const kiv::RESULT read = view->cellValue(nullptr, row, c.cell, value);
        if (!c.inPlace) {
            EXPECT_EQ(read, RESULT_NONE);
            // A refusal must leave the pointer as it was, so that the caller cannot take it for a
            // value.
            EXPECT_EQ(value, nullptr);
            continue;
        }
        ASSERT_EQ(read, RESULT_OK);
        ASSERT_NE(value, nullptr);
        std::string text = "-";
        if (value->type() != kiv::type::TYPE_UNKNOW) value->convertToString(text);
        EXPECT_EQ(text, c.expected);
        // The comparison with cellParameters below is made for body rows only.
        if (c.row == 0) continue;
        // The same value the cell's parameters give.
        Record values;
        ASSERT_EQ(view->cellParameters(nullptr, row, c.cell, values), RESULT_OK);
        EXPECT_EQ(values("value").type(), value->type());
    }
    // Read in place, the value is the object's own, not a copy.
    const kiv::data::Variant* value = nullptr;
    ASSERT_EQ(view->cellValue(nullptr, objectOf(view, 1), "body0", value), RESULT_OK);
    // The address shows that nothing was copied, so the pointer is good only while the object
    // keeps that property.
    EXPECT_EQ(value, &objectOf(view, 1).getValueByName("qty"));
}

TEST_F(MvcTable, SelectingAnObjectSelectsOnlyItsRow) {
    TableViewImpl* view = table(filledList(2));
    EXPECT_EQ(view->selectRow(objectOf(view, 2)), RESULT_OK);
    const Entries journal = layoutJournal(view);
    EXPECT_TRUE(contains(journal, "grid scrollToRow 102"));
    EXPECT_TRUE(contains(journal, "grid selectRow 102 1"));
    // A record of the right class that is not in the list has no row, so nothing is selected and
    // the answer is 0.
    EXPECT_EQ(view->selectRow(Record("Order")), RESULT_NONE);
}

TEST_F(MvcTable, WithoutAMetaManagerLoadingAnswersZero) {
    auto* view = this->view<TableViewImpl>("kiv.mvc.TableView");
    // The list manager is handed over as an argument here and plugged in afterwards; neither way
    // is enough while the meta manager is missing.
    EXPECT_EQ(view->loadViewDefine(managerOf(filledList(1))), RESULT_NONE);
    EXPECT_TRUE(view->installPlugToSlot("BusinessObjectListManager", managerOf(filledList(1))));
    EXPECT_EQ(view->bindDataset(), RESULT_NONE);
    EXPECT_TRUE(view->installPlugToSlot("MetaManager", tableMeta()));
    // Once the meta manager is unplugged the view must not keep a pointer it got through it:
    // dbFactory() answers null.
    view->uninstallPlugFromSlot("MetaManager", tableMeta());
    EXPECT_EQ(view->dbFactory(), nullptr);
}

// A view goes with its plugs filled and a list bound: the list, the managers and the
// extension stay whole, the list no longer lists the view, its view model and grid view go.
TEST_F(MvcTable, AViewDestroyedWithItsPlugsFilledLetsThemGoWhole) {
    // Table and tree view are held to the same rules; each round has a list of its own, so the
    // counts below cannot come from the round before.
    for (const char* id : {"kiv.mvc.TableView", "kiv.mvc.TreeView"}) {
        kiv::mvc::BusinessObjectListImpl* list = filledList(2);
        auto* view = dynamic_cast<kiv::mvc::IDBGridView*>(make(id));
        ASSERT_NE(view, nullptr) << id;
        IComponent* styles = make("kiv.mvc.StyleManager");
        IComponent* extend = make("kiv.mvctest.RecordingViewExtend");
        ASSERT_TRUE(view->installPlugToSlot("MetaManager", tableMeta()));
        ASSERT_TRUE(view->installPlugToSlot("StyleManager", styles));
        ASSERT_TRUE(view->installPlugToSlot("ViewExtend", extend));
        ASSERT_TRUE(view->installPlugToSlot("BusinessObjectListManager", managerOf(list)));
        ASSERT_TRUE(view->installPlugToSlot("BusinessObjectList", list));
        // List and view are tied from both sides: the list is a plug of the view, and the view is
        // installed in the list. Releasing the view has to undo both, or the list would keep a
        // pointer to a destroyed view.
        ASSERT_TRUE(list->installGridView(view));
        // The weak handles are taken while the view lives, since it cannot be asked for its parts
        // afterwards; they turn null when the view model and the grid view are destroyed.
        kiv::ComponentWeakHandle model(view->viewModel());
        kiv::ComponentWeakHandle grid(view->designUiComponent());
        release(view);
        EXPECT_EQ(model.get(), nullptr) << id;
        EXPECT_EQ(grid.get(), nullptr) << id;
        std::vector<IComponent*> views;
        list->getPlugs("GridView", views);
        EXPECT_TRUE(views.empty()) << id;
        // Asking the style manager for a plug of its own, and the list for its count, shows that
        // both still work after the view is gone.
        EXPECT_NE(styles->getPlug("StyleTable"), nullptr);
        int count = 0;
        list->getCount(count);
        EXPECT_EQ(count, 2);
    }
}

}  // namespace
