// The property view on the view grid's doubles with the application designer's shipped
// definitions: the grid and templates it builds, the rows of a property define, what its cells
// show and allow, and the edits it asks of a recording component in "ComponentView".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv.grid/iviewmodel.h"
#include "kiv.mvc/property/propertytemplates.h"
#include "kiv.mvc/property/propertyviewimpl.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"
#include "kivtest/loglistener.h"
#include "mvctesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::data::Variant;
using kiv::mvc::PropertyViewImpl;
using mvctest::parsedRecord;
using Entries = std::vector<std::string>;

// The words of "set", or of "get" when there is no "set", are type keys, and those of "ps" are
// part names. The order matters as well: the header is row 0, so Width is row 1, Title row 4, Tint
// row 5, Origin row 6 and Odd row 7, and the tests reach them by paths such as "7.1". Pair and
// Bare have unequal counts of keys and names.
const char* const kProperties = R"T(properties{
  Width{ string set="!l"; string ps="_width"; }
  Pair{ string set="!l !l"; string ps="a"; }
  Bare{ string set="!l"; }
  Title{ string get="#B"; string ps="__title"; }
  Tint{ string set="!ZCkiv.mvctest.Shade"; string ps="shade"; }
  Origin{ string set="!ZCkiv.mvctest.Point"; string ps="at"; }
  Odd{ string set="?? !r"; string ps="p q"; }
})T";

// Fixture that builds a property view over the recording doubles, reads its rows as text and sends
// edits through its view model. The component in shown_ answers the requests of the view and keeps
// the journal the tests compare.
class MvcPropertyView : public mvctest::MvcTest {
protected:
    // Makes a view with the recording component already plugged in and then gives it the property
    // define. The default design names no module editors. A failed cast returns null, and the
    // tests use the result without checking it again.
    PropertyViewImpl* newView(const char* design = "designs{}") {
        auto* view = dynamic_cast<PropertyViewImpl*>(make("kiv.mvc.PropertyView"));
        EXPECT_NE(view, nullptr);
        if (view == nullptr) return nullptr;
        shown_ = make("kiv.mvctest.RecordingComponentView");
        EXPECT_TRUE(view->installPlugToSlot("ComponentView", shown_));
        EXPECT_EQ(view->setPropertyDefine(*parsedRecord(design), *parsedRecord(kProperties)),
                  RESULT_OK);
        return view;
    }
    // Values of "Width", "Title" and "Tint" for the object "form.box".
    void showBox(PropertyViewImpl* view, const char* values = nullptr) {
        const char* const boxValues = R"T(values{
          Width{ int32 _width=40; } Title{ string __title="t"; } Tint{ int32 shade=2; } })T";
        EXPECT_EQ(view->setObjectValues("form.box", "box",
                                        *parsedRecord(values != nullptr ? values : boxValues)),
                  RESULT_OK);
    }
    // Reads the rows as entries of the form "path cell value". A "*" at the end marks a cell that
    // can be edited, and "[define]" one that received an enum define.
    static Entries tree(PropertyViewImpl* view) {
        Entries rows;
        EXPECT_EQ(kivtest::call(view->viewModel(), "readTree", rows), RESULT_OK);
        return rows;
    }
    // Sends a value to one cell and returns the answer as text, such as "result=3 accepted=1".
    // With live set, the value counts as a change while the editor is still open, not as a
    // finished edit.
    static std::string edit(PropertyViewImpl* view, std::string path, std::string cell,
                            Variant value, bool live = false) {
        std::string outcome;
        EXPECT_EQ(kivtest::call(view->viewModel(), "editCell", path, cell, value, live, outcome),
                  RESULT_OK);
        return outcome;
    }
    // Switches the shown component to refusing, so the tests call it after the edits they expect
    // to be accepted. Refused requests still enter its journal.
    void refuse() {
        bool refusing = true;
        ASSERT_EQ(kivtest::call(shown_, "refuse", refusing), RESULT_OK);
    }
    // The entries of the tree whose path is `path`.
    static Entries rowEntries(const Entries& rows, const std::string& path) {
        Entries found;
        for (const std::string& entry : rows) {
            // The blank after the path keeps "1" from also matching the entries of "1.0".
            // Searching backwards from position 0 is a plain test for a prefix.
            if (entry.rfind(path + " ", 0) == 0) found.push_back(entry);
        }
        return found;
    }

    // Set by newView(). It stays null in tests that make their view themselves.
    IComponent* shown_ = nullptr;
};

