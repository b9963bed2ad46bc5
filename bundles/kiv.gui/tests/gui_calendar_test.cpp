// The calendar: packed dates from every value kind a record may hold, its flags sharing one
// key, names it lacks, and its selection, click, activation and month signals.

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QTableView>
#include <QTest>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/signals.h"
#include "kiv/base/datetime.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

namespace {

using guitest::call;
using guitest::heard;
using guitest::Made;
using guitest::Values;
using kiv::Order;
using kiv::data::Record;
using Texts = std::vector<std::wstring>;
namespace gui = kiv::gui;

// Holds one calendar per test. The application is declared first so that it exists before the
// calendar is made. ui() looks the Qt widget up on each call instead of storing it, and answers
// null if the component had another kind of widget.
class GuiCalendar : public ::testing::Test {
protected:
    QCalendarWidget* ui() {
        return qobject_cast<QCalendarWidget*>(guitest::qtWidget(calendar_.get()));
    }
    // Reads a date in its packed form, year * 10000 + month * 100 + day, so 17 May 2031 is
    // 20310517. A failed read marks the test and returns 0, which is no packed date.
    unsigned long long getDate(const char* name, const char* key) {
        Record out;
        EXPECT_EQ(calendar_->getProperty(name, out, Order::nil()), kiv::RESULT_OK) << name;
        unsigned long long value = 0;
        EXPECT_TRUE(out.getValueByName(key, value)) << name;
        return value;
    }

