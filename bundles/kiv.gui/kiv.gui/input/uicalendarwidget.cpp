/*
 * Turns the calendar's Qt signals into framework signals of the bound component. connectOwnSignals
 * ties four Qt signals to the slots, and each slot sends one framework signal. Clicks and
 * activations go through sendDate, which splits the date into three numbers; a selection change
 * carries no date, so a receiver learns only that the selection moved.
 */
#include "kiv.gui/input/uicalendarwidget.h"

#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetevents.h"

namespace kiv::gui {

namespace {

// Months and days count from 1: 5 March 2024 goes out as 2024, 3, 5. An invalid QDate gives 0 for
// all three.
void sendDate(const Wrapper& link, const SignalDef& signal, const QDate& date) {
    int32_t year = date.year();
    int32_t month = date.month();
    int32_t day = date.day();
    sendSignal(boundComponent(link), signal, year, month, day);
}

}  // namespace

void UiCalendarWidget::connectOwnSignals() {
    connect(this, SIGNAL(selectionChanged()), this, SLOT(onSelectionChanged()));
    connect(this, SIGNAL(clicked(const QDate&)), this, SLOT(onClicked(const QDate&)));
    connect(this, SIGNAL(activated(const QDate&)), this, SLOT(onActivated(const QDate&)));
    connect(this, SIGNAL(currentPageChanged(int, int)), this, SLOT(onCurrentPageChanged(int, int)));
}

void UiCalendarWidget::onSelectionChanged() {
    sendSignal(boundComponent(*this), kCalendarSelectionSignal);
}

void UiCalendarWidget::onClicked(const QDate& date) {
    sendDate(*this, kCalendarClickedSignal, date);
}

void UiCalendarWidget::onActivated(const QDate& date) {
    sendDate(*this, kCalendarActivatedSignal, date);
}

void UiCalendarWidget::onCurrentPageChanged(int year, int month) {
    int32_t shownYear = year;
    int32_t shownMonth = month;
    sendSignal(boundComponent(*this), kCalendarPageSignal, shownYear, shownMonth);
}

}  // namespace kiv::gui