TEST_F(MvcPropertyView, BuildsItsGridAndTheShippedRowTemplates) {
    PropertyViewImpl* view = newView();
    const Entries journal = journalOf(view->viewModel());
    for (const char* expected :
         {"setLayout kiv.grid.VLayout", "createGrid ", "hori default 100", "vert default 25",
          "hori line 1=150", "hori line 2=150", "grid lines 1 1", "hori header 0", "vert header 0",
          "grid highlight 0", "grid selectMode 2", "grid dragHori 1", "grid dragVert 0",
          "grid alternate 4291360502 0 0", "template pv.int32 defaultRowHeight 25",
          "template pv.int32 field propertyValue 1,0,1,1 entity=kiv_int32 style=propertyvalue "
          "required=0",
          "template pv.keyword field propertyLabel 0,0,1,1 entity=propertylabel "
          "style=propertygroup required=0"}) {
        // Checks only that each entry is present, so the order in which the grid is built is left
        // open.
        EXPECT_NE(std::find(journal.begin(), journal.end(), expected), journal.end()) << expected;
    }
    const kiv::mvc::TemplateMap& templates = view->templates();
    // The map goes from a value type, or a kind of row such as "keyword" or "struct", to the id of
    // a row template.
    for (const char* type : {"keyword", "property", "struct", "enum", "kiv_int32", "kiv_uint32",
                             "kiv_double", "kiv_string", "kiv_wstring", "kiv_bool"}) {
        EXPECT_EQ(templates.count(type), 1u) << type;
    }
}

// A template cell without "x" or "y" is left out with its log line; "width", "height" and
// "required" have defaults; the entity is lower-cased.
TEST_F(MvcPropertyView, TemplateCellsNeedXAndYAndDefaultTheRest) {
    // Connected before the templates are installed, because the two log lines are written during
    // that call.
    kivtest::LogListener listener{kiv::Log::instance()};
    listener.connectAll();
    IComponent* model = make("kiv.grid.ViewModel");
    auto* viewModel = kiv::grid::IViewModel::cast(model);
    ASSERT_NE(viewModel, nullptr);
    // Cell a relies on the defaults, b lacks x, c lacks y, and d gives everything. The numbers of
    // d are all different, so its entry "0,1,2,3" shows the order x, y, width, height.
    const char* const mapping = R"T(mapping{
      t{ string id="pv.t"; string type="kiv_int32";
         c{ string id="a"; int32 x=1; int32 y=0; string entity="Kiv_Int32"; }
         c{ string id="b"; int32 y=0; }
         c{ string id="c"; int32 x=2; }
         c{ string id="d"; int32 x=0; int32 y=1; int32 width=2; int32 height=3; string style="s";
            bool required=true; } } })T";
    kiv::mvc::TemplateMap templates;
    kiv::mvc::installRowTemplates(*parsedRecord(mapping), *viewModel, 25, templates);
    EXPECT_EQ(templates, (kiv::mvc::TemplateMap{{"kiv_int32", "pv.t"}}));
    Entries entries;
    for (const std::string& entry : journalOf(model)) {
        if (entry.rfind("template pv.t ", 0) == 0) entries.push_back(entry);
    }
    // Cells b and c leave no trace, and the cells around them are still installed. Cell a gets
    // width and height 1, and its entity "Kiv_Int32" arrives in lower case.
    EXPECT_EQ(entries, (Entries{"template pv.t defaultRowHeight 25",
                                "template pv.t field a 1,0,1,1 entity=kiv_int32 style= required=0",
                                "template pv.t field d 0,1,2,3 entity= style=s required=1",
                                "template pv.t update"}));
    EXPECT_EQ(mvctest::loggedOn(listener, L"界面"),
              (std::vector<std::wstring>{
                  L"错误：PropertyViewImpl::界面格式定义错误，b控件 x不能为空！",
                  L"错误：PropertyViewImpl::界面格式定义错误，c控件 y不能为空！"}));
}

