// The data-bound date and date-time edits made by id over the DB view doubles: the value shown,
// what a change writes, the end and cancelling of an edit, keys and properties.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QTest>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/idbdateedits.h"
#include "kiv.grid3/widget/uidbdateedits.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/base/datetime.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

namespace {

using kiv::Date;
using kiv::DateTime;
using kiv::IComponent;
using kiv::Order;
using kiv::RESULT_NO_PROPERTY;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::grid3::IDBDateEdit;
using kiv::grid3::IDBDateTimeEdit;
using kiv::grid3::UiDbDateFields;

class DBDateEditsTest : public grid3test::Grid3Test {
protected:
    // A date edit (or date-time edit) on the field, bound to the items.
    IComponent* boundEdit(const char* id, const wchar_t* field) {
        IComponent* edit = make(id);
        dbView = plugItems(edit);
        Record name;
        name.setValueByName("_field", std::wstring(field));
        EXPECT_EQ(edit->setProperty("FieldName", name, Order()), RESULT_OK);
        return edit;
    }
    static UiDbDateFields* ui(IComponent* edit) {
        // The widget was made by the bundle's own copy of the class: cast by layout.
        return static_cast<UiDbDateFields*>(
            reinterpret_cast<QWidget*>(static_cast<uintptr_t>(edit->owner())));
    }
    kiv::mvc3::IDBView* view() { return kiv::mvc3::IDBView::cast(dbView); }
    std::vector<std::string> calls(const std::string& word) {
        return grid3test::callsOf(dbView, word);
    }

