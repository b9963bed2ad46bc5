// The data-bound label over real table data views of kiv.mvc3, after notices have filled what
// it keeps of its binding (the view's interface, the last text shown): a re-binding to another
// view, another field or format, a table replaced under the view, a released view, a text set
// from elsewhere, a cursor moved by a script, a deleted cursor object, labels on two views of
// one table and labels with a line edit through the view's regenerations each show the right
// text; every value kind shows as its value type renders it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/idblabel.h"
#include "kiv.grid3/idblineedit.h"
#include "kiv.mvc3/idatatable.h"
#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/idbview.h"
#include "kiv.mvc3/ifilters.h"
#include "kiv.mvc3/itreebuilders.h"
#include "kiv/base/datetime.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/procargs.h"
#include "kiv/data/variant.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kiv/store/displayformat.h"
#include "kiv/store/tablemetametadefine.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"

namespace {

using kiv::IComponent;
using kiv::grid3::IDBLabel;

class DBLabelBindingTest : public grid3test::Grid3Test {
protected:
    // A view over its own table of the given names ("no" 1, 2, ...), the cursor on the first.
    struct View {
        kiv::mvc3::IDataTable* table = nullptr;
        IComponent* component = nullptr;
        kiv::mvc3::IDBView* db = nullptr;
        std::vector<std::string> ids;
    };

    void SetUp() override {
        Grid3Test::SetUp();
        label = make("kiv.grid3.DBLabel");
        ASSERT_NE(IDBLabel::cast(label), nullptr);
        IDBLabel::cast(label)->setFieldName(L"name");
    }
    kiv::mvc3::IDataTable* tableOf(const std::vector<std::wstring>& names,
                                   std::vector<std::string>& ids) {
        auto* table = kiv::mvc3::IDataTable::cast(make("kiv.mvc3.DataTable"));
        table->setName(L"items");
        table->setMetaID(grid3test::itemMeta());
        int no = 0;
        ids.clear();
        for (const std::wstring& name : names) {
            std::string id;
            table->appendObject(id);
            table->setWString(id, L"name", name);
            table->setInt32(id, L"no", ++no);
            table->setDouble(id, L"price", no * 1.5);
            ids.push_back(id);
        }
        return table;
    }
    View viewOf(const std::vector<std::wstring>& names) {
        std::vector<std::string> ids;
        kiv::mvc3::IDataTable* table = tableOf(names, ids);
        return viewOver(table, ids);
    }
    // As viewOf, the table sized at once so that the view shows its objects as a list.
    View listedViewOf(const std::vector<std::wstring>& names) {
        auto* table = kiv::mvc3::IDataTable::cast(make("kiv.mvc3.DataTable"));
        table->setName(L"items");
        table->setMetaID(grid3test::itemMeta());
        std::vector<std::string> ids;
        table->resize(static_cast<int>(names.size()), ids);
        for (std::size_t row = 0; row < ids.size(); ++row) {
            table->setWString(ids[row], L"name", names[row]);
            table->setInt32(ids[row], L"no", static_cast<int>(row) + 1);
            table->setDouble(ids[row], L"price", (row + 1) * 1.5);
        }
        return viewOver(table, ids);
    }
    // A view of its own over the table of those objects.
    View viewOver(kiv::mvc3::IDataTable* table, const std::vector<std::string>& ids) {
        View view;
        view.table = table;
        view.ids = ids;
        view.component = make("kiv.mvc3.TableDataView");
        kiv::mvc3::ITableDataView::cast(view.component)->setDataTable(view.table);
        IComponent* db = nullptr;
        kiv::mvc3::IDataView::cast(view.component)->getDBView(db);
        view.db = kiv::mvc3::IDBView::cast(db);
        grid3test::runLater();
        return view;
    }
    // The view's cursor to the row, told by the view's next notice.
    static void moveTo(View& view, int row) {
        view.db->selectObject(view.ids[row], L"");
        view.db->notifyRedraw();
        grid3test::runLater();
    }
    static QLabel* widgetOf(IComponent* component) {
        return reinterpret_cast<QLabel*>(component->owner());
    }
    QLabel* widget() { return widgetOf(label); }
    std::wstring shown() { return widget()->text().toStdWString(); }
    static std::wstring shownBy(IComponent* component) {
        return widgetOf(component)->text().toStdWString();
    }
    // Another label on the field, bound to the view.
    IComponent* labelOn(const View& view, const std::wstring& field) {
        IComponent* other = make("kiv.grid3.DBLabel");
        IDBLabel::cast(other)->setFieldName(field);
        EXPECT_TRUE(other->installPlugToSlot("DataView", view.component));
        return other;
    }
    static std::wstring nameAt(const View& view, const std::string& id) {
        std::wstring name;
        view.table->getWString(id, L"name", name);
        return name;
    }
    static std::string cursorOf(const View& view) {
        std::string current;
        view.db->getCurrentObjectId(current);
        return current;
    }
    // Binds the label and runs cursor moves through the view so that its binding is in use.
    void bindAndMove(View& view) {
        ASSERT_TRUE(label->installPlugToSlot("DataView", view.component));
        grid3test::runLater();
        for (int row : {1, 0}) moveTo(view, row);
    }