// Sizes and row refreshes reach the layout grid; a width of 0 or a row without item changes
// nothing.
TEST_F(MvcPropertyView, SizesAndRowRefreshesGoToTheLayoutGrid) {
    PropertyViewImpl* view = newView();
    // Building the view has already filled the journal. Its length is noted here so that only the
    // entries of the calls below are compared.
    const std::size_t before = journalOf(view->viewModel()).size();
    EXPECT_EQ(view->setDefaultColumnWidth(0), RESULT_OK);
    EXPECT_EQ(view->setDefaultColumnWidth(120), RESULT_OK);
    EXPECT_EQ(view->setRowHeight(30), RESULT_OK);
    EXPECT_EQ(view->setColumnWidths("80,x,,90"), RESULT_OK);
    EXPECT_EQ(view->refreshRow(2), RESULT_OK);
    Entries journal = journalOf(view->viewModel());
    journal.erase(journal.begin(), journal.begin() + static_cast<long>(before));
    // There is no entry for the width of 0, although that call answered OK. The refreshed row 2
    // appears as 102, and rows 1 to 7 appear as 101 to 107 in the test of new values below.
    EXPECT_EQ(journal, (Entries{"hori default 120", "vert default 30", "hori line 1=80",
                                "hori line 4=90", "grid resetRenders 102 '' 1 0"}));
}

