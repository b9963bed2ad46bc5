// The data-bound date and date-time edits made by id over the DB view doubles: the value shown,
// what a change writes, the end and cancelling of an edit, keys and properties.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/idbdateedits.h"
#include "kiv.grid3/widget/uidbdateedits.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/base/datetime.h"
#include "kiv/base/textutils.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btree.h"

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

// Ties a date or date-time edit to the recording view double. The tests change the widget as a
// user would, by keys, mouse, focus or setDate, and then check the input, the view's call log and
// the record. Showing a value must leave the log empty; a change opens an edit with
// requestEditing, and the end of that edit makes one commitEdit.
class DBDateEditsTest : public grid3test::Grid3Test {
public:
    // A date edit (or date-time edit) on the field, bound to the items.
    IComponent* boundEdit(const char* id, const wchar_t* field) {
        // The view is plugged before the field name is set, and dbView is replaced with each call,
        // so view() and calls() refer to the edit bound last.
        IComponent* edit = make(id);
        dbView = plugItems(edit);
        Record name;
        name.setValueByName("_field", std::wstring(field));
        EXPECT_EQ(edit->setProperty("FieldName", name, Order()), RESULT_OK);
        return edit;
    }
    // Works only while the test and the bundle are built from the same definition of
    // UiDbDateFields, since nothing checks the type at run time.
    static UiDbDateFields* ui(IComponent* edit) {
        // The widget was made by the bundle's own copy of the class: cast by layout.
        return static_cast<UiDbDateFields*>(
            reinterpret_cast<QWidget*>(static_cast<uintptr_t>(edit->owner())));
    }
    kiv::mvc3::IDBView* view() { return kiv::mvc3::IDBView::cast(dbView); }
    std::vector<std::string> calls(const std::string& word) {
        return grid3test::callsOf(dbView, word);
    }

