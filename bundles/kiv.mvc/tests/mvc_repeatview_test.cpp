// The repeat view on the view grid's doubles: one block per object, its definition's colours,
// names and messages, row refreshes and the selection that moves the cursor.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mvcviewtesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::data::RecordRef;
using kiv::data::Variant;
using kiv::mvc::RepeatViewImpl;
using mvctest::parsedRecord;
using Entries = std::vector<std::string>;

// The cells are named by their order in the content: body0 is the quantity, body1 the label, body2
// the name. Positions count from 1 here and from 0 in the grid's layout, so x=1, y=2, width=2
// becomes "0,1,2,1".
const char* const kBlock = R"T(repeat{ string id="r"; string dataset="orders";
  content{ dbitem{ int32 x=1; int32 y=1; string binding="@qty"; }
           metalabel{ int32 x=2; int32 y=1; string binding="@name"; }
           dbitem{ int32 x=1; int32 y=2; int32 width=2; string binding="@name"; } } })T";

class MvcRepeatView : public mvctest::MvcViewTest {
protected:
    // A repeat view bound through a data-set manager: a list plugged alone binds nothing.
    RepeatViewImpl* repeatOf(kiv::mvc::BusinessObjectListImpl* list, const char* define) {
        RepeatViewImpl* view = boundView<RepeatViewImpl>("kiv.mvc.RepeatView", nullptr);
        // The manager has to be plugged in before the definition is set, because setUIDefine looks
        // up the data set "orders" through it.
        EXPECT_TRUE(view->installPlugToSlot("BusinessObjectListManager", managerOf(list)));
        EXPECT_EQ(view->setUIDefine(*parsedRecord(define)), RESULT_OK);
        return view;
    }
};

TEST_F(MvcRepeatView, EveryObjectIsOneBlockOfTheBodyTemplate) {
    kiv::mvc::BusinessObjectListImpl* list = orders(3);
    RepeatViewImpl* view = repeatOf(list, kBlock);
    int count = 0;
    std::string name;
    EXPECT_EQ(view->rowCount(nullptr, count), RESULT_OK);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(view->objectInfo(nullptr, rootOf(list).at(0), name, count), RESULT_OK);
    EXPECT_EQ(name, "body");
    EXPECT_EQ(count, 3);
    Entries rows;
    ASSERT_EQ(kivtest::call(view->viewModel(), "readRows", rows), RESULT_OK);
    // Each entry is row, cell, value. The metalabel gives the attribute's title 名称 in every block,
    // whereas body2, bound to the same attribute, gives each object's own n0, n1, n2.
    EXPECT_EQ(rows, (Entries{"0 body0 0", "0 body1 名称", "0 body2 n0", "1 body0 1", "1 body1 名称",
                             "1 body2 n1", "2 body0 2", "2 body1 名称", "2 body2 n2"}));
    const Entries journal = layoutJournal(view);
    EXPECT_EQ(startingWith(journal, "template body field"),
              (Entries{"template body field body0 0,0,1,1 entity=intcell style= required=1",
                       "template body field body1 1,0,1,1 entity=header style= required=0",
                       "template body field body2 0,1,2,1 entity=textcell style= required=0"}));
    EXPECT_TRUE(contains(journal, "grid lines 1 1"));
    EXPECT_TRUE(contains(journalOf(view->designUiComponent()), "update"));
    EXPECT_EQ(view->isModelReady(), RESULT_OK);
    // Starts as false, so the true checked below can only come from the call.
    bool rowBased = false;
    EXPECT_EQ(view->isRowEnabled(nullptr, rootOf(list).at(0), rowBased), RESULT_OK);
    EXPECT_TRUE(rowBased);
}