    kivtest::RunLaterHost host;
    IComponent* label = nullptr;
};

TEST_F(DBLabelBindingTest, ARebindingFollowsTheNewViewOnly) {
    View first = viewOf({L"甲", L"乙"});
    View second = viewOf({L"丙", L"丁"});
    bindAndMove(first);
    ASSERT_EQ(shown(), L"甲");
    ASSERT_TRUE(label->installPlugToSlot("DataView", second.component));
    grid3test::runLater();
    EXPECT_EQ(shown(), L"丙");
    moveTo(second, 1);
    EXPECT_EQ(shown(), L"丁");
    moveTo(first, 1);
    EXPECT_EQ(shown(), L"丁") << "the first view no longer reaches the label";
}

TEST_F(DBLabelBindingTest, AnotherFieldOrFormatShowsAtOnceOrAtTheNextNotice) {
    View view = viewOf({L"甲", L"乙"});
    bindAndMove(view);
    IDBLabel* typed = IDBLabel::cast(label);
    typed->setFieldName(L"no");
    EXPECT_EQ(shown(), L"1") << "a field name refreshes at once";
    typed->setFormat(L"第{1:%d}号");
    moveTo(view, 1);
    EXPECT_EQ(shown(), L"第2号");
    typed->setFormat(L"{1:%03d}");
    view.db->notifyRedraw();
    grid3test::runLater();
    EXPECT_EQ(shown(), L"002") << "the same record under another format";
    typed->setFormat(L"");
    view.db->notifyRedraw();
    grid3test::runLater();
    EXPECT_EQ(shown(), L"2");
    typed->setFieldName(L"missing");
    EXPECT_EQ(shown(), L"???");
}

TEST_F(DBLabelBindingTest, AReplacedTableShowsItsRecords) {
    View view = viewOf({L"甲", L"乙"});
    bindAndMove(view);
    ASSERT_EQ(shown(), L"甲");
    kiv::mvc3::IDataTable* other = tableOf({L"戊", L"己"}, view.ids);
    ASSERT_TRUE(kiv::mvc3::ITableDataView::cast(view.component)->setDataTable(other));
    grid3test::runLater();
    auto nameAtCursor = [&] {
        std::string current;
        view.db->getCurrentObjectId(current);
        std::wstring name;
        other->getWString(current, L"name", name);
        return name;
    };
    ASSERT_FALSE(nameAtCursor().empty());
    EXPECT_EQ(shown(), nameAtCursor());
    for (int row : {0, 1}) {
        moveTo(view, row);
        EXPECT_EQ(shown(), row == 0 ? L"戊" : L"己");
    }
    other->setWString(view.ids[1], L"name", L"庚");
    view.db->notifyRedraw();
    grid3test::runLater();
    EXPECT_EQ(shown(), L"庚") << "a changed value of the same record";
}

// What the label resolved of its field in the table is found stale when the table's fields
// change under the view.
TEST_F(DBLabelBindingTest, FieldsChangedUnderTheViewShowTheRightColumn) {
    View view = viewOf({L"甲", L"乙"});
    bindAndMove(view);
    ASSERT_EQ(shown(), L"甲");
    kiv::BTable table;
    ASSERT_EQ(view.table->getTable(table), kiv::RESULT_OK);
    // A column before "name" goes: its column moves down.
    ASSERT_TRUE(table.removeField(L"no"));
    moveTo(view, 1);
    EXPECT_EQ(shown(), L"乙");
    // Another meta definition with "name" its only column, and new objects.
    const std::wstring other =
        grid3test::defineOneFieldMeta(L"grid3test.nameonly", L"name", L"wstring");
    ASSERT_EQ(view.table->setMetaID(other), kiv::RESULT_OK);
    view.ids.clear();
    for (const wchar_t* name : {L"丙", L"丁"}) {
        std::string id;
        view.table->appendObject(id);
        view.table->setWString(id, L"name", name);
        view.ids.push_back(id);
    }
    grid3test::runLater();
    for (int row : {1, 0}) {
        moveTo(view, row);
        EXPECT_EQ(shown(), row == 0 ? L"丙" : L"丁");
    }
}

TEST_F(DBLabelBindingTest, AReleasedViewLeavesTheLastTextAndAnotherCanBeBound) {
    View first = viewOf({L"甲", L"乙"});
    bindAndMove(first);
    moveTo(first, 1);
    ASSERT_EQ(shown(), L"乙");
    release(first.component);
    grid3test::runLater();
    EXPECT_EQ(label->getPlug("DataView"), nullptr);
    EXPECT_EQ(IDBLabel::cast(label)->onDataViewRedraw(), kiv::RESULT_OK);
    EXPECT_EQ(shown(), L"乙");
    View second = viewOf({L"丙"});
    ASSERT_TRUE(label->installPlugToSlot("DataView", second.component));
    grid3test::runLater();
    EXPECT_EQ(shown(), L"丙");
}

// The label skips a text it showed last only while it still shows it.
TEST_F(DBLabelBindingTest, ATextSetElsewhereIsReplacedByTheSameValue) {
    View view = viewOf({L"甲", L"乙"});
    bindAndMove(view);
    ASSERT_EQ(shown(), L"甲");
    widget()->setText(QStringLiteral("elsewhere"));
    view.db->notifyRedraw();
    grid3test::runLater();
    EXPECT_EQ(shown(), L"甲");
}

// "move" of the module puts the view's cursor on the id and tells its widgets, from Lua.
const char* const kMoverModule = R"(v0001t
mover{
  bool valid=true;
  string guid="test.grid3.labelmover";
  moduledefine{ services{ move{ string name="move"; string key="!ZEkiv.IComponent #B"; } } }
  extend{ script{ string type="lua"; } }
  content{ components{ } assembles{ } }
}
function move(m, view, id)
  view.selectObject(id, "")
  view.notifyRedraw()
  return 3
end
)";

