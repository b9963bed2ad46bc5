/*
 * Declares the two editors on a common base that handles the date and the time specification. That
 * base in turn builds on DateRange for the limits and the unpacking of dates. The date-time editor
 * adds the time of day and its limits.
 */
#pragma once
// DateEditImpl ("kiv.gui.DateEdit") over a QDateEdit and DateTimeEditImpl
// ("kiv.gui.DateTimeEdit") over a QDateTimeEdit, both made at construction.

#include "kiv.gui/input/daterange.h"
#include "kiv.gui/input/idateedits.h"
#include "kiv.gui/input/uidateedits.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

// The date and time specification both editors share.
template <class Interface, class UiX>
class DateComponent : public DateRange<Interface, UiX> {
public:
    // In the date-time editor this changes the date part only; the time has its own setter.
    RESULT setDate(unsigned long long packed) override {
        return this->withDate(packed, [](UiX& ui, const QDate& date) { ui.setDate(date); });
    }
    RESULT date(unsigned long long& out) override {
        return this->withUi([&](UiX& ui) { out = packDate(ui.date()); });
    }
    RESULT setTimeSpec(int spec) override {
        // The number is Qt's own enum value, 0 for local time and 1 for UTC. The cast checks no
        // range, so the caller must pass a value of Qt::TimeSpec.
        return this->withUi([&](UiX& ui) { ui.setTimeSpec(static_cast<Qt::TimeSpec>(spec)); });
    }
    RESULT timeSpec(int& out) override {
        return this->withUi([&](UiX& ui) { out = ui.timeSpec(); });
    }
};

class DateEditImpl : public DateComponent<IDateEdit, UiDateEdit> {
public:
    DateEditImpl(MetaObject* meta, IComponent* parent);
    // The reserved operations ignore their arguments and answer RESULT_OK even without a Qt
    // widget.
    RESULT reserved1265(int, int, int) override { return RESULT_OK; }
    RESULT reserved1266() override { return RESULT_OK; }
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
    RESULT reserved78(int, int, int, int, int, int, int, int) override { return RESULT_OK; }
    RESULT reserved79() override { return RESULT_OK; }
};

}  // namespace kiv::gui