// The grid reads the cells of a row in order through the view's remembered cell; a new
// definition replaces the cells, and the next read sees only the new ones.
TEST_F(MvcRepeatView, ADefinitionGivenAgainReplacesTheCellsTheGridReads) {
    kiv::mvc::BusinessObjectListImpl* list = orders(2);
    RepeatViewImpl* view = repeatOf(list, kBlock);
    Entries rows;
    ASSERT_EQ(kivtest::call(view->viewModel(), "readRows", rows), RESULT_OK);
    // Two objects with three cells each.
    ASSERT_EQ(rows.size(), 6u);
    const char* const swapped = R"T(repeat{ string id="r"; string dataset="orders";
      content{ dbitem{ int32 x=1; int32 y=1; string binding="@name"; }
               dbitem{ int32 x=2; int32 y=1; string binding="@qty"; } } })T";
    // The same cell names now mean other attributes: body0 turns from quantity to name and body1
    // from label to quantity, so a cell remembered from the first definition would show up as a
    // wrong value.
    ASSERT_EQ(view->setUIDefine(*parsedRecord(swapped)), RESULT_OK);
    rows.clear();
    ASSERT_EQ(kivtest::call(view->viewModel(), "readRows", rows), RESULT_OK);
    // The template double keeps its old third field: the view no longer knows that cell.
    EXPECT_EQ(rows, (Entries{"0 body0 n0", "0 body1 0", "0 body2 refused", "1 body0 n1",
                             "1 body1 1", "1 body2 refused"}));
}

// The view reads each object's values once for all its cells; what a cell gives is still the
// object's value of the moment: another object's, or the same one's after a property came,
// went or was replaced by another.
TEST_F(MvcRepeatView, EachCellGivesTheValueItsObjectHoldsNow) {
    struct Case {
        const char* what;
        void (*change)(Record&);
        std::wstring qty;
        std::wstring name;
    };
    // Each change hits the second object, which starts with quantity 1 and name n1; "-" stands for
    // a value the object no longer has. The cases alter the set of properties in different ways,
    // so neither an old value nor an old position may be reused.
    const Case cases[] = {
        {"unchanged", [](Record&) {}, L"1", L"n1"},
        {"value replaced", [](Record& r) { r.setValueByName("qty", 7); }, L"7", L"n1"},
        {"qty removed", [](Record& r) { r.removeProperty("qty"); }, L"-", L"n1"},
        {"qty removed, another added",
         [](Record& r) {
             // One property goes and another comes, so their number stays the same and cannot
             // reveal the change.
             r.removeProperty("qty");
             r.setValueByName("aaa", 5);
         },
         L"-", L"n1"},
        {"cleared, name set again",
         [](Record& r) {
             r.clearProperty();
             r.setValueByName("name", std::wstring(L"新名称"));
         },
         L"-", L"新名称"},
        {"a property before the others", [](Record& r) { r.setValueByName("a", 3); }, L"1", L"n1"},
    };
    auto read = [](RepeatViewImpl* view, Record& row, const char* cell) {
        Record values;
        EXPECT_EQ(view->cellParameters(nullptr, row, cell, values), RESULT_OK) << cell;
        const Variant& value = values("value");
        // An absent property comes back as a value of unknown type. Mapping it to "-" keeps it
        // distinct from an empty text.
        if (value.type() == kiv::type::TYPE_UNKNOW) return std::wstring(L"-");
        std::wstring text;
        value.convertToString(text);
        return text;
    };
    for (const Case& c : cases) {
        // A fresh list and view for each case, as the change alters the object itself and would
        // carry over into the next one.
        kiv::mvc::BusinessObjectListImpl* list = orders(2);
        RepeatViewImpl* view = repeatOf(list, kBlock);
        Record& first = rootOf(list).at(0);
        Record& second = rootOf(list).at(1);
        // The first object is read before the second, so the second is the last one read when its
        // properties change. That is the moment when values kept from the previous read would be
        // out of date.
        EXPECT_EQ(read(view, first, "body0"), L"0") << c.what;
        EXPECT_EQ(read(view, second, "body0"), L"1") << c.what;
        EXPECT_EQ(read(view, second, "body2"), L"n1") << c.what;
        c.change(second);
        // Straight after the change, then after the other object.
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(read(view, second, "body0"), c.qty) << c.what;
            EXPECT_EQ(read(view, second, "body2"), c.name) << c.what;
            // The unchanged object must keep its own name. Ending the round on it also forces the
            // next round to switch back to the second object.
            EXPECT_EQ(read(view, first, "body2"), L"n0") << c.what;
        }
    }
}