TEST_F(DBLabelBindingTest, ACursorMovedByAScriptShowsItsRecord) {
    kivtest::TempDir folder;
    kiv::appendResourceAlias(L"g3labelmover", kiv::toWString(folder.path()));
    std::ofstream(folder.file("mover.jm")) << kMoverModule;
    IComponent* mover = make(":g3labelmover/mover.jm");
    ASSERT_NE(mover, nullptr);
    View view = viewOf({L"甲", L"乙", L"丙"});
    bindAndMove(view);
    IComponent* number = labelOn(view, L"no");
    grid3test::runLater();
    IComponent* db = nullptr;
    kiv::mvc3::IDataView::cast(view.component)->getDBView(db);
    for (int row : {2, 1, 1, 0}) {
        std::string id = view.ids[row];
        kiv::ProcArgs args;
        args.push(&db);
        args.push(&id);
        ASSERT_EQ(mover->kpc("move", args.data()), kiv::RESULT_OK);
        grid3test::runLater();
        EXPECT_EQ(cursorOf(view), view.ids[row]);
        EXPECT_EQ(shown(), nameAt(view, view.ids[row])) << row;
        EXPECT_EQ(shownBy(number), std::to_wstring(row + 1)) << row;
    }
}

TEST_F(DBLabelBindingTest, ADeletedCursorObjectShowsTheNewCursorsRecord) {
    View view = viewOf({L"甲", L"乙", L"丙"});
    bindAndMove(view);
    IComponent* number = labelOn(view, L"no");
    moveTo(view, 1);
    ASSERT_EQ(shown(), L"乙");
    ASSERT_EQ(view.table->deleteObject(view.ids[1]), kiv::RESULT_OK);
    grid3test::runLater();
    const std::string current = cursorOf(view);
    ASSERT_EQ(current, view.ids[2]) << "the object now at the cursor's position";
    EXPECT_EQ(shown(), L"丙");
    EXPECT_EQ(shownBy(number), L"3");
    // The last one goes too: the cursor falls back to the last object left.
    ASSERT_EQ(view.table->deleteObject(view.ids[2]), kiv::RESULT_OK);
    grid3test::runLater();
    EXPECT_EQ(cursorOf(view), view.ids[0]);
    EXPECT_EQ(shown(), L"甲");
    EXPECT_EQ(shownBy(number), L"1");
}