// One part per type key and part name when both lists have as many words; "get" when no
// "set"; a key that does not convert gives a part without value type.
TEST_F(MvcPropertyView, PartRowsFollowTheAccessorKeysAndPartNames) {
    PropertyViewImpl* view = newView();
    const Record& define = view->propertyDefine();
    struct Case {
        const char* property;
        std::vector<std::string> parts;  // "<name>:<value type>"
    };
    const Case cases[] = {
        {"Width", {"_width:kiv_int32"}},
        {"Pair", {}},
        {"Bare", {}},
        {"Title", {"__title:kiv_string"}},
        {"Tint", {"shade:kiv.mvctest.Shade"}},
        {"Origin", {"at:kiv.mvctest.Point"}},
        {"Odd", {"p:", "q:kiv_double"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        const Record& row = define.at(c.property);
        std::vector<std::string> parts;
        // The parts are child records with the keyword "item" below the record of their property,
        // in the order of the names.
        for (unsigned int i = 0; i < row.countForKeyword("item"); ++i) {
            const Record& part = row.at("item", i);
            std::string name;
            std::string type;
            part.getValueByName("name", name);
            part.getValueByName("valuetype", type);
            parts.push_back(name + ":" + type);
        }
        EXPECT_EQ(parts, c.parts);
    }
    int count = 0;
    EXPECT_EQ(view->rowCount(nullptr, count), RESULT_OK);
    // Seven properties and the header row, counted at the top level. Properties without parts
    // count too.
    EXPECT_EQ(count, 8);
}

TEST_F(MvcPropertyView, AnEmptyPropertyDefineLeavesOnlyTheHeaderRow) {
    auto* view = dynamic_cast<PropertyViewImpl*>(make("kiv.mvc.PropertyView"));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->setPropertyDefine(Record("designs"), Record("properties")), RESULT_OK);
    // Sets path and name without any values, which is enough for the header row to show "box".
    view->setObject("form.box", "box");
    EXPECT_EQ(tree(view), (Entries{"0 propertyLabel keyword", "0 propertyValue box *"}));
}

// Labels lose one leading "_"; values come from the group record; enum parts get their define;
// a struct part shows its members; parts without a template are not shown.
TEST_F(MvcPropertyView, RowsShowLabelsValuesEnumDefinesAndStructMembers) {
    PropertyViewImpl* view = newView();
    // The default values cover Width, Title and Tint. Origin and Odd get no group record, so their
    // cells show "none".
    showBox(view);
    const Entries rows = tree(view);
    EXPECT_EQ(rowEntries(rows, "0"), (Entries{"0 propertyLabel keyword", "0 propertyValue box *"}));
    EXPECT_EQ(rowEntries(rows, "1"), (Entries{"1 propertyLabel Width", "1 propertyValue Width"}));
    // One "_" is dropped from "_width", giving "width", while "__title" below keeps its second
    // one.
    EXPECT_EQ(rowEntries(rows, "1.0"),
              (Entries{"1.0 propertyLabel width", "1.0 propertyValue 40 *"}));
    EXPECT_EQ(rowEntries(rows, "4.0"),
              (Entries{"4.0 propertyLabel _title", "4.0 propertyValue t *"}));
    EXPECT_EQ(rowEntries(rows, "5.0"),
              (Entries{"5.0 propertyLabel shade", "5.0 propertyValue 2 [define] *"}));
    // The row of the struct part itself has no "*", but those of its members x and y do, so a
    // struct is edited through its members.
    EXPECT_EQ(rowEntries(rows, "6.0"), (Entries{"6.0 propertyLabel at", "6.0 propertyValue none"}));
    EXPECT_EQ(rowEntries(rows, "6.0.0"),
              (Entries{"6.0.0 propertyLabel x", "6.0.0 propertyValue none *"}));
    EXPECT_EQ(rowEntries(rows, "6.0.1"),
              (Entries{"6.0.1 propertyLabel y", "6.0.1 propertyValue none *"}));
    EXPECT_EQ(rowEntries(rows, "7.0"), Entries{});  // no value type, no template
    EXPECT_EQ(rowEntries(rows, "7.1"),
              (Entries{"7.1 propertyLabel q", "7.1 propertyValue none *"}));
}

// Two parts of one struct type each get member rows of their own.
TEST_F(MvcPropertyView, EveryStructPartGetsItsOwnMemberRows) {
    auto* view = dynamic_cast<PropertyViewImpl*>(make("kiv.mvc.PropertyView"));
    ASSERT_NE(view, nullptr);
    // From and To share the struct type Point, which would show any member rows kept by type
    // instead of by part.
    ASSERT_EQ(view->setPropertyDefine(*parsedRecord("designs{}"), *parsedRecord(R"T(properties{
      From{ string set="!ZCkiv.mvctest.Point"; string ps="from"; }
      To{ string set="!ZCkiv.mvctest.Point"; string ps="to"; } })T")),
              RESULT_OK);
    ASSERT_EQ(view->setObjectValues("form.line", "line", *parsedRecord("values{}")), RESULT_OK);
    const Entries rows = tree(view);
    for (const char* part : {"1.0", "2.0"}) {
        const std::string path = part;
        EXPECT_EQ(rowEntries(rows, path + ".0"),
                  (Entries{path + ".0 propertyLabel x", path + ".0 propertyValue none *"}));
        EXPECT_EQ(rowEntries(rows, path + ".1"),
                  (Entries{path + ".1 propertyLabel y", path + ".1 propertyValue none *"}));
        // A third member row would mean that the members of both parts had been added to the same
        // record.
        EXPECT_EQ(rowEntries(rows, path + ".2"), Entries{});
    }
}

TEST_F(MvcPropertyView, AnEnumPartGetsItsDefineAsEditorParameter) {
    PropertyViewImpl* view = newView();
    // The view hands out its define as const, while editorParameters takes a record that may be
    // changed. The cast passes the view's own row, not a copy.
    Record& part = const_cast<Record&>(view->propertyDefine().at("Tint").at("item", 0));
    Record parameters;
    ASSERT_EQ(view->editorParameters(nullptr, part, "propertyValue", parameters), RESULT_OK);
    Record define;
    ASSERT_TRUE(parameters.getValueByName("define", define));
    EXPECT_EQ(define.keyword(), "enumdefine");
    EXPECT_EQ(define.getValueByName("name").toString(), "kiv.mvctest.Shade");
    // The define lists the constants of the enum as items with label and value. The second one is
    // "dark" with the value 2, the value that showBox() gives to Tint.
    ASSERT_EQ(define.countForKeyword("item"), 2u);
    EXPECT_EQ(define.at("item", 1).getValueByName("label").toWString(), L"dark");
    EXPECT_EQ(define.at("item", 1).getValueByName("value").toInt32(), 2);
    Record none;
    // An int32 part needs nothing from the view, so the call answers OK and leaves the record
    // empty.
    Record& basic = const_cast<Record&>(view->propertyDefine().at("Width").at("item", 0));
    ASSERT_EQ(view->editorParameters(nullptr, basic, "propertyValue", none), RESULT_OK);
    EXPECT_EQ(none.propertyCount(), 0u);
}

// "rw" and "w" open any part, any other text (the single letter r) closes a basic one.
TEST_F(MvcPropertyView, AllowModifyDecidesEditabilityBeforeTheKind) {
    PropertyViewImpl* view = newView();
    // The key stands in the group record of each property, next to its values. Width is a basic
    // part that would normally be editable, and Origin a struct part that would normally not be,
    // so each setting has to overrule the kind.
    showBox(view, R"T(values{
      Width{ int32 _width=1; string ____allowModify="r"; }
      Origin{ string ____allowModify="rw"; }
      Title{ string ____allowModify="w"; } })T");
    const Entries rows = tree(view);
    EXPECT_EQ(rowEntries(rows, "1.0"), (Entries{"1.0 propertyLabel width", "1.0 propertyValue 1"}));
    EXPECT_EQ(rowEntries(rows, "6.0"),
              (Entries{"6.0 propertyLabel at", "6.0 propertyValue none *"}));
    EXPECT_EQ(rowEntries(rows, "4.0"),
              (Entries{"4.0 propertyLabel _title", "4.0 propertyValue none *"}));
}