    // Whether the record at the key holds a value in the field.
    bool hasValue(const char* key, const std::wstring& field) {
        kiv::BTree node;
        kiv::BField value;
        view()->findNode(key, node);
        // A field that is absent and a field that is present without a valid value both count as
        // holding none.
        return node.getValue(field, value) && value.isValueValid();
    }
    // Adds the record "r3" without a date and time and makes it the cursor record.
    void selectNewRecord() {
        kiv::BTree root;
        view()->getTree(root);
        // Only "no" is set, so both "day" and "stamp" lack a value. The record must exist before
        // it is selected, and the notification goes last so that the edit reads a cursor already
        // on r3.
        root.addFreeNode(grid3test::itemMeta(), "r3").setValue(L"no", 3);
        view()->selectObject("r3", L"");
        dbView->kpc("notifyCursorChange", kiv::ProcArgs().data());
    }
    // The event is sent straight to the widget, so no shown window or real focus is needed, and it
    // is handled before the call returns.
    static void loseFocus(UiDbDateFields* field) {
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QApplication::sendEvent(field, &out);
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
    // Date::value() packs the date as year, month and day digits: 2021-03-05 is 20210305.
    EXPECT_EQ(grid3test::storedValue<Date>(dbView, "r1", L"day").value(), 20210305);
    view()->endEdit();
    // The second call finds no open edit, so the log still holds one commit.
    view()->endEdit();
    EXPECT_EQ(calls("commitEdit"), std::vector<std::string>{"commitEdit r1 day"});
}

TEST_F(DBDateEditsTest, ARefreshWritesNothingAndSetDateWritesLikeAUser) {
    IComponent* edit = boundEdit("kiv.grid3.DBDateEdit", L"day");
    view()->selectObject("r2", L"");
    // Moving to r2 puts another date into the input, the same widget change a user makes, but it
    // must not be taken for an edit.
    dbView->kpc("notifyCursorChange", kiv::ProcArgs().data());
    EXPECT_EQ(ui(edit)->date(), QDate(2022, 1, 2));
    EXPECT_TRUE(calls("requestEditing").empty());
    // Setting the date through the interface opens an edit on the current record, r2, just as
    // typing does.
    ASSERT_EQ(IDBDateEdit::cast(edit)->setDate(Date(2022, 1, 9)), RESULT_OK);
    EXPECT_EQ(calls("requestEditing"), std::vector<std::string>{"requestEditing r2 day"});
    EXPECT_EQ(grid3test::storedValue<Date>(dbView, "r2", L"day").value(), 20220109);
    // The empty date is accepted with RESULT_OK but not taken over: the input stays on 2022-01-09.
    ASSERT_EQ(IDBDateEdit::cast(edit)->setDate(Date(101)), RESULT_OK);  // the empty date
    EXPECT_EQ(ui(edit)->date(), QDate(2022, 1, 9));
}

TEST_F(DBDateEditsTest, CancelEditRestoresTheStoredDate) {
    IComponent* edit = boundEdit("kiv.grid3.DBDateEdit", L"day");
    ui(edit)->setDate(QDate(2021, 3, 9));
    // The change was already in the record, so the cancel has to put back both the record and the
    // input.
    view()->cancelEdit();
    EXPECT_EQ(grid3test::storedValue<Date>(dbView, "r1", L"day").value(), 20210304);
    EXPECT_EQ(ui(edit)->date(), QDate(2021, 3, 4));
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    // The cancel closed the edit, so the focus loss that follows has nothing left to commit.
    QApplication::sendEvent(ui(edit), &out);
    EXPECT_TRUE(calls("commitEdit").empty());
}

// The input never shows another date than the record holds: a record without one shows an empty
// input, an input the user empties leaves the field without a value until the end of the edit
// hands that over, and a cancel brings the old date back.
TEST_F(DBDateEditsTest, AFieldWithoutADateShowsAnEmptyInput) {
    // One way to empty the input and one way to end the edit. The end is a plain function pointer,
    // so its lambdas capture nothing and get the fixture and the widget as arguments.
    struct Case {
        const char* what;
        const char* id;
        const wchar_t* field;
        Qt::Key erase;
        void (*end)(DBDateEditsTest&, UiDbDateFields*);
    };
    const Case cases[] = {
        {"date, Backspace, focus loss", "kiv.grid3.DBDateEdit", L"day", Qt::Key_Backspace,
         [](DBDateEditsTest&, UiDbDateFields* f) { loseFocus(f); }},
        {"date, Delete, the view's endEdit", "kiv.grid3.DBDateEdit", L"day", Qt::Key_Delete,
         [](DBDateEditsTest& t, UiDbDateFields*) { t.view()->endEdit(); }},
        {"date, Backspace, Return", "kiv.grid3.DBDateEdit", L"day", Qt::Key_Backspace,
         [](DBDateEditsTest&, UiDbDateFields* f) { QTest::keyClick(f, Qt::Key_Return); }},
        {"date-time, Backspace, focus loss", "kiv.grid3.DBDateTimeEdit", L"stamp",
         Qt::Key_Backspace, [](DBDateEditsTest&, UiDbDateFields* f) { loseFocus(f); }},
    };
    for (const Case& c : cases) {
        // Builds the fixture anew for each case, so r1 has its dates again and the call log starts
        // empty; otherwise the check for exactly one commit would count those of earlier cases.
        releaseAll();
        SetUp();
        IComponent* edit = boundEdit(c.id, c.field);
        UiDbDateFields* field = ui(edit);
        ASSERT_FALSE(field->showsNoDate()) << c.what;

        // The whole text is selected so that one key press empties the input, not just one section
        // of it.
        field->selectAll();
        QTest::keyClick(field, c.erase);
        EXPECT_TRUE(field->showsNoDate()) << c.what;
        // Trimmed because the empty input may still hold blanks.
        EXPECT_EQ(field->text().trimmed(), QString()) << c.what;
        EXPECT_FALSE(hasValue("r1", c.field)) << c.what << ": kept while the input is empty";
        // Ending the edit must neither bring the old date back nor put in a default one.
        c.end(*this, field);
        EXPECT_TRUE(field->showsNoDate()) << c.what << ": shows what is stored";
        EXPECT_FALSE(hasValue("r1", c.field)) << c.what;
        EXPECT_EQ(calls("commitEdit"),
                  std::vector<std::string>{"commitEdit r1 " + kiv::toString(c.field)})
            << c.what;

        // Emptied again in a new edit and cancelled: the stored value is the one from before.
        field->setDate(QDate(2021, 5, 6));
        // Makes 2021-05-06 the committed value, so the cancel below has to return to it and not to
        // the empty state of the first half.
        view()->endEdit();
        field->selectAll();
        QTest::keyClick(field, c.erase);
        ASSERT_FALSE(hasValue("r1", c.field)) << c.what;
        view()->cancelEdit();
        EXPECT_TRUE(hasValue("r1", c.field)) << c.what << ": the cancel restores the value";
        EXPECT_FALSE(field->showsNoDate()) << c.what;
        EXPECT_EQ(field->date(), QDate(2021, 5, 6)) << c.what;
    }
}

TEST_F(DBDateEditsTest, ANewRecordShowsNoDateUntilOneIsGiven) {
    for (const char* id : {"kiv.grid3.DBDateEdit", "kiv.grid3.DBDateTimeEdit"}) {
        releaseAll();
        SetUp();
        // The id becomes a std::string first, as comparing two char pointers would compare
        // addresses and not text.
        const std::wstring name = std::string(id) == "kiv.grid3.DBDateEdit" ? L"day" : L"stamp";
        IComponent* edit = boundEdit(id, name.c_str());
        UiDbDateFields* field = ui(edit);
        selectNewRecord();
        EXPECT_TRUE(field->showsNoDate()) << id;
        EXPECT_EQ(field->text().trimmed(), QString()) << id;
        EXPECT_FALSE(field->isReadOnly()) << id;
        EXPECT_TRUE(calls("requestEditing").empty()) << id << ": showing writes nothing";
        // Reading through IDBDateEdit applies where the cast succeeds; the rest of the loop body
        // serves both kinds of edit.
        if (IDBDateEdit* date = IDBDateEdit::cast(edit)) {
            // Starts from a real date, so the check proves that date() wrote the empty one and did
            // not leave the argument alone.
            Date shown(20200101);
            ASSERT_EQ(date->date(shown), RESULT_OK);
            EXPECT_EQ(shown.value(), Date().value()) << "the empty date";
        }
        // Back on a record with a date and again on the new one.
        view()->selectObject("r1", L"");
        dbView->kpc("notifyCursorChange", kiv::ProcArgs().data());
        EXPECT_FALSE(field->showsNoDate()) << id;
        // Going to r1 and back shows that the date of r1 does not linger in the input when a
        // record without one follows.
        view()->selectObject("r3", L"");
        dbView->kpc("notifyCursorChange", kiv::ProcArgs().data());
        EXPECT_TRUE(field->showsNoDate()) << id;

        // A step starts at today and writes it; the next one steps from there.
        field->setFocus();
        // Section 0 is the year, as the text starts with it. The first Up only fills in today; the
        // second is a real step and adds a year, so 2021-03-04 would become 2022-03-04.
        field->setCurrentSectionIndex(0);
        QTest::keyClick(field, Qt::Key_Up);
        EXPECT_EQ(field->date(), QDate::currentDate()) << id;
        EXPECT_TRUE(hasValue("r3", name)) << id;
        QTest::keyClick(field, Qt::Key_Up);
        EXPECT_EQ(field->date(), QDate::currentDate().addYears(1)) << id;
        EXPECT_FALSE(calls("requestEditing").empty()) << id;
    }
}

TEST_F(DBDateEditsTest, ADigitTypedIntoAnEmptyInputStartsTheYear) {
    IComponent* edit = boundEdit("kiv.grid3.DBDateEdit", L"day");
    UiDbDateFields* field = ui(edit);
    selectNewRecord();
    ASSERT_TRUE(field->showsNoDate());
    field->setFocus();
    // There is no year to overwrite yet: the "2" has to open the year section and the next three
    // digits complete it to 2031.
    QTest::keyClicks(field, QStringLiteral("2031"));
    EXPECT_EQ(field->date().year(), 2031);
    view()->endEdit();
    // Only the year is compared, since month and day were not typed.
    EXPECT_EQ(grid3test::storedValue<Date>(dbView, "r3", L"day").year(), 2031);
}

// A whole date (and time) typed with its separators, into an empty input or over a shown
// value, is the value stored (Qt's own input moves on once a section is full, and the
// separator typed next skipped the month).
TEST_F(DBDateEditsTest, AWholeTypedDateIsTheDateStored) {
    // Month and day are typed with leading zeros, as "04" and "09", so both sections are filled
    // completely before the next separator arrives.
    const QDateTime typed(QDate(2031, 4, 9), QTime(7, 5, 3));
    for (const bool withTime : {false, true}) {
        // An empty input is tried on the new record r3, a shown value on r1; with both kinds of
        // edit this makes four runs.
        for (const bool empty : {true, false}) {
            releaseAll();
            SetUp();
            IComponent* edit = withTime ? boundEdit("kiv.grid3.DBDateTimeEdit", L"stamp")
                                        : boundEdit("kiv.grid3.DBDateEdit", L"day");
            UiDbDateFields* field = ui(edit);
            if (empty) selectNewRecord();
            ASSERT_EQ(field->showsNoDate(), empty);
            field->setFocus();
            field->setCurrentSectionIndex(0);
            // Selects the year so that the first digit replaces the shown one. Typing then runs on
            // through the later sections without further selecting.
            field->setSelectedSection(field->currentSection());
            QTest::keyClicks(field, withTime ? QStringLiteral("2031-04-09 07:05:03")
                                             : QStringLiteral("2031-04-09"));
            const std::string what = std::string(withTime ? "date-time" : "date") +
                                     (empty ? " typed into an empty input" : " typed over one");
            EXPECT_EQ(field->date(), typed.date()) << what;
            // The milliseconds the input keeps are not typed.
            if (withTime) {
                // Compared down to the second, because r1 has 123 milliseconds that typing leaves
                // in place.
                EXPECT_EQ(field->time().toString(QStringLiteral("HH:mm:ss")),
                          QStringLiteral("07:05:03"))
                    << what;
            }
            view()->endEdit();
            const char* key = empty ? "r3" : "r1";
            if (withTime) {
                const DateTime stored = grid3test::storedValue<DateTime>(dbView, key, L"stamp");
                // The stored value is rebuilt without its milliseconds for the same reason; a
                // direct comparison with the typed time could fail on them.
                EXPECT_EQ(QDateTime(QDate(stored.year(), stored.month(), stored.day()),
                                    QTime(stored.hour(), stored.minute(), stored.second())),
                          typed)
                    << what;
            } else {
                EXPECT_EQ(grid3test::storedValue<Date>(dbView, key, L"day").value(), 20310409)
                    << what;
            }
        }
    }
}

// Over an empty input the calendar opens at today, selected without being written: Escape
// leaves the input empty, Return takes today. The calendar names months and days in Qt's
// default locale while the input's own text stays in the C locale.
TEST_F(DBDateEditsTest, TheCalendarOfAnEmptyInputOpensAtToday) {
    // Switches Qt's default locale for this test. The member is initialised before the constructor
    // body runs, so it holds the old default, and the destructor puts that back even when an
    // ASSERT leaves the test early.
    struct DefaultLocale {
        QLocale before;
        DefaultLocale() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }
        ~DefaultLocale() { QLocale::setDefault(before); }
    } chinese;
    // Read once, so that all the checks compare with the same day.
    const QDate today = QDate::currentDate();
    for (const char* id : {"kiv.grid3.DBDateEdit", "kiv.grid3.DBDateTimeEdit"}) {
        releaseAll();
        SetUp();
        const std::wstring name = std::string(id) == "kiv.grid3.DBDateEdit" ? L"day" : L"stamp";
        UiDbDateFields* field = ui(boundEdit(id, name.c_str()));
        // The year comes first in plain digits despite the Chinese default. Only the start is
        // compared, as the date-time edit goes on with a time.
        EXPECT_TRUE(field->text().startsWith(QStringLiteral("2021-03-04"))) << id;
        selectNewRecord();
        ASSERT_TRUE(field->showsNoDate()) << id;
        // Opens the calendar as a user does. With a calendar popup Qt draws the edit like an
        // editable combo box, so the style is asked where that combo's arrow lies, and a mouse
        // press at its centre drops the calendar down.
        auto openCalendar = [field] {
            QStyleOptionComboBox option;
            option.initFrom(field);
            option.editable = true;
            option.subControls = QStyle::SC_All;
            const QRect arrow = field->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxArrow, field);
            QTest::mousePress(field, Qt::LeftButton, Qt::NoModifier, arrow.center());
            return field->calendarWidget();
        };