    kiv::IComponent* application_ = guitest::application();
    Made calendar_{"kiv.gui.Calendar"};
};

TEST_F(GuiCalendar, DatesArriveFromEveryKindAndJunkChangesNothing) {
    ASSERT_NE(ui(), nullptr);
    // The same day as a date value, as a number and as text; all three must arrive as 17 May 2031.
    const Values forms[] = {Values("_maxDate", kiv::Date(2031, 5, 17)),
                            Values("_maxDate", 20310517),
                            Values("_maxDate", std::string("20310517"))};
    for (const Values& form : forms) {
        // Moves the maximum away before each form, since otherwise the date set by the form before
        // would satisfy the check.
        ui()->setMaximumDate(QDate(2099, 1, 1));
        EXPECT_EQ(calendar_->setProperty("maximumdate", form.record, Order::nil()), kiv::RESULT_OK);
        EXPECT_EQ(ui()->maximumDate(), QDate(2031, 5, 17));
    }
    Record nested;
    // Pushing the name makes the entry a nested record instead of a plain value, which is no date
    // either.
    nested.push("_maxDate");
    // Three ways to be wrong: text that is no number, a number whose parts give month 13 and day
    // 32, and a good date under a key this property does not read.
    const Values junk[] = {Values("_maxDate", std::string("May")), Values("_maxDate", 20311332),
                           Values("_minDate", 20200101)};
    for (const Values& form : junk) {
        EXPECT_EQ(calendar_->setProperty("MaximumDate", form.record, Order::nil()),
                  kiv::RESULT_NONE);
    }
    EXPECT_EQ(calendar_->setProperty("MaximumDate", nested, Order::nil()), kiv::RESULT_NONE);
    EXPECT_EQ(getDate("MaximumDate", "_maxDate"), 20310517u);

    // 29 February exists in 2024, so a leap day has to pass the check that refuses impossible
    // dates.
    ASSERT_EQ(calendar_->setProperty("SELECTEDDATE", Values("_selectedDate", 20240229).record,
                                     Order::nil()),
              kiv::RESULT_OK);
    EXPECT_EQ(ui()->selectedDate(), QDate(2024, 2, 29));
    EXPECT_EQ(getDate("selectedDate", "_selectedDate"), 20240229u);
    // The order names the key to read, so the value is taken from minimum instead of the
    // property's usual key.
    Order renamed;
    renamed.addItem("minimum");
    ASSERT_EQ(calendar_->setProperty("MinimumDate", Values("minimum", 20000101).record, renamed),
              kiv::RESULT_OK);
    EXPECT_EQ(ui()->minimumDate(), QDate(2000, 1, 1));

    for (const char* lacked : {"Date", "Time", "TimeSpec"}) {
        EXPECT_EQ(calendar_->setProperty(lacked, Values("_date", 20240101).record, Order::nil()),
                  kiv::RESULT_NO_PROPERTY)
            << lacked;
    }
}

TEST_F(GuiCalendar, GridAndNavigationBarShareOneKey) {
    ASSERT_EQ(calendar_->setProperty("GridVisible", Values("_visible", true).record, Order::nil()),
              kiv::RESULT_OK);
    ASSERT_EQ(calendar_->setProperty("NavigationBarVisible", Values("_visible", false).record,
                                     Order::nil()),
              kiv::RESULT_OK);
    ASSERT_EQ(calendar_->setProperty("DateEditEnabled", Values("_editEnabled", false).record,
                                     Order::nil()),
              kiv::RESULT_OK);
    EXPECT_TRUE(ui()->isGridVisible());
    EXPECT_FALSE(ui()->isNavigationBarVisible());
    EXPECT_FALSE(ui()->isDateEditEnabled());
    Record out;
    Order order;
    // Both getters write into the same record and order. The order notes the key twice, while the
    // record keeps one entry in which the later value, the navigation bar's false, replaces the
    // grid's true.
    ASSERT_EQ(calendar_->getProperty("GridVisible", out, order), kiv::RESULT_OK);
    ASSERT_EQ(calendar_->getProperty("NavigationBarVisible", out, order), kiv::RESULT_OK);
    EXPECT_EQ(order.string(), "_visible,_visible");
    EXPECT_EQ(out.propertyCount(), 1u);
    // Starts as true so that the false checked below must have come from the record.
    bool visible = true;
    EXPECT_TRUE(out.getValueByName("_visible", visible));
    EXPECT_FALSE(visible);
}

TEST_F(GuiCalendar, SelectionClicksActivationAndPagesAreSent) {
    Made spy("kiv.guitest.Spy");
    ASSERT_TRUE(guitest::listen(calendar_.get(), spy.get(),
                                {gui::kCalendarSelectionSignal, gui::kCalendarClickedSignal,
                                 gui::kCalendarActivatedSignal, gui::kCalendarPageSignal}));
    // Below the clicked row whichever day the locale starts the week with.
    ui()->setSelectedDate(QDate(2026, 3, 28));
    ui()->resize(400, 300);
    ui()->show();
    // The cell's position and the click rely on a window that is laid out and shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ui()));
    // Drops what setting the start date and showing the widget may have sent.
    call(spy.get(), "clear");

    int year = 2025, month = 13;
    // Month 13 is refused and must send nothing: the two texts expected below belong to the move
    // to July 2025 and the return to the selected day's page, March 2026.
    EXPECT_EQ(call(calendar_.get(), "setCurrentPage", {&year, &month}), kiv::RESULT_NONE);
    month = 7;
    ASSERT_EQ(call(calendar_.get(), "setCurrentPage", {&year, &month}), kiv::RESULT_OK);
    ASSERT_EQ(call(calendar_.get(), "showSelectedDate"), kiv::RESULT_OK);
    EXPECT_EQ(heard(spy.get()), (Texts{L"calendar.currentPageChanged 2025 7",
                                       L"calendar.currentPageChanged 2026 3"}));

    // A click on a day cell selects it and sends it; Return activates the selection.
    call(spy.get(), "clear");
    // The days are drawn by a table view inside the calendar widget, so mouse and key events have
    // to be sent to that view.
    auto* view = ui()->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    const QRect cell = view->visualRect(view->model()->index(3, 3));
    // visualRect gives viewport coordinates, so the click goes to the viewport; the key press
    // below goes to the view itself.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    const QDate picked = ui()->selectedDate();
    // The clicked day depends on the locale, so it is read back and not written down. It must
    // differ from the start day, or there would be no change of selection to hear.
    ASSERT_NE(picked, QDate(2026, 3, 28));
    const std::wstring day = std::to_wstring(picked.year()) + L" " +
                             std::to_wstring(picked.month()) + L" " + std::to_wstring(picked.day());
    QTest::keyClick(view, Qt::Key_Return);
    const Texts got = heard(spy.get());
    // Ensures that the reads from both ends are within the list. Other texts may stand in between;
    // the first and the last two are fixed.
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got.front(), L"calendar.selectionChanged");
    EXPECT_EQ(got[got.size() - 2], L"calendar.clicked " + day);
    EXPECT_EQ(got.back(), L"calendar.activated " + day);
}

}  // namespace