    IComponent* dbView = nullptr;
};

TEST_F(DBDateEditsTest, TheStoredDateIsShownAndAChangeAsksTheView) {
    IComponent* edit = boundEdit("kiv.grid3.DBDateEdit", L"day");
    EXPECT_EQ(ui(edit)->date(), QDate(2021, 3, 4));
    EXPECT_EQ(ui(edit)->text(), QStringLiteral("2021-03-04"));
    EXPECT_FALSE(ui(edit)->isReadOnly());
    EXPECT_TRUE(calls("requestEditing").empty());  // showing writes nothing
    ui(edit)->setDate(QDate(2021, 3, 5));
    EXPECT_EQ(calls("requestEditing"), std::vector<std::string>{"requestEditing r1 day"});
    EXPECT_EQ(grid3test::storedValue<Date>(dbView, "r1", L"day").value(), 20210305);
    view()->endEdit();
    view()->endEdit();
    EXPECT_EQ(calls("commitEdit"), std::vector<std::string>{"commitEdit r1 day"});
}

TEST_F(DBDateEditsTest, ARefreshWritesNothingAndSetDateWritesLikeAUser) {
    IComponent* edit = boundEdit("kiv.grid3.DBDateEdit", L"day");
    view()->selectObject("r2", L"");
    dbView->kpc("notifyCursorChange", kiv::ProcArgs().data());
    EXPECT_EQ(ui(edit)->date(), QDate(2022, 1, 2));
    EXPECT_TRUE(calls("requestEditing").empty());
    ASSERT_EQ(IDBDateEdit::cast(edit)->setDate(Date(2022, 1, 9)), RESULT_OK);
    EXPECT_EQ(calls("requestEditing"), std::vector<std::string>{"requestEditing r2 day"});
    EXPECT_EQ(grid3test::storedValue<Date>(dbView, "r2", L"day").value(), 20220109);
    ASSERT_EQ(IDBDateEdit::cast(edit)->setDate(Date(101)), RESULT_OK);  // the empty date
    EXPECT_EQ(ui(edit)->date(), QDate(2022, 1, 9));
}

TEST_F(DBDateEditsTest, CancelEditRestoresTheStoredDate) {
    IComponent* edit = boundEdit("kiv.grid3.DBDateEdit", L"day");
    ui(edit)->setDate(QDate(2021, 3, 9));
    view()->cancelEdit();
    EXPECT_EQ(grid3test::storedValue<Date>(dbView, "r1", L"day").value(), 20210304);
    EXPECT_EQ(ui(edit)->date(), QDate(2021, 3, 4));
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(ui(edit), &out);
    EXPECT_TRUE(calls("commitEdit").empty());
}

TEST_F(DBDateEditsTest, TheDateTimeKeepsItsMilliseconds) {
    IComponent* edit = boundEdit("kiv.grid3.DBDateTimeEdit", L"stamp");
    IDBDateTimeEdit* dateTime = IDBDateTimeEdit::cast(edit);
    DateTime shown;
    ASSERT_EQ(dateTime->dateTime(shown), RESULT_OK);
    EXPECT_EQ(shown.value(), 20210304081530123LL);
    EXPECT_TRUE(calls("requestEditing").empty());
    edit->kpc("onDataViewRedraw", kiv::ProcArgs().data());
    ASSERT_EQ(dateTime->setDateTime(DateTime(2021, 3, 4, 8, 15, 30, 123)), RESULT_OK);
    EXPECT_TRUE(calls("requestEditing").empty());  // unchanged: nothing written
    ui(edit)->setTime(QTime(8, 16, 30, 123));      // another field edited
    EXPECT_EQ(calls("requestEditing").size(), 1u);
    EXPECT_EQ(grid3test::storedValue<DateTime>(dbView, "r1", L"stamp").value(),
              20210304081630123LL);
}

TEST_F(DBDateEditsTest, ReturnMovesTheFocusAndCommits) {
    QWidget window;
    IComponent* edit = boundEdit("kiv.grid3.DBDateEdit", L"day");
    UiDbDateFields* field = ui(edit);
    QWidget* parent = field->parentWidget();
    field->setParent(&window);
    auto* next = new QDateTimeEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    field->setDate(QDate(2021, 3, 6));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(calls("commitEdit"), std::vector<std::string>{"commitEdit r1 day"});
    EXPECT_EQ(field->date(), QDate(2021, 3, 6));
    EXPECT_TRUE(next->hasFocus());
    field->setParent(parent);
}

TEST_F(DBDateEditsTest, PropertiesOfEachEdit) {
    IComponent* date = make("kiv.grid3.DBDateEdit");
    IComponent* dateTime = make("kiv.grid3.DBDateTimeEdit");
    Record dateValue;
    dateValue.setValueByName("_date", Date(2020, 2, 29));
    Record dateTimeValue;
    dateTimeValue.setValueByName("_datetime", DateTime(2020, 2, 29, 1, 2, 3, 4));
    EXPECT_EQ(date->setProperty("Date", dateValue, Order()), RESULT_OK);
    EXPECT_EQ(dateTime->setProperty("Date", dateValue, Order()), RESULT_NO_PROPERTY);
    EXPECT_EQ(date->setProperty("DateTime", dateTimeValue, Order()), RESULT_NO_PROPERTY);
    EXPECT_EQ(dateTime->setProperty("DateTime", dateTimeValue, Order()), RESULT_OK);
    for (IComponent* edit : {date, dateTime}) {
        Record alignment;
        alignment.setValueByName("_halignment", 0x42);
        ASSERT_EQ(edit->setProperty("Alignment", alignment, Order()), RESULT_OK);
        EXPECT_EQ(static_cast<int>(ui(edit)->alignment()), 0xC2);
        Record out;
        Order order;
        ASSERT_EQ(edit->getProperty("Alignment", out, order), RESULT_OK);
        int read = 0;
        out.getValueByName("_halignment", read);
        EXPECT_EQ(read, 2);
        // A field name without a view: read-only, while the own flag stays false.
        Record name;
        name.setValueByName("_field", std::wstring(L"day"));
        ASSERT_EQ(edit->setProperty("FieldName", name, Order()), RESULT_OK);
        EXPECT_TRUE(ui(edit)->isReadOnly());
        Record flag;
        Order flagOrder;
        ASSERT_EQ(edit->getProperty("ReadOnly", flag, flagOrder), RESULT_OK);
        bool own = true;
        flag.getValueByName("_readonly", own);
        EXPECT_FALSE(own);
    }
    Record out;
    Order order;
    ASSERT_EQ(date->getProperty("Date", out, order), RESULT_OK);
    Date read;
    out.getValueByName("_date", read);
    EXPECT_EQ(read.value(), 20200229);
}

}  // namespace