        QCalendarWidget* calendar = openCalendar();
        ASSERT_NE(calendar, nullptr) << id;
        ASSERT_TRUE(calendar->isVisible()) << id;
        EXPECT_EQ(calendar->selectedDate(), today) << id;
        // The page shown is checked besides the selected day, because a calendar can be turned to
        // another month than that of its selection.
        EXPECT_EQ(calendar->yearShown(), today.year()) << id;
        EXPECT_EQ(calendar->monthShown(), today.month()) << id;
        EXPECT_EQ(calendar->locale().language(), QLocale::Chinese) << id;
        EXPECT_EQ(field->locale(), QLocale::c()) << id;
        EXPECT_TRUE(field->showsNoDate()) << id << ": opening writes nothing";
        EXPECT_TRUE(calls("requestEditing").empty()) << id;

        // The key goes to the popup window that holds the calendar, not to the input behind it.
        QTest::keyClick(calendar->window(), Qt::Key_Escape);
        EXPECT_FALSE(calendar->isVisible()) << id;
        EXPECT_TRUE(field->showsNoDate()) << id << ": closing writes nothing";
        EXPECT_FALSE(hasValue("r3", name)) << id;

        calendar = openCalendar();
        ASSERT_TRUE(calendar->isVisible()) << id;
        // Closing with Escape must leave no trace: the second opening starts at today again.
        EXPECT_EQ(calendar->selectedDate(), today) << id;
        // Return has to reach the inner table of days, which is found by the object name Qt gives
        // it; there it accepts the selected day.
        QWidget* days = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"));
        ASSERT_NE(days, nullptr) << id;
        QTest::keyClick(days, Qt::Key_Return);
        EXPECT_FALSE(field->showsNoDate()) << id;
        EXPECT_EQ(field->date(), today) << id;
        EXPECT_TRUE(hasValue("r3", name)) << id << ": the chosen day is written";
    }
}