// Objects taken out before the cursor's move its row up: the labels read the cursor's object
// at its new row, at the next notice and at later ones.
TEST_F(DBLabelBindingTest, ARowMovedUpUnderTheCursorStillShowsItsRecord) {
    View view = viewOf({L"甲", L"乙", L"丙", L"丁"});
    bindAndMove(view);
    IComponent* number = labelOn(view, L"no");
    moveTo(view, 3);
    ASSERT_EQ(shown(), L"丁");
    for (int gone : {0, 1}) {
        ASSERT_EQ(view.table->deleteObject(view.ids[gone]), kiv::RESULT_OK);
        grid3test::runLater();
        ASSERT_EQ(cursorOf(view), view.ids[3]) << gone;
        view.db->notifyRedraw();
        grid3test::runLater();
        EXPECT_EQ(shown(), L"丁") << gone;
        EXPECT_EQ(shownBy(number), L"4") << gone;
    }
    moveTo(view, 2);
    EXPECT_EQ(shown(), L"丙");
    EXPECT_EQ(shownBy(number), L"3");
}

// A move through the view alone, with no redraw asked for, reaches every bound label.
TEST_F(DBLabelBindingTest, ACursorMoveAloneShowsTheNewRecord) {
    View view = viewOf({L"甲", L"乙", L"丙"});
    bindAndMove(view);
    IComponent* number = labelOn(view, L"no");
    IComponent* caption = make("kiv.grid3.DBLabel");
    IDBLabel::cast(caption)->setFieldName(L"name");
    IDBLabel::cast(caption)->setIsMetaLabel(true);
    ASSERT_TRUE(caption->installPlugToSlot("DataView", view.component));
    grid3test::runLater();
    const std::wstring captionText = shownBy(caption);
    for (int row : {2, 0, 1}) {
        ASSERT_EQ(view.db->selectObject(view.ids[row], L""), kiv::RESULT_OK);
        grid3test::runLater();
        EXPECT_EQ(shown(), nameAt(view, view.ids[row])) << row;
        EXPECT_EQ(shownBy(number), std::to_wstring(row + 1)) << row;
        EXPECT_EQ(shownBy(caption), captionText) << row;
    }
}

// Two views over one table with their cursors on different objects: each label shows its own
// view's record, whichever view told its widgets last.
TEST_F(DBLabelBindingTest, LabelsOnTwoViewsOfOneTableFollowTheirOwnCursors) {
    View first = viewOf({L"甲", L"乙", L"丙"});
    View second = viewOver(first.table, first.ids);
    ASSERT_NE(second.db, first.db);
    bindAndMove(first);
    IComponent* firstNumber = labelOn(first, L"no");
    IComponent* secondName = labelOn(second, L"name");
    IComponent* secondNumber = labelOn(second, L"no");
    grid3test::runLater();
    const struct {
        int first;
        int second;
    } moves[] = {{2, 0}, {0, 2}, {1, 1}, {1, 2}};
    for (const auto& move : moves) {
        first.db->selectObject(first.ids[move.first], L"");
        first.db->notifyRedraw();
        second.db->selectObject(second.ids[move.second], L"");
        second.db->notifyRedraw();
        grid3test::runLater();
        EXPECT_EQ(shown(), nameAt(first, first.ids[move.first])) << move.first;
        EXPECT_EQ(shownBy(firstNumber), std::to_wstring(move.first + 1)) << move.first;
        EXPECT_EQ(shownBy(secondName), nameAt(second, second.ids[move.second])) << move.second;
        EXPECT_EQ(shownBy(secondNumber), std::to_wstring(move.second + 1)) << move.second;
    }
}

