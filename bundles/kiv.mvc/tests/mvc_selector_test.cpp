// The object selector: its list held weakly (without one each list call answers 0), the filter
// it hands the list, moves that tell the object editor, and a chosen row that moves the host
// on only after the current event, through the run-later queue.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv.mvc/cell/objecteditorimpl.h"
#include "kiv.mvc/iviews.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"
#include "kiv/tasks/runlater.h"
#include "kivtest/runlaterhost.h"
#include "mvclisttesting.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::data::RecordRef;
using kiv::data::Variant;
using kiv::mvc::IObjectSelector;
using kiv::mvc::ObjectEditorImpl;

// The tests make the selector and the editor by class id, as a host would, and tell records apart
// by their "____guid" alone. Each test plugs in just the parts it needs, so the calls made before
// a plug show how the selector answers without that part.
class MvcSelector : public mvctest::MvcListTest {
protected:
    // EXPECT rather than ASSERT, which cannot stand in a function that returns a value; a failed
    // cast is reported and the null pointer still goes back to the test.
    IObjectSelector* selector() {
        auto* made = IObjectSelector::cast(make("kiv.mvc.ObjectList"));
        EXPECT_NE(made, nullptr);
        return made;
    }
    // Answers the implementation class, not an interface, because the tests look at
    // selectedObject() and set the event handler on it.
    ObjectEditorImpl* objectEditor(IObjectSelector* selecting) {
        auto* editor = dynamic_cast<ObjectEditorImpl*>(make("kiv.mvc.ObjectEditor"));
        EXPECT_NE(editor, nullptr);
        EXPECT_TRUE(selecting->installPlugToSlot("_objectEditor", editor));
        return editor;
    }
    static std::string guidOf(const Record& object) {
        std::string guid;
        object.getValueByName("____guid", guid);
        return guid;
    }
};

// The same calls go through three states: no list yet, a live list, and a list released while its
// plug is still in the slot. Only the middle one answers RESULT_OK.
TEST_F(MvcSelector, WithoutALiveListEveryListCallAnswersZero) {
    kivtest::RunLaterHost host;
    IObjectSelector* selecting = selector();
    Record object;
    EXPECT_EQ(selecting->setFilterValue(Variant(L"n1")), RESULT_NONE);
    EXPECT_EQ(selecting->moveNext(), RESULT_NONE);
    EXPECT_EQ(selecting->movePrevious(), RESULT_NONE);
    EXPECT_EQ(selecting->locateObject(object), RESULT_NONE);
    auto* list = filledList(3);
    ASSERT_TRUE(selecting->installPlugToSlot("BusinessObjectList", list));
    EXPECT_EQ(selecting->setFilterValue(Variant(L"n1")), RESULT_OK);
    release(list);
    EXPECT_EQ(selecting->setFilterValue(Variant(L"n1")), RESULT_NONE) << "the list is gone";
    // The dead list still counts as one plug, given as null, so whoever walks the plugs has to
    // check each pointer. The slot is asked in lower case here although it was filled as
    // "BusinessObjectList".
    std::vector<kiv::IComponent*> plugged;
    EXPECT_TRUE(selecting->getPlugs("businessobjectlist", plugged));
    EXPECT_EQ(plugged, std::vector<kiv::IComponent*>{nullptr});
    EXPECT_FALSE(selecting->installPlugToSlot("BusinessObjectList", make("kiv.mvc.ObjectEditor")))
        << "only a list";
}

TEST_F(MvcSelector, TheFilterValueBecomesTheListsFilter) {
    kivtest::RunLaterHost host;
    IObjectSelector* selecting = selector();
    auto* list = filledList(3);
    ASSERT_TRUE(selecting->installPlugToSlot("BusinessObjectList", list));
    // The attribute is named before the value: "name" and then n1 together leave one of the three
    // objects, g1, which is also the list's current one afterwards.
    ASSERT_EQ(selecting->setFilterAttribute("name"), RESULT_OK);
    ASSERT_EQ(selecting->setFilterValue(Variant(L"n1")), RESULT_OK);
    int count = 0;
    ASSERT_EQ(list->getCount(count), RESULT_OK);
    EXPECT_EQ(count, 1) << "only n1 is left in the index";
    RecordRef current;
    ASSERT_EQ(list->getCurrentObject(current), RESULT_OK);
    EXPECT_EQ(guidOf(current.record()), "g1");
    EXPECT_EQ(selecting->setFilterValue(Variant()), RESULT_OK) << "no value, no filter";
}

TEST_F(MvcSelector, MovesTellTheObjectEditorTheCurrentObject) {
    kivtest::RunLaterHost host;
    IObjectSelector* selecting = selector();
    ObjectEditorImpl* editor = objectEditor(selecting);
    auto* list = filledList(3);
    ASSERT_TRUE(selecting->installPlugToSlot("BusinessObjectList", list));
    // The answer says nothing about the move, so the editor's object is the evidence: one step
    // forward gives g1, then a step forward and a step back end on g1 again.
    EXPECT_EQ(selecting->moveNext(), RESULT_NONE) << "0 in every case";
    EXPECT_EQ(guidOf(editor->selectedObject()), "g1");
    EXPECT_EQ(selecting->moveNext(), RESULT_NONE);
    EXPECT_EQ(selecting->movePrevious(), RESULT_NONE);
    EXPECT_EQ(guidOf(editor->selectedObject()), "g1");
}

TEST_F(MvcSelector, AChosenRowMovesTheHostOnAfterTheEvent) {
    kivtest::RunLaterHost host;
    IObjectSelector* selecting = selector();
    // With no editor plugged in, a selected row answers 0 while a chosen one still answers
    // RESULT_OK.
    EXPECT_EQ(selecting->onRowSelected("list", Record(), "cell"), RESULT_NONE);
    EXPECT_EQ(selecting->onRowChosen("list", Record(), "cell"), RESULT_OK);
    ObjectEditorImpl* editor = objectEditor(selecting);
    kiv::IComponent* reports = make("kiv.mvctest.EditorHost");
    ASSERT_EQ(editor->setEventHandler(reports), RESULT_OK);
    Record picked;
    picked.setValueByName("____guid", std::string("g7"));
    // The editor has no inline filter yet: it keeps the object and answers 0.
    EXPECT_EQ(selecting->onRowSelected("list", picked, "cell"), RESULT_NONE);
    EXPECT_EQ(guidOf(editor->selectedObject()), "g7");
    picked.setValueByName("____guid", std::string("g8"));
    EXPECT_EQ(selecting->onRowChosen("list", picked, "cell"), RESULT_OK);
    // The caller's record is changed after the choice; the editor must go on showing g8, the guid
    // at the moment of the call.
    picked.setValueByName("____guid", std::string("changed"));
    EXPECT_EQ(guidOf(editor->selectedObject()), "g8") << "a copy of the record";
    EXPECT_TRUE(journalOf(reports).empty()) << "not before the event is over";
    // Runs what the choice queued. Exactly one nextEdit is expected although g7 was selected
    // before g8 was chosen, so selecting alone moves nothing on.
    kiv_runlater_run();
    EXPECT_EQ(journalOf(reports), std::vector<std::string>{"nextEdit kiv.mvc.ObjectEditor"});
}

}  // namespace
