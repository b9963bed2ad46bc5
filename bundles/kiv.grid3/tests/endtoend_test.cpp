// The data-bound inputs over a real table data view of kiv.mvc3: a line edit, a label and a
// date edit share its DB view; what is typed reaches the record and the label, the end of the
// edit reaches the view's listeners once, a cursor move refreshes the inputs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/idbcombobox.h"
#include "kiv.grid3/idbdateedits.h"
#include "kiv.grid3/idblabel.h"
#include "kiv.grid3/idblineedit.h"
#include "kiv.grid3/widget/uidbdateedits.h"
#include "kiv.mvc3/idatatable.h"
#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/idbview.h"
#include "kiv.mvc3/ids.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/runtime/language.h"
#include "kivtest/runlaterhost.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_OK;

class EndToEndTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        table = kiv::mvc3::IDataTable::cast(make("kiv.mvc3.DataTable"));
        ASSERT_NE(table, nullptr);
        table->setName(L"items");
        table->setMetaID(grid3test::itemMeta());
        table->setAutoEdit(true);
        const std::pair<const wchar_t*, int> rows[] = {{L"甲", 20210304}, {L"乙", 20220102}};
        for (const auto& row : rows) {
            std::string id;
            table->appendObject(id);
            table->setWString(id, L"name", row.first);
            table->setDate(id, L"day", kiv::Date(row.second));
            ids.push_back(id);
        }
        view = make("kiv.mvc3.TableDataView");
        ASSERT_TRUE(kiv::mvc3::ITableDataView::cast(view)->setDataTable(table));
        kiv::mvc3::IDataView::cast(view)->getDBView(dbView);
        ASSERT_NE(dbView, nullptr);
        kiv::mvc3::IDBView::cast(dbView)->selectObject(ids[0], L"");
        spy = make("kiv.grid3test.DBComponentSpy");
        ASSERT_TRUE(kiv::connectSignal(
            view, kiv::EventId(kiv::mvc3::signal::kViewRequestExitEdit, "#B #C #x"), spy,
            "onRequestExitEdit", false));

        edit = make("kiv.grid3.DBLineEdit");
        label = make("kiv.grid3.DBLabel");
        date = make("kiv.grid3.DBDateEdit");
        for (IComponent* input : {edit, label, date}) {
            ASSERT_TRUE(input->installPlugToSlot("DataView", view));
        }
        IDBLineEdit()->setFieldName(L"name");
        kiv::grid3::IDBLabel::cast(label)->setFieldName(L"name");
        kiv::grid3::IDBDateEdit::cast(date)->setFieldName(L"day");
        grid3test::runLater();
    }
    kiv::grid3::IDBLineEdit* IDBLineEdit() { return kiv::grid3::IDBLineEdit::cast(edit); }
    template <class W>
    static W* widgetOf(IComponent* component) {
        return reinterpret_cast<W*>(static_cast<uintptr_t>(component->owner()));
    }
    std::wstring stored(int row) {
        std::wstring name;
        table->getWString(ids[row], L"name", name);
        return name;
    }

    kivtest::RunLaterHost host;
    kiv::mvc3::IDataTable* table = nullptr;
    IComponent* view = nullptr;
    IComponent* dbView = nullptr;
    IComponent* spy = nullptr;
    IComponent* edit = nullptr;
    IComponent* label = nullptr;
    IComponent* date = nullptr;
    std::vector<std::string> ids;
};

TEST_F(EndToEndTest, ATypedNameReachesTheRecordAndTheLabel) {
    QLineEdit* line = widgetOf<QLineEdit>(edit);
    ASSERT_EQ(line->text().toStdWString(), L"甲");
    ASSERT_FALSE(line->isReadOnly());
    EXPECT_EQ(widgetOf<QLabel>(label)->text().toStdWString(), L"甲");
    line->setCursorPosition(line->text().size());
    QTest::keyClicks(line, QStringLiteral("ab"));
    EXPECT_EQ(stored(0), L"甲ab");
    kiv::mvc3::IDBView::cast(dbView)->notifyRedraw();
    grid3test::runLater();
    EXPECT_EQ(widgetOf<QLabel>(label)->text().toStdWString(), L"甲ab");

    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(line, &out);
    QApplication::sendEvent(line, &out);
    grid3test::runLater();
    EXPECT_EQ(grid3test::callsOf(spy, "requestExitEdit"),
              std::vector<std::string>{"requestExitEdit " + ids[0] + " name 甲ab"});
    EXPECT_EQ(stored(0), L"甲ab");
}

