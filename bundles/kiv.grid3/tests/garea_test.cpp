/*
 * Checks how GArea turns a template record into cells, binds and parts, how GAreaSet finds the
 * area for a table definition, and what is written back out as template and data records. The
 * usual path is a Record filled by addCellRecord, then GArea::read against the fixture's grid,
 * then a look at the resulting maps. Reading also reaches into the grid: preset sizes land in its
 * column axis and sortable headers in its list of sortable fields. Tests that depend on columns or
 * on a live view therefore call bindItems before they read or generate an area.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/data/recorddatasource.h"
#include "kiv.grid3/engine/areadefinition.h"
#include "kiv.grid3/engine/garea.h"
#include "kiv.grid3/engine/ggrid.h"
#include "kiv/base/datetime.h"
#include "kiv/base/textutils.h"
#include "kiv/store/tablemetamanager.h"

namespace {

using grid3test::call;
using kiv::data::Record;
using kiv::data::Variant;

// One part of a cell. The key names the entry under which the value is stored, so {"field",
// L"#no"} gives a part with field = "#no"; extra holds further entries of the same part, such as
// width or editor.
struct PartEntry {
    const char* key;
    std::wstring value;
    std::vector<std::pair<const char*, Variant>> extra;
};

// A "cell" child at (x, y) with its own keys and part entries.
Record& addCellRecord(Record& area, int x, int y, std::vector<std::pair<const char*, Variant>> keys,
                      std::vector<PartEntry> parts) {
    // The cell goes to the end of the area's children. That place matters: the keys made for
    // static texts contain the index of the child, so the order of calls in a test decides the
    // expected names.
    Record& cell = area.push("cell");
    Record& position = cell.push("position");
    position.setValueByName("x", x);
    position.setValueByName("y", y);
    for (const auto& key : keys) cell.setValueByName(key.first, key.second);
    Record& list = cell.push("parts");
    for (const PartEntry& part : parts) {
        Record& entry = list.push("part");
        entry.setValueByName(part.key, part.value);
        for (const auto& key : part.extra) entry.setValueByName(key.first, key.second);
    }
    return cell;
}

// The names come in the order of the map's keys, not in the order read. Columns given as no, name,
// price are therefore expected as name, no, price.
std::vector<std::wstring> bindNames(const GArea& area) {
    std::vector<std::wstring> names;
    for (const auto& entry : area.binds) names.push_back(entry.first);
    return names;
}

// Two definitions that refer to each other: "a1" and "toB" in A, "b1" and "toA" in B.
void defineCycle() {
    // The static initializer runs its body once per process, so a repeated test finds the
    // definitions in the manager instead of creating them again.
    static const bool made = [] {
        for (const auto& def :
             {std::make_pair(L"grid3test.meta.cycleA", L"grid3test.meta.cycleB"),
              std::make_pair(L"grid3test.meta.cycleB", L"grid3test.meta.cycleA")}) {
            Record record("meta");
            Record& value = record.push("field");
            const std::wstring own = def.first;
            // The last letter of the definition's own name picks the field names: cycleA gets a1
            // and toB, cycleB gets b1 and toA.
            value.setValueByName("name", std::wstring(own.back() == L'A' ? L"a1" : L"b1"));
            value.setValueByName("metameta", std::wstring(L"int32"));
            Record& reference = record.push("singlereference");
            reference.setValueByName("name", std::wstring(own.back() == L'A' ? L"toB" : L"toA"));
            // The reference holds just the other definition's name. When cycleA is created cycleB
            // has not been created by this loop yet, so the target can be looked up no earlier
            // than at its first use.
            reference.setValueByName("meta", std::wstring(def.second));
            bool loaded = false;
            kiv::getMetaManager().createMetaDefine(own, record, loaded);
        }
        return true;
    }();
    (void)made;
}

// The fixture for all tests of this suite. Googletest builds a new object for each test, so column
// sizes and sortable fields that one area leaves in the grid do not reach the next test.
class GAreaTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        // The returned name is dropped; the call is made for its effect, before a test names the
        // table grid3test.item in a record.
        grid3test::itemMeta();
    }

    // The grid bound to a DB view double holding the items, with the columns given.
    kiv::IComponent* bindItems(std::vector<std::wstring> columns = {}) {
        kiv::IComponent* view = bindToItems(grid);
        kiv::BTree root;
        kiv::mvc3::IDBView::cast(view)->getTree(root);
        root.setAttrMetaDefine(grid3test::itemMeta());
        // Also called with the empty default, so a test that gives no columns still runs with a
        // column list that was set.
        call(view, "setColumns", columns);
        return view;
    }

    GGrid grid{nullptr};
};

// A bind accepts one part per key. The unique_ptr is passed as an lvalue, which works only by
// reference, and this lets addPart leave a refused part with its caller. After the refusal the
// bind still has one part and the major key it had.
TEST_F(GAreaTest, APartWhoseKeyIsTakenIsRefusedAndTheBindStaysAsItWas) {
    // Declared before the bind and the parts, so it is destroyed after them; they hold pointers to
    // the cell and to its style.
    GCell cell;
    cell.id = L"no";
    GArea::Bind bind(L"no", &cell, GArea::Bind::Data);
    auto first = std::make_unique<GAreaPart>(L"no", L"text", L"", 10, 9, GAreaPart::Field, true,
                                             &cell.style);
    ASSERT_TRUE(bind.addPart(first, true));
    auto again = std::make_unique<GAreaPart>(L"no", L"text", L"", 10, 9, GAreaPart::Field, true,
                                             &cell.style);
    EXPECT_FALSE(bind.addPart(again, false));
    EXPECT_NE(again, nullptr);  // still the caller's
    EXPECT_EQ(bind.parts.size(), 1u);
    EXPECT_EQ(bind.majorKey, L"no");
}

// A static text has no field name to serve as key, so one is made from the text, the index of the
// cell's child and the index of the part. Two equal texts in one cell thus get 备注_0_0 and 备注_0_1
// and do not collide, while their bind is called 备注_0_.
TEST_F(GAreaTest, StaticTextsAreNumberedAndTurnTheirBindIntoADataBind) {
    Record area("grid3test.item");
    addCellRecord(area, 0, 0, {}, {{"text", L"备注"}, {"text", L"备注"}});
    addCellRecord(area, 1, 0, {{"majorfield", Variant(std::wstring(L"*name"))}},
                  {{"field", L"*name"}, {"text", L"x"}});
    GArea read;
    read.read(&grid, area, false);
    ASSERT_EQ(read.binds.size(), 2u);
    const GArea::Bind& texts = *read.binds.at(L"备注_0_");
    ASSERT_EQ(texts.parts.size(), 2u);
    EXPECT_EQ(texts.parts[0]->key, L"备注_0_0");
    EXPECT_EQ(texts.parts[1]->key, L"备注_0_1");
    EXPECT_EQ(texts.parts[0]->text, L"备注");
    EXPECT_EQ(texts.kind, GArea::Bind::Data);
    EXPECT_EQ(texts.majorKey, L"备注_0_0");
    // With a majorfield the bind is stored under that name, star included, and the major key drops
    // the star. The static text in the same cell does not turn this bind into a data bind.
    const GArea::Bind& header = *read.binds.at(L"*name");
    EXPECT_EQ(header.kind, GArea::Bind::SortHeader);
    EXPECT_EQ(header.majorKey, L"name");
    EXPECT_EQ(header.majorPart->text, L"名称");  // the table's label
}

// The index in a text's key counts all children of the area, not just its cells. The presize and
// other children take 0 and 1, so the cell gets 2, its bind T_2_ and its first part T_2_0.
TEST_F(GAreaTest, TheTextOfTheThirdChildIsKeyedWithItsIndex) {
    Record area("grid3test.item");
    area.push("presize");
    area.push("other");
    addCellRecord(area, 0, 0, {}, {{"text", L"T"}});
    GArea read;
    read.read(&grid, area, false);
    ASSERT_EQ(read.binds.size(), 1u);
    const GArea::Bind& bind = *read.binds.begin()->second;
    EXPECT_EQ(read.binds.begin()->first, L"T_2_");
    EXPECT_EQ(bind.parts[0]->key, L"T_2_0");
    EXPECT_EQ(bind.parts[0]->text, L"T");
}

// The same presize record means different things depending on the last argument of read. With
// true, entry n sizes column n + 1, because index 0 of the axis is the header; with false, entry 0
// sets the default size of the columns.
TEST_F(GAreaTest, PresetSizesGoToTheGridsColumns) {
    const auto presize = [](Record& area, std::vector<std::pair<int, float>> items) {
        Record& list = area.push("presize");
        for (const auto& item : items) {
            Record& entry = list.push("item");
            entry.setValueByName("index", item.first);
            entry.setValueByName("value", item.second);
        }
    };
    Record header("grid3test.item");
    // Index 0 becomes column 1 with size 25. Index 2 would become column 3, but 0.5 is too small
    // to be taken, so no size is stored for that column.
    presize(header, {{0, 25}, {2, 0.5f}});
    GArea read;
    read.read(&grid, header, true);
    EXPECT_FLOAT_EQ(grid.layout.crossAxis.size(1), 25);
    EXPECT_EQ(grid.layout.crossAxis.currentSizes.count(3), 0u);
    Record body("grid3test.item");
    presize(body, {{0, 30}});
    GArea other;
    other.read(&grid, body, false);
    EXPECT_FLOAT_EQ(grid.layout.crossAxis.defaultSize, 30);
    // A default of zero would give columns no extent at all, so the 30 from the previous read has
    // to survive this one.
    Record zero("grid3test.item");
    presize(zero, {{0, 0}});
    other.read(&grid, zero, false);
    EXPECT_FLOAT_EQ(grid.layout.crossAxis.defaultSize, 30);  // a zero default is refused
}

// A part is Fixed when it has both a width and a height, and Automatic when one or both are
// absent. An explicit sizepolicy wins over that: with both sizes given, expanding still gives
// Expanding, and fixed needs no sizes.
TEST_F(GAreaTest, SizePoliciesFollowTheEntry) {
    struct Case {
        std::vector<std::pair<const char*, Variant>> keys;
        int policy;
    };
    const std::vector<Case> cases = {
        {{{"width", Variant(20.0)}, {"height", Variant(5.0)}}, GAreaPart::Fixed},
        {{{"width", Variant(20.0)}}, GAreaPart::Automatic},
        {{{"width", Variant(20.0)},
          {"height", Variant(5.0)},
          {"sizepolicy", Variant(std::string("expanding"))}},
         GAreaPart::Expanding},
        {{{"sizepolicy", Variant(std::string("fixed"))}}, GAreaPart::Fixed},
        {{}, GAreaPart::Automatic},
    };
    for (const Case& c : cases) {
        Record entry("part");
        for (const auto& key : c.keys) entry.setValueByName(key.first, key.second);
        EXPECT_EQ(sizePolicyOf(entry), c.policy);
    }
    // The same rule seen through a full read. The bind keeps the name with its mark, #price,
    // whereas the part's key is the bare field name, price.
    Record area("grid3test.item");
    addCellRecord(area, 0, 0, {},
                  {{"field", L"#price", {{"width", Variant(20.0)}, {"height", Variant(5.0)}}}});
    GArea read;
    read.read(&grid, area, false);
    const GAreaPart& part = *read.binds.at(L"#price")->parts[0];
    EXPECT_EQ(part.sizePolicy, GAreaPart::Fixed);
    EXPECT_FLOAT_EQ(part.preferredWidth, 20);
    EXPECT_EQ(part.type, GAreaPart::Field);
    EXPECT_EQ(part.key, L"price");
}

// The order entry makes a header sortable, and a sort entry asks for sorting at once. Name has
// both and so sorts the view during the read; no has just order, so it joins the sortable fields
// without a call. The view must be bound before the read, or there would be nothing to receive the
// call.
TEST_F(GAreaTest, ASortableHeaderSortsALiveViewOnceAndJoinsTheSortableFields) {
    kiv::IComponent* view = bindItems();
    Record area("grid3test.item");
    addCellRecord(area, 0, 0,
                  {{"majorfield", Variant(std::wstring(L"*name"))},
                   {"order", Variant(true)},
                   {"sort", Variant(false)}},
                  {{"field", L"*name"}});
    addCellRecord(area, 1, 0,
                  {{"majorfield", Variant(std::wstring(L"*no"))}, {"order", Variant(true)}},
                  {{"field", L"*no"}});
    GArea read;
    read.read(&grid, area, true);
    // The 0 in the recorded call is the sort = false of the first header. Comparing the whole list
    // also proves that the second header sent nothing.
    EXPECT_EQ(grid3test::callsOf(view, "sort"), (std::vector<std::string>{"sort name 0"}));
    EXPECT_EQ(grid.sortableFields, (std::vector<std::wstring>{L"name", L"no"}));
    EXPECT_EQ(read.binds.at(L"*name")->flags, GArea::Bind::Sortable);
    Record fields;
    EXPECT_TRUE(read.checkedFields(fields));
    // The checked fields are stored under their position, so the first one is found under "0".
    EXPECT_EQ(fields.getValueByName("0").toWString(), L"name");
}

// Four cells are read and one is left. The second repeats #no and is dropped whole, together with
// its #price part; the third has width 0; the fourth lies at x = 20000, beyond the columns
// accepted. The third cell's #price shows that the name was free, so its width alone is the
// reason.
TEST_F(GAreaTest, DuplicateOrBadCellsGoWithTheirBinds) {
    Record area("grid3test.item");
    addCellRecord(area, 0, 0, {}, {{"field", L"#no"}});
    addCellRecord(area, 1, 0, {}, {{"field", L"#no"}, {"field", L"#price"}});
    Record& far = addCellRecord(area, 0, 1, {}, {{"field", L"#price"}});
    far.setValueByName("width", 0);
    addCellRecord(area, 20000, 0, {}, {{"field", L"#code"}});
    GArea read;
    read.read(&grid, area, false);
    EXPECT_EQ(bindNames(read), (std::vector<std::wstring>{L"#no"}));
    EXPECT_EQ(read.cells.size(), 1u);
    const GArea::Bind& kept = *read.binds.at(L"#no");
    // A bind points to a cell that the cells map owns. If one of the two were removed without the
    // other, this pointer would dangle or a cell would remain without content.
    EXPECT_EQ(kept.cell, read.cells.at(L"#no").get());
    EXPECT_EQ(kept.parts.size(), 1u);
    // The first cell of a repeated name is the one kept: x is 0, not 1.
    EXPECT_EQ(kept.cell->x, 0);
}

// A child that is not a cell, such as row, adds nothing, and an area without cells reports no
// checked fields. The second half looks at what is worked out after the cells are read: the order
// of the edit parts and the first data bind.
TEST_F(GAreaTest, AnAreaWithoutCellsAndItsFinishingSteps) {
    Record area("grid3test.item");
    area.push("row");
    GArea empty;
    empty.read(&grid, area, false);
    EXPECT_TRUE(empty.cells.empty());
    Record none;
    EXPECT_FALSE(empty.checkedFields(none));

    Record body("grid3test.item");
    // The cell at x = 1 is added before the one at x = 0 on purpose. The edit parts must follow
    // the position on the grid, so no comes before price although it was read later.
    addCellRecord(body, 1, 0, {},
                  {{"field", L"#price", {{"editor", Variant(std::wstring(L"LineEditor"))}}}});
    addCellRecord(
        body, 0, 0, {},
        {{"text", L"a"}, {"field", L"#no", {{"editor", Variant(std::wstring(L"ComboBox"))}}}});
    GArea read;
    read.read(&grid, body, false);
    ASSERT_EQ(read.editParts.size(), 2u);
    EXPECT_EQ(read.editParts[0]->key, L"no");
    // Editor names are stored in lower case, and ComboBox is recognized as a list editor.
    EXPECT_EQ(read.editParts[0]->editorName, L"combobox");
    EXPECT_TRUE(read.editParts[0]->listEditor);
    EXPECT_EQ(read.editParts[1]->key, L"price");
    // The cell at x = 0 is the second child, hence the 1 in a_1_; firstData goes by position and
    // not by the order of reading.
    EXPECT_TRUE(read.binds.at(L"a_1_")->firstData);
    EXPECT_FALSE(read.binds.at(L"#price")->firstData);
}

// Starting at A, a1 is added, toB leads into B, b1 is added there, and toA leads back to A, which
// is already in the visited set and ends the descent. Without that set the two definitions would
// call each other without end.
TEST_F(GAreaTest, MutuallyReferringDefinitionsAreVisitedOnce) {
    defineCycle();
    const kiv::BMetaDefine& a =
        kiv::getMetaManager().getMetaDefine(std::wstring(L"grid3test.meta.cycleA"));
    ASSERT_TRUE(a.isValid());
    ASSERT_TRUE(a.fieldAt(L"toB").isValid());
    EXPECT_EQ(a.fieldAt(L"toB").referedMetaId(), L"grid3test.meta.cycleB");
    GArea area;
    int counter = 0;
    std::set<std::wstring> visited;
    area.buildFromMeta(a, L"", counter, visited);
    // read is not used here, so the finishing step is called by hand after the cells are built.
    area.finish();
    EXPECT_EQ(bindNames(area), (std::vector<std::wstring>{L"a1", L"toB.b1"}));
    // One count per field that got a cell; references themselves take none. So a1 sits at x = 0
    // and toB.b1 at x = 1.
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(visited.size(), 2u);
    EXPECT_EQ(area.cells.at(L"toB.b1")->x, 1);
    EXPECT_EQ(findFieldByPath(a, L"toB.b1").name(), L"b1");
    // An unknown last step of a path gives an invalid field, which the caller has to test with
    // isValid.
    EXPECT_FALSE(findFieldByPath(a, L"toB.nothing").isValid());
}

// Without a template the areas are generated from the view's columns. The column called missing
// has no field in the table and gets no cell, but the index still advances, so price stays at x =
// 3 and the header remains in step with the column numbers.
TEST_F(GAreaTest, GeneratedAreasFollowTheViewsColumns) {
    bindItems({L"no", L"name", L"missing", L"price"});
    GArea header;
    ASSERT_TRUE(header.buildDefaultHeader(&grid));
    EXPECT_EQ(bindNames(header), (std::vector<std::wstring>{L"name", L"no", L"price"}));
    EXPECT_EQ(header.cells.at(L"price")->x, 3);  // a skipped column leaves a gap
    EXPECT_EQ(header.binds.at(L"name")->kind, GArea::Bind::SortHeader);
    EXPECT_EQ(header.binds.at(L"name")->majorPart->text, L"名称");
    EXPECT_EQ(header.cells.at(L"no")->style.fillColor, QColor(230, 230, 230));

    GAreaSet set(&grid);
    // The set builds this area when it is first asked for and keeps it: the second call returns
    // the same pointer. A table without a definition gives null.
    GArea* body = set.areaFor(grid3test::itemMeta());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(bindNames(*body), (std::vector<std::wstring>{L"name", L"no", L"price"}));
    EXPECT_EQ(set.areaFor(grid3test::itemMeta()), body);
    EXPECT_EQ(set.areaFor(L"grid3test.nosuchtable"), nullptr);
    kiv::mvc3::IDBView* view = grid.boundView();
    // An area differs from the view as soon as the column list and the binds no longer match,
    // whether a column lacks a bind, as here, or a column such as code is added later.
    EXPECT_TRUE(body->differsFromView(view));  // "missing" has no bind
    call(grid.dbView(), "setColumns", std::vector<std::wstring>{L"no", L"name", L"price"});
    EXPECT_FALSE(body->differsFromView(view));
    call(grid.dbView(), "setColumns", std::vector<std::wstring>{L"no", L"name", L"price", L"code"});
    EXPECT_TRUE(body->differsFromView(view));
}

// The new definition has the single field no with the type it has in the item table, so the item
// area can serve it. The result is entered in byName under the second name, while areas still
// holds one object: two names, one owner.
TEST_F(GAreaTest, AnAreaForAnIncludedDefinitionIsFoundUnderTheNewName) {
    bindItems();
    GAreaSet set(&grid);
    Record repeat("repeat");
    // Inside a repeat record the child's own name is the table's name, so the definition's name is
    // converted and used for push.
    addCellRecord(repeat.push(kiv::toString(grid3test::itemMeta())), 0, 0, {}, {{"field", L"#no"}});
    ASSERT_TRUE(set.read(repeat));
    GArea* items = set.areaFor(grid3test::itemMeta());
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->binds.size(), 1u);
    Record sub("meta");
    Record& field = sub.push("field");
    field.setValueByName("name", std::wstring(L"no"));
    field.setValueByName("metameta", std::wstring(L"int32"));
    bool loaded = false;
    kiv::getMetaManager().createMetaDefine(L"grid3test.itemno", sub, loaded);
    EXPECT_EQ(set.areaFor(L"grid3test.itemno"), items);
    EXPECT_EQ(set.byName.at(L"grid3test.itemno"), items);
    EXPECT_EQ(set.areas.size(), 1u);
}

// Two tables with the same fields each keep their own repeat area.
TEST_F(GAreaTest, ATablesOwnAreaWinsOverOneWithTheSameFields) {
    bindItems();
    Record same("meta");
    for (const auto& [name, type] :
         {std::pair{L"no", L"int32"}, std::pair{L"name", L"wstring"},
          std::pair{L"price", L"double"}, std::pair{L"code", L"string"}}) {
        Record& field = same.push("field");
        field.setValueByName("name", std::wstring(name));
        field.setValueByName("metameta", std::wstring(type));
    }
    bool loaded = false;
    kiv::getMetaManager().createMetaDefine(L"grid3test.a", same, loaded);
    kiv::getMetaManager().createMetaDefine(L"grid3test.z", same, loaded);
    GAreaSet set(&grid);
    Record repeat("repeat");
    addCellRecord(repeat.push("grid3test.a"), 0, 0, {}, {{"field", L"#no"}});
    addCellRecord(repeat.push("grid3test.z"), 0, 0, {}, {{"field", L"#name"}});
    ASSERT_TRUE(set.read(repeat));
    // The area of grid3test.a would fit grid3test.z by its fields, so a search by fields alone
    // could return it for both. The exact name has to be tried first.
    GArea* a = set.areaFor(L"grid3test.a");
    GArea* z = set.areaFor(L"grid3test.z");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(z, nullptr);
    EXPECT_NE(a, z);
    EXPECT_EQ(z->tableName, "grid3test.z");
}

// The third child repeats the first one's name and makes read answer false. What was read before
// stays: two areas, one of them without cells, and the item area still has its bind, so the empty
// repetition did not replace it.
TEST_F(GAreaTest, RepeatAreasStopAtARepeatedName) {
    Record repeat("repeat");
    addCellRecord(repeat.push("grid3test.item"), 0, 0, {}, {{"field", L"#no"}});
    repeat.push("grid3test.other");
    repeat.push("grid3test.item");
    GAreaSet set(&grid);
    EXPECT_FALSE(set.read(repeat));
    EXPECT_EQ(set.areas.size(), 2u);
    EXPECT_EQ(set.byName.at(L"grid3test.item")->binds.size(), 1u);
}

// Follows values of several types from the local source through writeTemplate, which describes the
// binds, and writeData, which adds the values of one row. The two records use the same bind and
// part keys, which is how a value finds its description.
TEST_F(GAreaTest, TemplateAndDataRecordsKeepWideIntegersAndDateTimes) {
    // The pointer form of dynamic_cast yields null for another type, so the test can stop with an
    // assertion instead of an exception.
    auto* local = dynamic_cast<G3::RecordDataSource*>(&grid.localSource());
    ASSERT_NE(local, nullptr);
    Record data("data");
    Record& row = data.push("row");
    // 1 shifted by 40 is 1099511627776, which does not fit in 32 bits; a narrowing step anywhere
    // on the way would show in the last checks.
    const long long big = 1LL << 40;
    row.setValueByName("big", big);
    row.setValueByName("when", kiv::DateTime(2024, 5, 6, 7, 8, 9, 10));
    row.setValueByName("day", kiv::Date(2024, 5, 6));
    row.setValueByName("ok", true);
    ASSERT_TRUE(local->setData(data, false));

    Record area("template");
    addCellRecord(area, 0, 0, {}, {{"field", L"#big", {{"editable", Variant(false)}}}});
    addCellRecord(area, 1, 0, {}, {{"field", L"#when"}});
    addCellRecord(area, 2, 0, {}, {{"field", L"#day"}, {"field", L"#ok"}});
    addCellRecord(area, 3, 0, {{"express", Variant(std::wstring(L"index"))}}, {{"note", L""}});
    addCellRecord(area, 4, 0, {}, {{"text", L"注"}});
    GArea read;
    read.read(&grid, area, false);

    Record templ("t");
    ASSERT_TRUE(read.writeTemplate(templ, QColor(1, 2, 3, 4)));
    // The color is written as red, green, blue, alpha. With alpha 0, as in the second call below,
    // the entry is left out.
    EXPECT_EQ(templ.getValueByName("bk_color").toString(), "1,2,3,4");
    const Record& whenBind = templ.at("binds").at("when");
    ASSERT_TRUE(whenBind.isValid());
    EXPECT_EQ(whenBind.getValueByName("x").toInt32(), 1);
    EXPECT_TRUE(whenBind.at("style").isValid());
    const Record& whenPart = whenBind.at("parts").at("when");
    EXPECT_EQ(whenPart.getValueByName("type").toInt32(), 1);
    EXPECT_EQ(whenPart.getValueByName("field").toWString(), L"when");
    EXPECT_TRUE(whenPart.getValueByName("editable").toBool());
    // Being editable is written as true for when; for big, whose template says false, the key is
    // absent rather than false.
    EXPECT_FALSE(
        templ.at("binds").at("big").at("parts").at("big").getValueByName("editable").isValid());
    EXPECT_EQ(
        templ.at("binds").at("注_4_0").at("parts").at("注_4_0").getValueByName("value").toWString(),
        L"注");
    Record clear("t");
    read.writeTemplate(clear, QColor(1, 2, 3, 0));
    EXPECT_FALSE(clear.getValueByName("bk_color").isValid());

    Record out("d");
    // Row 0 goes under the name "0", and tid carries the name of the template that describes it.
    ASSERT_TRUE(read.writeData(out, &grid, 0, "0", "template"));
    const Record& line = out.at("0");
    ASSERT_TRUE(line.isValid());
    EXPECT_EQ(line.getValueByName("tid").toString(), "template");
    EXPECT_EQ(line.getValueByName("position").toInt32(), 0);
    // Returns a reference into out, so it must not be used after that record is gone.
    const auto value = [&](const char* bind, const char* part) -> const Variant& {
        return line.at(bind).at("parts").at(part).getValueByName("value");
    };
    EXPECT_EQ(value("big", "big").toInt64(), big);
    // A date with time travels as its 64-bit number and a plain date as its 32-bit one, not as
    // text.
    EXPECT_EQ(value("when", "when").toInt64(), kiv::DateTime(2024, 5, 6, 7, 8, 9, 10).value());
    EXPECT_EQ(value("day", "day").toInt32(), kiv::Date(2024, 5, 6).value());
    EXPECT_TRUE(value("day", "ok").toBool());
    // The index expression counts from 1, so row 0 shows 1. This part has an empty field name and
    // gets a numbered key in the manner of the static texts.
    EXPECT_EQ(value("index_3_0", "index_3_0").toWString(), L"1");
    EXPECT_EQ(value("注_4_0", "注_4_0").toWString(), L"注");
}

}  // namespace
