/*
 * Translates between packed date or time numbers and the values a Qt editor holds. Date setters go
 * through withDate, which unpacks the number and runs the given work only for a live widget and a
 * valid date; getters go through withUi and pack what the widget reports. The range, date and time
 * specification are shared by both editors, and DateTimeEditImpl adds the times.
 */
#pragma once
// DateEditImpl ("kiv.gui.DateEdit") over a QDateEdit and DateTimeEditImpl
// ("kiv.gui.DateTimeEdit") over a QDateTimeEdit, both made at construction.

#include "kiv.gui/idateedits.h"
#include "kiv.gui/packeddates.h"
#include "kiv.gui/uidateedits.h"
#include "kiv.gui/widgetcomponent.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

// The date range and time specification both editors share.
template <class Interface, class UiX>
class DateComponent : public WidgetComponent<Interface, UiX> {
public:
    RESULT setMaximumDate(unsigned long long packed) override {
        // Qt keeps the range valid by itself: with a minimum of 10 May, a maximum of 1 May pulls
        // the minimum down to 1 May.
        return withDate(packed, [](UiX& ui, const QDate& date) { ui.setMaximumDate(date); });
    }
    RESULT maximumDate(unsigned long long& out) override {
        return this->withUi([&](UiX& ui) { out = packDate(ui.maximumDate()); });
    }
    RESULT setMinimumDate(unsigned long long packed) override {
        return withDate(packed, [](UiX& ui, const QDate& date) { ui.setMinimumDate(date); });
    }
    RESULT minimumDate(unsigned long long& out) override {
        return this->withUi([&](UiX& ui) { out = packDate(ui.minimumDate()); });
    }
    RESULT setDate(unsigned long long packed) override {
        return withDate(packed, [](UiX& ui, const QDate& date) { ui.setDate(date); });
    }
    RESULT date(unsigned long long& out) override {
        return this->withUi([&](UiX& ui) { out = packDate(ui.date()); });
    }
    RESULT setTimeSpec(int spec) override {
        // The number is Qt's own enum value in both directions, so 1 selects Qt::UTC and
        // timeSpec() reports 1 again.
        return this->withUi([&](UiX& ui) { ui.setTimeSpec(static_cast<Qt::TimeSpec>(spec)); });
    }
    RESULT timeSpec(int& out) override {
        return this->withUi([&](UiX& ui) { out = ui.timeSpec(); });
    }

protected:
    // 0 without a Qt widget or for a number that names no date.
    template <class Work>
    RESULT withDate(unsigned long long packed, Work work) {
        UiX* ui = this->binder().ui();
        QDate date;
        // The widget is tested first, and work runs only after both tests, so a refused number
        // leaves the editor as it was.
        if (ui == nullptr || !unpackDate(packed, date)) return RESULT_NONE;
        work(*ui, date);
        return RESULT_OK;
    }
    // The counterpart of withDate for times. As a template it costs DateEditImpl nothing, since it
    // is instantiated only where it is called.
    template <class Work>
    RESULT withTime(unsigned long long packed, Work work) {
        UiX* ui = this->binder().ui();
        QTime time;
        if (ui == nullptr || !unpackTime(packed, time)) return RESULT_NONE;
        work(*ui, time);
        return RESULT_OK;
    }
};

class DateEditImpl : public DateComponent<IDateEdit, UiDateEdit> {
public:
    DateEditImpl(MetaObject* meta, IComponent* parent);
};

class DateTimeEditImpl : public DateComponent<IDateTimeEdit, UiDateTimeEdit> {
public:
    DateTimeEditImpl(MetaObject* meta, IComponent* parent);

    RESULT setMaximumTime(unsigned long long packed) override;
    RESULT maximumTime(unsigned long long& out) override;
    RESULT setMinimumTime(unsigned long long packed) override;
    RESULT minimumTime(unsigned long long& out) override;
    RESULT setTime(unsigned long long packed) override;
    RESULT time(unsigned long long& out) override;
};

}  // namespace kiv::gui