// The DB view tells its editing components of a cursor move at once; a label follows with the
// view's next notice.
TEST_F(EndToEndTest, ACursorMoveRefreshesEveryInput) {
    kiv::mvc3::IDBView::cast(dbView)->selectObject(ids[1], L"");
    grid3test::runLater();
    EXPECT_EQ(widgetOf<QLineEdit>(edit)->text().toStdWString(), L"乙");
    EXPECT_EQ(widgetOf<kiv::grid3::UiDbDateFields>(date)->date(), QDate(2022, 1, 2));
    kiv::mvc3::IDBView::cast(dbView)->notifyRedraw();
    grid3test::runLater();
    EXPECT_EQ(widgetOf<QLabel>(label)->text().toStdWString(), L"乙");
    EXPECT_TRUE(grid3test::callsOf(spy, "requestExitEdit").empty());
    EXPECT_EQ(stored(0), L"甲");
}

// A combo box over the field's closed value set on the real view: it shows the stored entry's
// label, and a pick is written at once and reaches the view's listeners once.
TEST_F(EndToEndTest, AComboBoxPickIsWrittenThroughTheView) {
    table->setWString(ids[0], L"grade", L"2");
    IComponent* combo = make("kiv.grid3.DBComboBox");
    ASSERT_TRUE(combo->installPlugToSlot("DataView", view));
    kiv::grid3::IDBComboBox::cast(combo)->setFieldName(L"grade");
    grid3test::runLater();
    auto* box = widgetOf<QComboBox>(combo);
    EXPECT_EQ(box->currentText().toStdWString(), L"B");
    box->setCurrentIndex(0);
    grid3test::runLater();
    std::wstring grade;
    table->getWString(ids[0], L"grade", grade);
    EXPECT_EQ(grade, L"1");
    EXPECT_EQ(grid3test::callsOf(spy, "requestExitEdit").size(), 1u);
}

// A label made by id under a GUI widget, its field set by property name and the view plugged by
// slot name: a cursor move shows within one run-later turn, the meta label shows the caption,
// and an unplugged label keeps its last text.
TEST_F(EndToEndTest, ALabelUnderAWidgetFollowsTheViewByNames) {
    IComponent* parent = make("kiv.gui.Widget");
    IComponent* named = kiv::createComponent(std::string("kiv.grid3.DBLabel"), parent);
    ASSERT_NE(named, nullptr);
    kiv::data::Record field;
    field.setValueByName("_field", std::wstring(L"name"));
    ASSERT_EQ(named->setProperty("FieldName", field, kiv::Order::nil()), RESULT_OK);
    ASSERT_TRUE(named->installPlugToSlot("DataView", view));
    grid3test::runLater();
    auto* shown = widgetOf<QLabel>(named);
    EXPECT_EQ(shown->text().toStdWString(), L"甲");

    kiv::mvc3::IDBView::cast(dbView)->selectObject(ids[1], L"");
    kiv::mvc3::IDBView::cast(dbView)->notifyRedraw();
    kiv_runlater_run();
    EXPECT_EQ(shown->text().toStdWString(), L"乙");

    kiv::data::Record meta;
    meta.setValueByName("_isMetaLabel", true);
    ASSERT_EQ(named->setProperty("IsMetaLabel", meta, kiv::Order::nil()), RESULT_OK);
    EXPECT_EQ(shown->text().toStdWString(), kiv::tr(std::string("grid3test.item"), L"名称"));
    meta.setValueByName("_isMetaLabel", false);
    named->setProperty("IsMetaLabel", meta, kiv::Order::nil());

    named->uninstallPlugFromSlot("DataView", view);
    kiv::mvc3::IDBView::cast(dbView)->selectObject(ids[0], L"");
    kiv::mvc3::IDBView::cast(dbView)->notifyRedraw();
    grid3test::runLater();
    EXPECT_EQ(shown->text().toStdWString(), L"乙") << "an unplugged label keeps its last text";
    named->release();
}

}  // namespace