// The view builds its tree anew (sorted, filtered, grouped, read again, ungrouped) under bound
// labels and a line edit: each shows the cursor record's field afterwards, and a typed text reaches
// the cursor's record only.
TEST_F(DBLabelBindingTest, WidgetsBoundThroughARegenerationFollowTheCursorsRecord) {
    struct Case {
        const char* how;
        std::function<void(View&)> regenerate;
        std::vector<int> shownRows;  // the rows the view shows afterwards, moved to in turn
    };
    auto regenerate = [](View& view) {
        kiv::mvc3::IDataView::cast(view.component)->requestRegen();
        view.db->notifyRegen();
    };
    auto group = [this](View& view) {
        IComponent* grouping = make("kiv.mvc3.GroupByFieldTree");
        kiv::mvc3::IGroupByFieldTree::cast(grouping)->setTreeInfo(L"price");
        ASSERT_TRUE(kiv::mvc3::ITableDataView::cast(view.component)->setTreeBuilder(grouping));
    };
    const Case cases[] = {
        {"sorted", [](View& view) { view.db->setSortField(L"no", false); }, {3, 1, 0, 2}},
        {"filtered",
         [&](View& view) {
             ASSERT_EQ(view.db->addFilter(L"no", L"kiv.mvc3.IntFilter"), kiv::RESULT_OK);
             IComponent* filter = nullptr;
             ASSERT_EQ(view.db->getFilter(0, filter), kiv::RESULT_OK);
             auto* atLeastTwo = kiv::mvc3::IIntFilter::cast(filter);
             atLeastTwo->setHasMinValue(true);
             atLeastTwo->setMinValue(2);
             regenerate(view);
         },
         {2, 1, 3}},
        {"grouped", group, {3, 0, 2, 1}},
        {"grouped, then read again",
         [&](View& view) {
             group(view);
             grid3test::runLater();
             moveTo(view, 2);
             view.db->regenerate();
         },
         {0, 3, 1}},
        {"grouped and sorted",
         [&](View& view) {
             group(view);
             grid3test::runLater();
             moveTo(view, 2);
             view.db->setSortField(L"no", false);
         },
         {1, 3, 0}},
        {"read again", [](View& view) { view.db->regenerate(); }, {2, 0}},
        {"ungrouped",
         [&](View& view) {
             group(view);
             grid3test::runLater();
             moveTo(view, 3);
             ASSERT_TRUE(kiv::mvc3::ITableDataView::cast(view.component)->removeTreeBuilder());
             regenerate(view);
         },
         {0, 2, 3}},
    };
    // Bound to the view's list, or to a grouped tree the widgets keep from their binding.
    for (bool groupedFirst : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.how) + (groupedFirst ? ", over a grouped tree" : ""));
            View view = listedViewOf({L"甲", L"乙", L"丙", L"丁"});
            view.table->setAutoEdit(true);
            if (groupedFirst) {
                group(view);
                grid3test::runLater();
            }
            bindAndMove(view);
            IComponent* number = labelOn(view, L"no");
            IComponent* edit = make("kiv.grid3.DBLineEdit");
            kiv::grid3::IDBLineEdit::cast(edit)->setFieldName(L"name");
            ASSERT_TRUE(edit->installPlugToSlot("DataView", view.component));
            auto* line = reinterpret_cast<QLineEdit*>(edit->owner());
            std::vector<std::wstring> names = {L"甲", L"乙", L"丙", L"丁"};
            // A key typed at the end of the line edit's text reaches the cursor's record only.
            auto typeAtCursor = [&] {
                const std::string at = cursorOf(view);
                for (std::size_t row = 0; row < names.size(); ++row) {
                    if (view.ids[row] == at) names[row] += L"x";
                }
                line->setCursorPosition(line->text().size());
                QTest::keyClicks(line, QStringLiteral("x"));
                for (std::size_t row = 0; row < names.size(); ++row) {
                    EXPECT_EQ(nameAt(view, view.ids[row]), names[row]) << "row " << row;
                }
            };
            moveTo(view, 1);
            ASSERT_EQ(shown(), L"乙");
            c.regenerate(view);
            typeAtCursor();  // before the view's notices reach the widgets
            grid3test::runLater();
            for (int row : c.shownRows) {
                moveTo(view, row);
                ASSERT_EQ(cursorOf(view), view.ids[row]) << "row " << row;
                EXPECT_EQ(shown(), names[row]) << "row " << row;
                EXPECT_EQ(shownBy(number), std::to_wstring(row + 1)) << "row " << row;
                EXPECT_EQ(line->text().toStdWString(), names[row]) << "row " << row;
            }
            typeAtCursor();
            view.db->notifyRedraw();
            grid3test::runLater();
            EXPECT_EQ(shown(), names[c.shownRows.back()]);
        }
    }
}