// A render that is not ready takes an enumeration's editor parameters in every block before
// the object's value; a plain attribute's render takes the value only.
TEST_F(MvcRepeatView, AnEnumerationsRenderTakesItsParametersFirstInEveryBlock) {
    kiv::mvc::BusinessObjectListImpl* list = orders(2);
    // Only the second object gets a tint. The first one's enumeration cell must still take the
    // editor parameters, though it has no value to show.
    rootOf(list).at(1).setValueByName("tint", 2);
    RepeatViewImpl* view = repeatOf(list, R"T(repeat{ string id="r"; string dataset="orders";
      content{ dbitem{ int32 x=1; int32 y=1; string binding="@qty"; }
               dbitem{ int32 x=2; int32 y=1; string binding="@tint"; } } })T");
    Entries rows;
    ASSERT_EQ(kivtest::call(view->viewModel(), "readTree", rows), RESULT_OK);
    // Two cells for each of two objects: entries 0 and 2 are the quantities, 1 and 3 the tints.
    ASSERT_EQ(rows.size(), 4u);
    // rfind with position 0 matches at the start only, so this is a prefix test that leaves the
    // rest of the entry open.
    EXPECT_EQ(rows[0].rfind("0 body0 0", 0), 0u) << rows[0];
    EXPECT_EQ(rows[2].rfind("1 body0 1", 0), 0u) << rows[2];
    // The order inside the entry is the point here: the value 2 stands right after the cell name,
    // and [define] marks that the parameters were taken too.
    EXPECT_EQ(rows[3].rfind("1 body1 2 [define]", 0), 0u) << rows[3];
    for (int i : {0, 2}) EXPECT_EQ(rows[i].find('['), std::string::npos) << rows[i];
    for (int i : {1, 3}) EXPECT_NE(rows[i].find("[define]"), std::string::npos) << rows[i];
}

TEST_F(MvcRepeatView, AnEmptyListShowsNoBlock) {
    RepeatViewImpl* view = repeatOf(orders(0), kBlock);
    // Starts at -1 so that the 0 expected below has to be written by the view.
    int count = -1;
    std::string name;
    Record row;
    EXPECT_EQ(view->rowCount(nullptr, count), RESULT_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(view->objectInfo(nullptr, row, name, count), RESULT_OK);
    EXPECT_EQ(count, 0);
    RecordRef object;
    // Even row 0 is out of range in an empty list, and the view answers RESULT_NONE rather than
    // RESULT_OK.
    EXPECT_EQ(view->rowObject(nullptr, 0, object), RESULT_NONE);
}

TEST_F(MvcRepeatView, ColoursNamesAndTheFillerFollowTheDefinition) {
    struct Case {
        const char* define;
        Entries alternate;
        std::vector<std::wstring> messages;
        Entries fields;
    };
    // In the first case the block is 5 high and the item covers rows 0 to 2, so a filler field
    // "____" at row 4 stretches the block to its full height. In the second, color2 is missing, so
    // a message replaces the alternate colours; the label without x is dropped but still uses up
    // body0, which makes the item body1. In the third, alternatecolor is false, so the missing
    // color2 is not reported.
    const Case cases[] = {
        {R"T(repeat{ string dataset="orders"; bool alternatecolor=true; int32 color1=1;
                    int32 color2=2; int32 height=5;
                    content{ dbitem{ int32 x=1; int32 y=1; int32 height=3; string binding="@qty"; } } })T",
         {"grid alternate 1 2 1"},
         {},
         {"template body field body0 0,0,1,3 entity=intcell style= required=1",
          "template body field ____ 0,4,1,1 entity= style= required=0"}},
        {R"T(repeat{ string dataset="orders"; bool alternatecolor=true; int32 color1=1;
                    content{ label{ int32 y=1; } dbitem{ int32 x=1; int32 y=1; string binding="@qty"; } } })T",
         {},
         {L"错误：RepeatViewImpl::setUIDefine: <background> color2属性为空！",
          L"错误：RepeatViewImpl::界面格式定义错误，label控件 x不能为空！"},
         {"template body field body1 0,0,1,1 entity=intcell style= required=1"}},
        {R"T(repeat{ string dataset="orders"; bool alternatecolor=false; int32 color1=1; })T",
         {},
         {},
         {}},
    };
    for (const Case& c : cases) {
        // The listener gathers messages across cases, and the comparison below covers the whole
        // list, so each case must start from none.
        listener_.events.clear();
        RepeatViewImpl* view = repeatOf(orders(1), c.define);
        const Entries journal = layoutJournal(view);
        EXPECT_EQ(startingWith(journal, "grid alternate"), c.alternate) << c.define;
        EXPECT_EQ(logged(), c.messages) << c.define;
        EXPECT_EQ(startingWith(journal, "template body field"), c.fields) << c.define;
    }
}

