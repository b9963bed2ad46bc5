// The data-bound label over real table data views of kiv.mvc3, after notices have filled what
// it keeps of its binding (the view's interface, the last text shown): a re-binding to another
// view, another field or format, a table replaced under the view, a released view and a text set
// from elsewhere each show the right text.

#include <gtest/gtest.h>

#include <QLabel>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/idblabel.h"
#include "kiv.mvc3/idatatable.h"
#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/store/btable.h"
#include "kivtest/runlaterhost.h"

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
        View view;
        view.table = tableOf(names, view.ids);
        view.component = make("kiv.mvc3.TableDataView");
        kiv::mvc3::ITableDataView::cast(view.component)->setDataTable(view.table);
        IComponent* db = nullptr;
        kiv::mvc3::IDataView::cast(view.component)->getDBView(db);
        view.db = kiv::mvc3::IDBView::cast(db);
        runLater();
        return view;
    }
    static void runLater() {
        kiv_runlater_run();
        kiv_runlater_run();
    }
    // The view's cursor to the row, told by the view's next notice.
    static void moveTo(View& view, int row) {
        view.db->selectObject(view.ids[row], L"");
        view.db->notifyRedraw();
        runLater();
    }
    QLabel* widget() { return reinterpret_cast<QLabel*>(label->owner()); }
    std::wstring shown() { return widget()->text().toStdWString(); }
    // Binds the label and runs cursor moves through the view so that its binding is in use.
    void bindAndMove(View& view) {
        ASSERT_TRUE(label->installPlugToSlot("DataView", view.component));
        runLater();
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
    runLater();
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
    runLater();
    EXPECT_EQ(shown(), L"002") << "the same record under another format";
    typed->setFormat(L"");
    view.db->notifyRedraw();
    runLater();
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
    runLater();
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
    runLater();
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
    runLater();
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
    runLater();
    EXPECT_EQ(label->getPlug("DataView"), nullptr);
    EXPECT_EQ(IDBLabel::cast(label)->onDataViewRedraw(), kiv::RESULT_OK);
    EXPECT_EQ(shown(), L"乙");
    View second = viewOf({L"丙"});
    ASSERT_TRUE(label->installPlugToSlot("DataView", second.component));
    runLater();
    EXPECT_EQ(shown(), L"丙");
}

// The label skips a text it showed last only while it still shows it.
TEST_F(DBLabelBindingTest, ATextSetElsewhereIsReplacedByTheSameValue) {
    View view = viewOf({L"甲", L"乙"});
    bindAndMove(view);
    ASSERT_EQ(shown(), L"甲");
    widget()->setText(QStringLiteral("elsewhere"));
    view.db->notifyRedraw();
    runLater();
    EXPECT_EQ(shown(), L"甲");
}

}  // namespace