// Every value kind, with and without the label's own format and with a value type that has a
// format of its own: the label shows what the value type renders, a text as it is stored.
class DBLabelValueTextsTest : public DBLabelBindingTest {
protected:
    static constexpr const wchar_t* kMeta = L"grid3test.labelkinds";

    // The kinds' table type, its formatted text type's format loaded from a file.
    static void defineKinds() {
        static const bool done = [] {
            static kivtest::TempDir folder;
            kiv::appendResourceAlias(L"g3labelfmt", kiv::toWString(folder.path()));
            std::ofstream(folder.file("texts.xml"))
                << "<root><formatdefines><f name..kiv_wstring=\"quoted\" "
                   "format..kiv_wstring=\"【{1:%s}】\"/></formatdefines>"
                   "<includes></includes></root>";
            kiv::data::Record quoted;
            quoted.setValueByName("name", std::wstring(L"g3quoted"));
            quoted.setValueByName("valuetype", std::string("wstring"));
            quoted.setValueByName("format", std::wstring(L":g3labelfmt/texts.quoted"));
            kiv::getMetaManager().add(L"g3quoted",
                                      std::make_unique<kiv::BTableMetaMetaDefine>(quoted));
            grid3test::itemMeta();  // the value sets
            kiv::data::Record record("meta");
            for (const Kind& kind : kinds()) {
                kiv::data::Record& child = record.push("field");
                child.setValueByName("name", std::wstring(kind.field));
                child.setValueByName("metameta", std::wstring(kind.valueType));
            }
            bool loaded = false;
            kiv::getMetaManager().createMetaDefine(kMeta, record, loaded);
            return true;
        }();
        (void)done;
    }
    struct Kind {
        const wchar_t* field;
        const wchar_t* valueType;
        std::vector<kiv::data::Variant> values;  // one per row; an unset one is left unset
    };
    static const std::vector<Kind>& kinds() {
        using kiv::data::Variant;
        static const std::vector<Kind> all = {
            {L"wide",
             L"wstring",
             {Variant(L"测点 1"), Variant(L""), Variant(std::wstring(300, L'长'))}},
            {L"narrow", L"string", {Variant("abc"), Variant(""), Variant("x y")}},
            {L"quoted", L"g3quoted", {Variant(L"甲"), Variant(L""), Variant(L"乙")}},
            {L"grade", L"g3grade", {Variant(L"1"), Variant(L"2"), Variant(L"9")}},
            {L"tint", L"g3tint", {Variant(L"red"), Variant(L"blue"), Variant(L"green")}},
            {L"i32", L"int32", {Variant(-7), Variant(0), Variant(2147483647)}},
            {L"u32", L"uint32", {Variant(4294967295u), Variant(0u), Variant(12u)}},
            {L"i64", L"int64", {Variant(-1099511627776ll), Variant(0ll), Variant(5ll)}},
            {L"u64", L"uint64", {Variant(18446744073709551615ull), Variant(0ull), Variant(1ull)}},
            {L"i16",
             L"int16",
             {Variant(static_cast<short>(-3)), Variant(static_cast<short>(0)),
              Variant(static_cast<short>(9))}},
            {L"real", L"double", {Variant(2.5), Variant(0.125), Variant(-1e9)}},
            {L"single", L"float", {Variant(1.5f), Variant(0.0f), Variant(-2.25f)}},
            {L"flag", L"bool", {Variant(true), Variant(false), Variant(true)}},
            {L"day",
             L"date",
             {Variant(kiv::Date(2021, 3, 4)), Variant(kiv::Date(1999, 12, 31)), Variant()}},
            {L"clock",
             L"time",
             {Variant(kiv::Time(8, 15, 30, 0)), Variant(kiv::Time(0, 0, 0, 0)), Variant()}},
            {L"stamp",
             L"datetime",
             {Variant(kiv::DateTime(2021, 3, 4, 8, 15, 30, 123)), Variant(), Variant()}},
        };
        return all;
    }
    // The table of the kinds, three rows, as a view with the cursor on the first.
    View kindsView() {
        defineKinds();
        auto* table = kiv::mvc3::IDataTable::cast(make("kiv.mvc3.DataTable"));
        table->setName(L"kinds");
        table->setMetaID(kMeta);
        std::vector<std::string> ids;
        for (int row = 0; row < 3; ++row) {
            std::string id;
            table->appendObject(id);
            for (const Kind& kind : kinds()) {
                const kiv::data::Variant& value = kind.values[row];
                if (value.type() != kiv::type::TYPE_UNKNOW) {
                    EXPECT_EQ(table->setVariant(id, kind.field, value), kiv::RESULT_OK)
                        << kiv::toString(kind.field);
                }
            }
            ids.push_back(id);
        }
        return viewOver(table, ids);
    }
    // What the label shows for the cell: the value type's text, or the format's rendering.
    static std::wstring expected(const View& view, const std::string& id, const Kind& kind,
                                 const std::wstring& format) {
        kiv::BField cell;
        if (view.table->getValue(id, kind.field, cell) != kiv::RESULT_OK || !cell.isValueValid())
            return L"???";
        std::wstring out;
        if (!format.empty()) {
            kiv::DisplayFormat display(std::wstring(), format);
            kiv::DisplayFormat::Job job(display, out);
            job.begin(true);
            job.add(cell.metameta().storageType(), cell.value());
            job.end();
            return out;
        }
        return cell.metameta().toString(cell, out) ? out : L"???";
    }
};