TEST_F(DBDateEditsTest, TheDateTimeKeepsItsMilliseconds) {
    IComponent* edit = boundEdit("kiv.grid3.DBDateTimeEdit", L"stamp");
    IDBDateTimeEdit* dateTime = IDBDateTimeEdit::cast(edit);
    DateTime shown;
    ASSERT_EQ(dateTime->dateTime(shown), RESULT_OK);
    // DateTime::value() packs all fields down to the millisecond: 2021-03-04 08:15:30.123 is
    // 20210304081530123.
    EXPECT_EQ(shown.value(), 20210304081530123LL);
    EXPECT_TRUE(calls("requestEditing").empty());
    edit->kpc("onDataViewRedraw", kiv::ProcArgs().data());
    // Sets the same moment again after a redraw. If the input had dropped the 123 milliseconds,
    // the value would look changed and an edit would be opened.
    ASSERT_EQ(dateTime->setDateTime(DateTime(2021, 3, 4, 8, 15, 30, 123)), RESULT_OK);
    EXPECT_TRUE(calls("requestEditing").empty());  // unchanged: nothing written
    ui(edit)->setTime(QTime(8, 16, 30, 123));      // another field edited
    EXPECT_EQ(calls("requestEditing").size(), 1u);
    // Only the minute differs from before, 0815 to 0816; the final 123 is still there.
    EXPECT_EQ(grid3test::storedValue<DateTime>(dbView, "r1", L"stamp").value(),
              20210304081630123LL);
}

