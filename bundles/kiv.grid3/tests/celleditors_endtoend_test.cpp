// The cell editors over a real table data view of kiv.mvc3: a typed number ends with the
// host's end of edit and reaches the record and the view's listeners once; a check box and a
// colour picker write at once.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "hostededitortest.h"
#include "kiv.grid3/editor/choiceeditors.h"
#include "kiv.grid3/editor/texteditors.h"
#include "kiv.mvc3/idatatable.h"
#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/idbview.h"
#include "kiv.mvc3/ids.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kivtest/runlaterhost.h"
#include "scriptedrunner.h"

namespace {

// Runs each test on a one-row table whose record has no = 1, shown by a table data view. Editors
// are hosted on the DB view that this view hands out, while spy listens to the view itself, so a
// written value is checked in the table and a request in the spy.
class CellEditorEndToEndTest : public grid3test::HostedEditorTest {
protected:
    void SetUp() override {
        HostedEditorTest::SetUp();
        table = kiv::mvc3::IDataTable::cast(make("kiv.mvc3.DataTable"));
        ASSERT_NE(table, nullptr);
        table->setName(L"items");
        table->setMetaID(grid3test::itemMeta());
        table->setAutoEdit(true);
        // The id passed here is the record key of the two writes below and of the editors the
        // tests open.
        table->appendObject(id);
        table->setInt32(id, L"no", 1);
        table->setWString(id, L"name", L"甲");
        view = make("kiv.mvc3.TableDataView");
        ASSERT_TRUE(kiv::mvc3::ITableDataView::cast(view)->setDataTable(table));
        kiv::mvc3::IDataView::cast(view)->getDBView(dbView);
        ASSERT_NE(dbView, nullptr);
        kiv::mvc3::IDBView::cast(dbView)->selectObject(id, L"");
        hostOn(dbView);
        ASSERT_TRUE(kiv::connectSignal(
            view, kiv::EventId(kiv::mvc3::signal::kViewRequestExitEdit, "#B #C #x"), spy,
            "onRequestExitEdit", false));
    }
    // Starts from -1, so a read that leaves number alone can't pass for the 0, 1 or 42 the tests
    // expect.
    int storedNumber() {
        int number = -1;
        table->getInt32(id, L"no", number);
        return number;
    }
    // Counts from the start of the test, so a second check that finds 1 means no further request
    // came.
    std::size_t exitRequests() { return grid3test::callsOf(spy, "requestExitEdit").size(); }

    kivtest::RunLaterHost runLater;
    kiv::mvc3::IDataTable* table = nullptr;
    kiv::IComponent* view = nullptr;
    std::string id;
};

TEST_F(CellEditorEndToEndTest, ATypedNumberIsWrittenWhenTheEditEnds) {
    auto* edit = dynamic_cast<GTextEditor*>(host->open(L"lineeditor", id, L"no"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "1");
    // The typed digits must replace the shown 1, not join it.
    edit->selectAll();
    QTest::keyClicks(edit, "42");
    EXPECT_EQ(storedNumber(), 1);  // nothing is written while typing
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(host->calls.back(), "enter 1");
    EXPECT_EQ(host->editor(), nullptr);
    EXPECT_EQ(storedNumber(), 42);
    EXPECT_EQ(exitRequests(), 1u);
}

TEST_F(CellEditorEndToEndTest, ACheckBoxClickWritesAtOnce) {
    auto* check = dynamic_cast<GCheckBoxEditor*>(host->open(L"checkbox", id, L"no", 1));
    ASSERT_NE(check, nullptr);
    // Opening with reason 1 has already toggled the stored 1 to 0; no click is sent.
    EXPECT_EQ(storedNumber(), 0);
    EXPECT_EQ(exitRequests(), 1u);
    host->endEdit(true);
    EXPECT_EQ(exitRequests(), 1u);
}

TEST_F(CellEditorEndToEndTest, AColourPickedThroughTheRunnerIsWritten) {
    grid3test::ScriptedRunner runner;
    // The answer must be set before open, because the editor is gone again when open returns.
    runner.colour = QColor(255, 0, 0);
    host->open(L"color", id, L"name");
    EXPECT_EQ(host->editor(), nullptr);
    std::wstring name;
    table->getWString(id, L"name", name);
    EXPECT_EQ(name, L"255,0,0");
    EXPECT_EQ(exitRequests(), 1u);
}

}  // namespace