TEST_F(MvcPropertyView, APropertyWithAModuleEditorIsNotEditedInPlace) {
    // The design is matched to the property by "name". Its editor closes the cell for typing, so
    // the entry of Width loses its "*" although its value is still shown.
    PropertyViewImpl* view = newView(R"T(designs{ d{ string name="Width";
                                                   wstring editor="kiv.mvctest.NoSuchEditor"; } })T");
    showBox(view);
    EXPECT_EQ(rowEntries(tree(view), "1.0"),
              (Entries{"1.0 propertyLabel width", "1.0 propertyValue 40"}));
    // Showing the rows must not ask anything of the component or start the editor.
    EXPECT_TRUE(journalOf(shown_).empty());
}

// The cell's action runs the module: its accepted dialog's values are asked for and kept when
// the request is accepted.
TEST_F(MvcPropertyView, TheCellsActionRunsThePropertysModuleEditor) {
    PropertyViewImpl* view = newView(R"T(designs{ d{ string name="Width";
                                                   wstring editor="kiv.mvctest.PropertyModule"; } })T");
    showBox(view);
    // The action gets the part's record, from which the view has to find the property and its
    // editor.
    Record& part = const_cast<Record&>(view->propertyDefine().at("Width").at("item", 0));
    // The accepted dialog delivers 41, the view asks the component to set it and then stores it in
    // its own copy.
    EXPECT_EQ(view->activateCell(nullptr, part, "propertyValue"), RESULT_OK);
    EXPECT_EQ(view->values().at("Width").getValueByName("_width").toInt32(), 41);
    refuse();
    // The module now delivers 42, as the journal shows. The component refuses, yet the call still
    // answers OK, so the stored value is what tells a refusal from success.
    EXPECT_EQ(view->activateCell(nullptr, part, "propertyValue"), RESULT_OK);
    EXPECT_EQ(view->values().at("Width").getValueByName("_width").toInt32(), 41)
        << "a refused module value is not kept";
    EXPECT_EQ(journalOf(shown_),
              (Entries{"set form.box Width _width=41", "set form.box Width _width=42"}));
}