TEST_F(DBDateEditsTest, ReturnMovesTheFocusAndCommits) {
    // Moving the focus needs a second widget in the same window, and that window must be shown and
    // active before hasFocus() can be true.
    QWidget window;
    IComponent* edit = boundEdit("kiv.grid3.DBDateEdit", L"day");
    UiDbDateFields* field = ui(edit);
    // Remembered so that the field can be given back at the end: a window deletes its children
    // when it is destroyed, and this widget belongs to the component.
    QWidget* parent = field->parentWidget();
    field->setParent(&window);
    auto* next = new QDateTimeEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    field->setDate(QDate(2021, 3, 6));
    QTest::keyClick(field, Qt::Key_Return);
    // Return commits and then the field loses the focus, yet there is one commit: the focus loss
    // finds the edit already ended.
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
    // Each edit knows the value property of its own kind and answers RESULT_NO_PROPERTY for the
    // other's, even though the record is well formed.
    EXPECT_EQ(dateTime->setProperty("Date", dateValue, Order()), RESULT_NO_PROPERTY);
    EXPECT_EQ(date->setProperty("DateTime", dateTimeValue, Order()), RESULT_NO_PROPERTY);
    EXPECT_EQ(dateTime->setProperty("DateTime", dateTimeValue, Order()), RESULT_OK);
    for (IComponent* edit : {date, dateTime}) {
        Record alignment;
        alignment.setValueByName("_halignment", 0x42);
        ASSERT_EQ(edit->setProperty("Alignment", alignment, Order()), RESULT_OK);
        // The widget adds vertical centring to what was set: 0x42 | 0x80 = 0xC2.
        EXPECT_EQ(static_cast<int>(ui(edit)->alignment()), 0xC2);
        Record out;
        Order order;
        ASSERT_EQ(edit->getProperty("Alignment", out, order), RESULT_OK);
        int read = 0;
        out.getValueByName("_halignment", read);
        // Reading gives back the horizontal part alone: of 0xC2 the bits 0x40 and 0x80 are
        // vertical, which leaves 2, right-aligned.
        EXPECT_EQ(read, 2);
        // A field name without a view: read-only, while the own flag stays false.
        Record name;
        name.setValueByName("_field", std::wstring(L"day"));
        ASSERT_EQ(edit->setProperty("FieldName", name, Order()), RESULT_OK);
        EXPECT_TRUE(ui(edit)->isReadOnly());
        Record flag;
        Order flagOrder;
        ASSERT_EQ(edit->getProperty("ReadOnly", flag, flagOrder), RESULT_OK);
        // Starts as true so that the false below must come from the property.
        bool own = true;
        flag.getValueByName("_readonly", own);
        EXPECT_FALSE(own);
    }
    Record out;
    Order order;
    ASSERT_EQ(date->getProperty("Date", out, order), RESULT_OK);
    Date read;
    out.getValueByName("_date", read);
    // The date set at the start is still there after the alignment and the field name were set;
    // naming a field without a view does not empty the input.
    EXPECT_EQ(read.value(), 20200229);
}

}  // namespace