TEST_F(MvcRepeatView, AManagerThatDoesNotKnowTheDataSetLogsBothMessages) {
    RepeatViewImpl* view = boundView<RepeatViewImpl>("kiv.mvc.RepeatView", nullptr);
    ASSERT_TRUE(view->installPlugToSlot("BusinessObjectListManager", managerOf(orders(1))));
    // Cleared after the set-up, so that only the messages of setUIDefine are compared.
    listener_.events.clear();
    EXPECT_EQ(view->setUIDefine(*parsedRecord(R"T(repeat{ string dataset="nowhere"; })T")),
              RESULT_NONE);
    EXPECT_EQ(logged(),
              (std::vector<std::wstring>{
                  L"错误：RepeatViewImpl::setDataset: dataset nowhere不存在！",
                  L"错误：RepeatViewImpl::setUIDefine: <tableview> 找不到dataset= nowhere ！"}));
    std::string dataset;
    // The name is kept although the lookup failed: getDataset still succeeds and gives "nowhere".
    EXPECT_EQ(view->getDataset(dataset), RESULT_OK);
    EXPECT_EQ(dataset, "nowhere");
}

TEST_F(MvcRepeatView, ARowRefreshDropsTheCachedCellsOfThatRowItem) {
    RepeatViewImpl* view = repeatOf(orders(3), kBlock);
    // The record passed is empty, so the index 2 alone tells which row is meant.
    EXPECT_EQ(view->refreshRow(Record(), 2), RESULT_OK);
    EXPECT_TRUE(contains(layoutJournal(view), "grid resetRenders 102 '' 1 0"));
}

TEST_F(MvcRepeatView, SelectingARowMovesTheCursorUnlessTheCurrentOneIsSelected) {
    kiv::mvc::BusinessObjectListImpl* list = orders(3);
    RepeatViewImpl* view = repeatOf(list, kBlock);
    IComponent* root = nullptr;
    // Asks for the grid of the definition's id "r"; the component it yields is what currentChanged
    // expects as its first argument.
    ASSERT_EQ(view->gridRecord("r", 0, root), RESULT_OK);
    // No focused grid yet: nothing moves.
    EXPECT_EQ(view->currentChanged(root, rootOf(list).at(2), "body0"), RESULT_NONE);
    int cursor = -1;
    list->getCursor(cursor);
    EXPECT_EQ(cursor, 0);
    // Row 2 is now the only selected one while the cursor is at 0, so the change moves the cursor
    // to 2. The result is RESULT_NONE whether it moves or not, which is why the cursor itself is
    // read each time.
    std::vector<int> selected = {2};
    ASSERT_EQ(kivtest::call(view->viewModel(), "select", selected), RESULT_OK);
    EXPECT_EQ(view->currentChanged(root, rootOf(list).at(2), "body0"), RESULT_NONE);
    list->getCursor(cursor);
    EXPECT_EQ(cursor, 2);
    // Rows 0 and 2 are both selected and the cursor is already at 2. Since the cursor's row is
    // part of the selection, it stays there even though the object of row 0 is reported as
    // current.
    selected = {0, 2};
    ASSERT_EQ(kivtest::call(view->viewModel(), "select", selected), RESULT_OK);
    EXPECT_EQ(view->currentChanged(root, rootOf(list).at(0), "body0"), RESULT_NONE);
    list->getCursor(cursor);
    EXPECT_EQ(cursor, 2);
}

TEST_F(MvcRepeatView, ACommitInABlockChangesThatObject) {
    kiv::mvc::BusinessObjectListImpl* list = orders(3);
    RepeatViewImpl* view = repeatOf(list, kBlock);
    int row = 2;
    std::string cell = "body0";
    // Differs from the quantity 2 that the third object starts with, so finding 9 shows that the
    // commit got through.
    Variant value(9);
    ASSERT_EQ(kivtest::call(view->viewModel(), "commitCell", row, cell, value), RESULT_OK);
    int qty = 0;
    // Read from the list's own object and not through the view, so a value held only in the grid
    // would not pass.
    EXPECT_TRUE(rootOf(list).at(2).getValueByName("qty", qty));
    EXPECT_EQ(qty, 9);
    bool valid = false;
    EXPECT_EQ(view->validateCurrent(valid), RESULT_OK);
}

}  // namespace