TEST_F(MvcPropertyView, TheSceneObjectsNameIsReadOnly) {
    PropertyViewImpl* view = newView();
    // The row is the same header as for "form.box", but without the "*", so the name cannot be
    // edited.
    view->setObject("form.scene", "scene");
    EXPECT_EQ(rowEntries(tree(view), "0"),
              (Entries{"0 propertyLabel keyword", "0 propertyValue scene"}));
}

// A rename to the name the path ends in needs no request; an accepted one renames, a refused
// or empty one resets the editor to the current name.
TEST_F(MvcPropertyView, HeaderRenamesAreAskedOfTheShownComponent) {
    PropertyViewImpl* view = newView();
    showBox(view);
    // The path is "form.box", so "box" is already the name. The edit is accepted, and the journal
    // below holds no entry for it.
    EXPECT_EQ(edit(view, "0", "propertyValue", Variant(std::wstring(L"box"))),
              "result=3 accepted=1");
    EXPECT_EQ(edit(view, "0", "propertyValue", Variant(std::wstring(L"crate"))),
              "result=3 accepted=1");
    EXPECT_EQ(view->objectName(), "crate");
    // An empty name is turned down by the view itself, without a request. The outcome is the same
    // as for the refused "bin" below.
    EXPECT_EQ(edit(view, "0", "propertyValue", Variant(std::wstring())), "result=3 accepted=0");
    refuse();
    EXPECT_EQ(edit(view, "0", "propertyValue", Variant(std::wstring(L"bin"))),
              "result=3 accepted=0");
    EXPECT_EQ(view->objectName(), "crate");
    // Four edits lead to two requests. The second still carries the path "form.box", so the
    // accepted rename to "crate" changed the name but not the path.
    EXPECT_EQ(journalOf(shown_), (Entries{"rename form.box crate", "rename form.box bin"}));
}

// An accepted value enters the view's copy; a refused one leaves it; a property without group
// record gets one holding only that value.
TEST_F(MvcPropertyView, PartEditsAreAskedOfTheShownComponent) {
    PropertyViewImpl* view = newView();
    showBox(view);
    EXPECT_EQ(edit(view, "1.0", "propertyValue", Variant(55)), "result=3 accepted=1");
    EXPECT_EQ(view->values().at("Width").getValueByName("_width").toInt32(), 55);
    // Odd had no group record in the values, so the accepted edit has to create one before the
    // value can be read back.
    EXPECT_EQ(edit(view, "7.1", "propertyValue", Variant(2.5)), "result=3 accepted=1");
    EXPECT_EQ(view->values().at("Odd").getValueByName("q").toDouble(), 2.5);
    // The label cell takes no edits. The view answers without asking the component, and the
    // journal has no entry for this step.
    EXPECT_EQ(edit(view, "1.0", "propertyLabel", Variant(1)), "result=3 accepted=0");
    refuse();
    // A refused part edit gives result=0, unlike a refused rename, which gives result=3. The
    // request for 66 is still in the journal, while the view's copy stays at 55.
    EXPECT_EQ(edit(view, "1.0", "propertyValue", Variant(66)), "result=0 accepted=0");
    EXPECT_EQ(view->values().at("Width").getValueByName("_width").toInt32(), 55);
    EXPECT_EQ(journalOf(shown_), (Entries{"set form.box Width _width=55", "set form.box Odd q=2.5",
                                          "set form.box Width _width=66"}));
}