TEST_F(DBLabelValueTextsTest, EveryKindShowsAsItsValueTypeRendersIt) {
    View view = kindsView();
    struct Shown {
        const Kind* kind;
        std::wstring format;
        IComponent* label;
    };
    std::vector<Shown> labels;
    for (const Kind& kind : kinds()) {
        for (const std::wstring format : {L"", L"<{1:%s}>", L"{1:%d}"}) {
            IComponent* shownBy = labelOn(view, kind.field);
            IDBLabel::cast(shownBy)->setFormat(format);
            labels.push_back({&kind, format, shownBy});
        }
    }
    grid3test::runLater();
    for (int row : {0, 1, 2, 0}) {
        moveTo(view, row);
        for (const Shown& entry : labels) {
            EXPECT_EQ(shownBy(entry.label),
                      expected(view, view.ids[row], *entry.kind, entry.format))
                << kiv::toString(entry.kind->field) << " row " << row << " format "
                << kiv::toString(entry.format);
        }
    }
    // A few by their text, so that the oracle itself is held.
    moveTo(view, 0);
    auto plain = [&](const wchar_t* field) {
        for (const Shown& entry : labels) {
            if (entry.format.empty() && std::wstring(entry.kind->field) == field) {
                return shownBy(entry.label);
            }
        }
        return std::wstring(L"(none)");
    };
    EXPECT_EQ(plain(L"wide"), L"测点 1");
    EXPECT_EQ(plain(L"narrow"), L"abc");
    EXPECT_EQ(plain(L"quoted"), L"【甲】") << "the value type's own format";
    EXPECT_EQ(plain(L"grade"), L"A") << "a set shows its label";
    EXPECT_EQ(plain(L"flag"), L"是");
    moveTo(view, 2);
    EXPECT_EQ(plain(L"wide"), std::wstring(300, L'长'));
    moveTo(view, 1);
    EXPECT_EQ(plain(L"wide"), L"") << "an empty text";
}

}  // namespace