// A live change of an editor that is no text editor is asked at once; a refusal beeps and
// keeps the old value.
TEST_F(MvcPropertyView, LiveChangesAreAskedAndARefusalKeepsTheValue) {
    PropertyViewImpl* view = newView();
    showBox(view);
    // An accepted live change also reports accepted=0. The stored value and the result tell it
    // from the refusal below, which gives result=0.
    EXPECT_EQ(edit(view, "5.0", "propertyValue", Variant(1), true), "result=3 accepted=0");
    EXPECT_EQ(view->values().at("Tint").getValueByName("shade").toInt32(), 1);
    refuse();
    EXPECT_EQ(edit(view, "5.0", "propertyValue", Variant(2), true), "result=0 accepted=0");
    EXPECT_EQ(view->values().at("Tint").getValueByName("shade").toInt32(), 1);
    // The header row takes no live changes, so this one sends no request and the journal ends with
    // the two for Tint.
    EXPECT_EQ(edit(view, "0", "propertyValue", Variant(2), true), "result=0 accepted=0");
    EXPECT_EQ(journalOf(shown_),
              (Entries{"set form.box Tint shade=1", "set form.box Tint shade=2"}));
}

TEST_F(MvcPropertyView, WithoutAShownComponentEveryEditIsRefused) {
    PropertyViewImpl* view = newView();
    showBox(view);
    // newView() plugs the component in, so it has to be taken out again to reach this state.
    view->uninstallPlugFromSlot("ComponentView", shown_);
    EXPECT_EQ(edit(view, "1.0", "propertyValue", Variant(5)), "result=0 accepted=0");
    EXPECT_EQ(edit(view, "0", "propertyValue", Variant(std::wstring(L"x"))), "result=0 accepted=0");
    // Without a component to accept the value, the view's copy must stay as showBox() set it.
    EXPECT_EQ(view->values().at("Width").getValueByName("_width").toInt32(), 40);
}

// The same path updates the property rows only; a new path rebuilds the grid's rows.
TEST_F(MvcPropertyView, NewValuesOfANewPathRebuildTheRows) {
    PropertyViewImpl* view = newView();
    showBox(view);
    // Picks out of the journal the entries that tell a refresh of rows from a rebuild, and drops
    // the rest, such as those from building the grid. It reads the journal anew on each call.
    const auto gridEntries = [&] {
        Entries found;
        for (const std::string& entry : journalOf(view->viewModel())) {
            if (entry == "resetGrids" || entry.rfind("grid clearRows", 0) == 0 ||
                entry.rfind("grid resetRenders", 0) == 0) {
                found.push_back(entry);
            }
        }
        return found;
    };
    const std::size_t before = gridEntries().size();
    // Same path and same values again, so the rows stay and are only refreshed.
    showBox(view);
    Entries same = gridEntries();
    same.erase(same.begin(), same.begin() + static_cast<long>(before));
    // One refresh for each of the seven properties, 101 to 107. The header row is not among them.
    EXPECT_EQ(same.size(), 7u);
    EXPECT_EQ(same.front(), "grid resetRenders 101 '' 1 1");
    EXPECT_EQ(same.back(), "grid resetRenders 107 '' 1 1");
    ASSERT_EQ(view->setObjectValues("form.other", "other", Record("values")), RESULT_OK);
    Entries rebuilt = gridEntries();
    // Skips the entries from before and the seven refreshes just checked, which leaves those
    // caused by the new path.
    rebuilt.erase(rebuilt.begin(), rebuilt.begin() + static_cast<long>(before + 7));
    // A new path clears the rows instead of refreshing them one by one, so no "grid resetRenders"
    // entry may follow.
    EXPECT_EQ(rebuilt, (Entries{"resetGrids", "grid clearRows"}));
    EXPECT_EQ(view->objectName(), "other");
}

}  // namespace
